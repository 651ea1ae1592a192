#pragma once
// The custom map list: a row per map slot with its edit and play buttons, and a
// button that adds a slot. It scrolls like the stage lists.
#include "editor/map_picture.h"
#include "shell/shell_button.h"

namespace bs {

// `custom_wait`, the list's keeper: it builds the rows from the stored slot count.
class CustomMapList : public Actor {
public:
    void onCreate() override;
    void onBack() override { game().goTo("title"); }
    void onLateUpdate() override;

    // The rows of slots `first` to `last`: each its label, edit button and play
    // button, 300 apart down the list; the scene grows to hold them.
    static void addRows(Scene& scene, int first, int last);

private:
    LayerId sky_ = -1;
};

// `custom_stage`: the row's panel with "StageN" and a small picture of its map,
// read from the slot file when the row first comes on screen and kept.
class CustomMapRow : public Actor {
public:
    int load = 0;
    void onCreate() override;
    void onDraw(Canvas& canvas) override;
    bool pictured() const { return pictured_; }
    const MapPicture& picture() const { return picture_; }

private:
    bool pictured_ = false;
    MapPicture picture_;
};

// `custom_go_make`: edit this slot's map, whether or not it was ever saved.
class EditMapButton : public ShellButton {
public:
    int load = 0;
    void onCreate() override;

protected:
    void onPress(int touch) override;
};

// `custom_play`: bright when the slot's map can be played, judged once, on the
// tick after the list was built.
class PlayMapButton : public ShellButton {
public:
    int load = 0;
    void onCreate() override;
    void onTimer(int timer) override;

protected:
    void onPress(int touch) override;
};

// `custom_new`: adds a slot; it stays in the top right corner as the list scrolls.
class NewMapButton : public ShellButton {
public:
    void onCreate() override;
    void onLateUpdate() override;

protected:
    void onPress(int touch) override;
};

}  // namespace bs
