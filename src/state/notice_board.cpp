/*
 * Queues notices and shows them one at a time. A text goes from the waiting queue into the shown
 * slot, is fitted at its first drawing, and is counted down by the drawing itself, which then
 * brings up the next. An empty shown text is what marks the board as idle.
 */
#include "state/notice_board.h"

#include <algorithm>

#include "state/font_roles.h"

namespace bs {

namespace {

constexpr int kFadeIn = 10, kFadeOut = 20;
constexpr double kTop = 24;        // the box's top edge on the screen
constexpr double kLineStep = 52;   // between lines at size 1
constexpr double kPadding = 22;    // round the text
constexpr double kMinWidth = 520;  // a short notice still reads as a box
constexpr Color kBoxColor{24, 28, 44};
constexpr Color kEdgeColor{255, 214, 90};

}  // namespace

void NoticeBoard::show(std::string text) {
    if (text.empty() || text == shown_) return;
    if (std::find(waiting_.begin(), waiting_.end(), text) != waiting_.end()) return;
    waiting_.push_back(std::move(text));
    // On an idle board the text comes up at once; otherwise the countdown in tickAndDraw reaches
    // it in turn.
    if (!showing()) next();
}

void NoticeBoard::showOnce(std::string_view topic, std::string text) {
    // The topic is remembered even when show then drops the text as a duplicate.
    if (!topics_.emplace(topic).second) return;
    show(std::move(text));
}

bool NoticeBoard::takeNewlyShown() {
    const bool was = fresh_;
    fresh_ = false;
    return was;
}

void NoticeBoard::next() {
    // Cleared before the queue is looked at, so an empty queue leaves the board idle.
    shown_.clear();
    fitted_ = false;
    if (waiting_.empty()) return;
    shown_ = std::move(waiting_.front());
    waiting_.pop_front();
    left_ = kShownTicks;
    fresh_ = true;
}

void NoticeBoard::tickAndDraw(Canvas& canvas) {
    if (!showing()) return;
    if (!fitted_) {
        // Fitted at the first drawing with the font's own widths, as a dialog is.
        fit_ = fitDialogText(shown_,
                             [&](std::string_view t) { return canvas.textWidth(t, Font::Dialog); });
        fitted_ = true;
    }
    const int age = kShownTicks - left_;
    // The smallest of the three wins: the first tick draws at 1/10, the tenth reaches full, and
    // the last 20 ticks fall to 1/20.
    const double alpha = std::min({1.0, (age + 1) / double(kFadeIn), left_ / double(kFadeOut)});
    double widest = 0;
    for (const std::string& line : fit_.lines)
        widest = std::max(widest, canvas.textWidth(line, Font::Dialog) * fit_.size);
    const double width = std::max(kMinWidth, widest + 2 * kPadding);
    const double step = kLineStep * fit_.size;
    const double height = step * static_cast<double>(fit_.lines.size()) + 2 * kPadding;
    const double left = (kScreenWidth - width) / 2;
    // Drawn in screen units, so the scene's camera does not shift the box.
    canvas.setView(0, 0, kScreenWidth, kScreenHeight);
    canvas.fillRect({left, kTop, left + width, kTop + height}, kBoxColor, 0.88 * alpha);
    canvas.outlineRect({left, kTop, left + width, kTop + height}, kEdgeColor, alpha, 3);
    const TextStyle style{.font = Font::Dialog,
                          .halign = HAlign::Center,
                          .valign = VAlign::Middle,
                          .scale = fit_.size,
                          .color = kWhite,
                          .alpha = alpha};
    // The half step centres each line in its row: a single line at size 1 has its middle at 24 +
    // 22 + 26 = 72.
    for (size_t k = 0; k < fit_.lines.size(); ++k)
        canvas.text(fit_.lines[k], kScreenWidth / 2.0,
                    kTop + kPadding + step * (static_cast<double>(k) + 0.5), style);
    // Counted after drawing, so a notice is drawn kShownTicks times and its successor first
    // appears on the following tick.
    if (--left_ <= 0) next();
}

}  // namespace bs
