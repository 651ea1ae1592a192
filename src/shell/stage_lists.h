#pragma once
// The four stage lists: a keeper per mode, a row per stage (its panel `stage` and
// its play button `play`), and on the endless list the page buttons. Rows stand
// 300 apart down a scene that grows with them; the scroller moves the camera.
#include "shell/shell_button.h"

namespace bs {

class StageList : public Actor {
public:
    explicit StageList(int mode) : mode_(mode) {}

    void onCreate() override;
    void onLateUpdate() override;
    void onBack() override { game().goTo("series"); }
    void onDraw(Canvas& canvas) override;

    // How many rows the list of `mode` shows, and the stage number of its first row.
    static int rowsOf(int mode);
    static int firstStageShown(const GameState& s);
    // Where the camera starts: 300 down for every cleared stage among all rows but
    // the last.
    static double cameraStart(const GameState& s);

private:
    void buildRows();
    int mode_;
    LayerId sky_ = -1;
    // The page's heading, written again only when the page turns.
    int headingFor_ = 0;
    std::string heading_;
};

// The row's panel: "StageN" and its clear count, dimmed while the stage is locked.
class StageRow : public Actor {
public:
    int load = 0;
    void onCreate() override;
    void onDraw(Canvas& canvas) override;

private:
    // Both texts, written again only when the row's stage or its count changes.
    int nameFor_ = 0;
    std::string name_;
    double clearsFor_ = -1;
    std::string clears_;
};

class PlayButton : public ShellButton {
public:
    int load = 0;
    void onCreate() override;
    void onUpdate() override;

protected:
    void onPress(int touch) override;

private:
    int age_ = 0;
    bool locked_ = true;
};

// `pageup` and `pagedown` of the endless list.
class PageButton : public ShellButton {
public:
    void onCreate() override;

protected:
    void onPress(int touch) override;
};

}  // namespace bs
