#pragma once
// Small stand-ins for the drawing and sound back ends, for engine-level tests.
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/canvas.h"

namespace bs::testing {

// Remembers which sprites were drawn, in order, and how much of each part.
class RecordingCanvas : public Canvas {
public:
    struct Part {
        int sprite, width;
        double x, y;
    };
    std::vector<int> sprites;
    std::vector<Part> parts;
    std::vector<std::string> texts;
    struct Text {
        std::string text;
        double x, y;
        TextStyle style;
    };
    std::vector<Text> textsDrawn;  // with their place and style
    struct Look {
        int sprite;
        Color tint;
        double alpha;
    };
    std::vector<Look> looks;  // of every whole sprite, in drawing order
    void setView(double, double, double, double) override {}
    void clear(Color) override {
        sprites.clear(), parts.clear(), texts.clear(), textsDrawn.clear(), looks.clear();
        rects.clear();
    }
    void sprite(int number, int, double, double, double, double, double, Color tint,
                double alpha) override {
        sprites.push_back(number);
        looks.push_back({number, tint, alpha});
    }
    void spritePart(int number, int, int, int, int sw, int, double x, double y, double, double,
                    Color, double) override {
        sprites.push_back(number);
        parts.push_back({number, sw, x, y});
    }
    struct Rect {
        Box box;
        Color color;
    };
    std::vector<Rect> rects;  // filled, in drawing order
    void fillRect(const Box& box, Color color, double) override { rects.push_back({box, color}); }
    void outlineRect(const Box&, Color, double, double) override {}
    void text(std::string_view s, double x, double y, const TextStyle& style) override {
        texts.emplace_back(s);
        textsDrawn.push_back({std::string(s), x, y, style});
    }
    double textWidth(std::string_view s, FontRole) override { return 8.0 * s.size(); }
    void layer(int number, double, double, double) override { sprites.push_back(number); }
    void setSmoothFiltering(bool) override {}
};

// Knows no sounds; every play is recorded and ends at once.
class MuteAudio : public Audio {
public:
    int play(std::string_view name, bool) override {
        noteStarted(name);
        return 0;
    }
    void setGain(int, double) override {}
    void pause(int) override {}
    void resume(int) override {}
    bool isPlaying(int) const override { return false; }
    bool isPlaying(std::string_view) const override { return false; }
    void stopAll() override {}
};

}  // namespace bs::testing
