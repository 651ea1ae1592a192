#include "state/bugstage_game.h"

namespace bs {

void BugstageGame::sfx(std::string_view name) {
    const int h = audio().play(name, false);
    audio().setGain(h, state.sfxv);
}

int BugstageGame::music(std::string_view name) {
    const int h = audio().play(name, true);
    audio().setGain(h, state.bgmv);
    state.bgm = h;
    return h;
}

// Told when the storage folder takes no file: at start-up, or at the first save.
constexpr const char* kStorageNotice =
    "저장 공간에 쓸 수 없어 진행 상황과 설정이 저장되지 않습니다";

bool BugstageGame::saved(bool written) {
    if (!written) notices.showOnce("storage", kStorageNotice);
    return written;
}

// Told when a stage chosen (or restarted, or next after a clear) cannot be built.
constexpr const char* kStageNotice = "스테이지 파일이 없거나 손상되어 열 수 없습니다";

void BugstageGame::stageUnreadable(const std::string& why) {
    stageFault = why;
    notices.show(kStageNotice);
}

void BugstageGame::openLink(const std::string& url) {
    // The link would otherwise seem to do nothing at all.
    if (!openUrl(url)) notices.show("링크를 열 수 없습니다");
}

bool BugstageGame::openDialog(DialogRequest request) {
    if (!hasScene() || !dialogs.open(scene(), std::move(request))) return false;
    sfx("pop2");
    return true;
}

}  // namespace bs
