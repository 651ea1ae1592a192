/*
 * Shows a fixed two-line notice over a tiled background layer until Back returns to the title.
 */
#include "shell/coming_soon.h"

#include "state/font_roles.h"

namespace bs {

void ComingSoon::onCreate() {
    // Music already playing is left alone, so coming from a scene with the title music does not
    // restart it.
    if (!game().audio().isPlaying("title")) bg().music("title");
    scene().addLayer(
        {.sprite = game().sprites().numberOf("layer_back"), .scale = 3, .depth = 10002});
}

void ComingSoon::onDraw(Canvas& canvas) {
    const TextStyle big{
        .font = Font::Dialog, .halign = HAlign::Center, .valign = VAlign::Middle, .color = kBlack};
    canvas.text("맵 만들기는 아직 준비 중입니다", 640, 330, big);
    TextStyle small = big;
    small.font = Font::List;
    canvas.text("처음 화면으로 돌아가려면 뒤로를 누르세요", 640, 410, small);
}

void ComingSoon::onBack() {
    game().goTo("title");
}

}  // namespace bs
