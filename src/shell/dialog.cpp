#include "shell/dialog.h"

#include "shell/progress_records.h"
#include "shell/scene_directory.h"
#include "shell/settings_store.h"
#include "shell/startup.h"
#include "state/font_roles.h"

namespace bs {

namespace {

// Dialogs are drawn above everything else of the scene, their buttons above the box.
constexpr double kDialogDepth = -1e9;

}  // namespace

std::string dialogText(int code, bool notice, int load) {
    if (notice) {
        switch (code) {
            case 1:
                return "맵에 주인공과 깃발을 설치하셔야 플레이할 수 있습니다!";
            case 2:  // a file dropped on the map list that holds no map
                return "맵 파일이 아니어서 가져올 수 없습니다";
            case 3:  // a map that could not be stored in a new slot
                return "맵을 가져오지 못했습니다";
            case 4:  // pasted text that is no map code
                return "맵 코드가 아니어서 가져올 수 없습니다";
            case 5:  // a map code cut short or altered on its way
                return "맵 코드가 손상되어 가져올 수 없습니다";
            default:
                return "";
        }
    }
    switch (code) {
        case 1:
            return "맵을 수정하시겠습니까?";
        case 2:
            return "스테이지" + std::to_string(load) + " 에 도전하시겠습니까?";
        case 6:
            return "새맵을 만드시겠습니까?";
        case 7:
            return "대기실로 돌아갑니까?";
        case 11:
            return "저장 하시겠습니까?";
        case 12:
            return "이 게임을 평가해주세요!";
        default:
            return "";
    }
}

// ---- answer buttons ---------------------------------------------------------

void AnswerButton::onCreate() {
    setSprite("pop2");
    depth = kDialogDepth - 1;
}

void AnswerButton::onDraw(Canvas& canvas) {
    ++drawn;
    drawSelf(canvas);
    const double unit = scene().camera.width / kScreenWidth;
    const TextStyle style{.font = Font::Dialog,
                          .halign = HAlign::Center,
                          .valign = VAlign::Middle,
                          .scale = 0.7 * unit,
                          .color = kWhite};
    canvas.text(label, x(), y() + 3 * unit, style);
}

// ---- the dialog ---------------------------------------------------------------

void Dialog::onCreate() {
    setSprite("pop");
    depth = kDialogDepth;
    const std::vector<std::string> labels =
        notice() ? std::vector<std::string>{"확인"} : std::vector<std::string>{"예", "아니오"};
    for (const std::string& label : labels) {
        if (auto* b = scene().create<AnswerButton>("pop2", x(), y())) {
            b->label = label;
            buttons_.push_back(b->ref());
        }
    }
    layOut();
}

bool Dialog::notice() const {
    return kindName() == "pop3";
}

void Dialog::layOut() {
    const Camera& c = scene().camera;
    const double sx = c.width / kScreenWidth, sy = c.height / kScreenHeight;
    setPosition(c.centerX(), c.centerY());
    setScale(sx, sy);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Entity* b = scene().find(buttons_[i]);
        if (!b) continue;
        b->setScale(sx / 2, sy / 2);
        if (notice())
            b->setPosition(c.centerX(), c.top + 432 * sx);  // from the width, as the box's
        else
            b->setPosition(c.centerX() + (i == 0 ? -150 : 150) * sx, c.top + 432 * sy);
    }
}

void Dialog::onLateUpdate() {
    layOut();
    for (int i = 0; i < kTouchPoints; ++i) {
        if (!game().input().touch(i).pressed) continue;
        const Vec p = touchPoint(i);
        for (const EntityRef& ref : buttons_) {
            auto* b = as<AnswerButton>(scene().find(ref));
            if (b && b->takesPresses() && b->box().contains(p.x, p.y)) {
                answer(b->label);
                return;
            }
        }
    }
}

void Dialog::answer(const std::string& label) {
    if (label == "예") {
        yes();
        return;
    }
    // "아니오" and the notice's "확인" only close.
    sfx("pop");
    bugstage().closeDialog();
}

bool Dialog::stageChosenReadable(int stage) {
    GameState chosen = state();
    chosen.stage = stage;
    std::string why;
    if (stageReadable(bugstage(), stageSceneOf(chosen), &why)) return true;
    sfx("pop");
    bugstage().closeDialog();
    bugstage().stageUnreadable(why);
    return false;
}

void Dialog::yes() {
    BugstageGame& g = bugstage();
    GameState& s = state();
    // A copy: closing the dialog may end the request's life.
    const DialogRequest r = g.dialogs.request();
    switch (r.code) {
        case 1:
            g.stopAllSound();
            sfx("pop");
            s.load = r.load;
            game().goTo("editor");
            break;
        case 2:
            if (!stageChosenReadable(r.load)) break;
            g.stopAllSound();
            sfx("pop");
            // The list read its progress when it started; reading it once more here
            // keeps a clear from writing over stored progress on any way in.
            readListProgress(game().storageFolder, s, BugPage::AsSet);
            s.hp = 2;
            s.load = s.stage = r.load;
            game().goTo("intro");
            break;
        case 6:
            sfx("pop");
            s.loadnum += 1;
            if (r.onYes) r.onYes();
            g.saved(storeSlotCount(game().storageFolder, s));
            g.closeDialog();
            break;
        case 7:
            g.stopAllSound();
            sfx("pop");
            s.savezone = 0;  // the checkpoint is forgotten
            game().goTo(r.destination);
            break;
        case 11:
            if (r.onYes) r.onYes();
            sfx("heart");
            g.closeDialog();
            break;
        case 12:
            g.saved(saveRated(game().storageFolder));
            g.openLink(g.storePages.game);
            g.closeDialog();
            break;
        default:
            g.closeDialog();
            break;
    }
}

void Dialog::onDraw(Canvas& canvas) {
    const DialogRequest& r = bugstage().dialogs.request();
    if (!fitted_) {
        // Fitted once, at the first drawing, with the font's own widths.
        text_ = fitDialogText(dialogText(r.code, notice(), r.load), [&](std::string_view t) {
            return canvas.textWidth(t, Font::Dialog);
        });
        fitted_ = true;
    }
    drawSelf(canvas);
    const double unit = scene().camera.width / kScreenWidth;
    const double sep = 70 * text_.size;
    const double c = static_cast<double>(text_.lines.size());
    const TextStyle style{.font = Font::Dialog,
                          .halign = HAlign::Center,
                          .valign = VAlign::Middle,
                          .scale = text_.size * unit,
                          .color = kWhite};
    for (size_t k = 0; k < text_.lines.size(); ++k) {
        const double dy = (-28 - sep * c / 2 + sep * static_cast<double>(k)) * unit;
        canvas.text(text_.lines[k], x(), y() + dy, style);
    }
}

}  // namespace bs
