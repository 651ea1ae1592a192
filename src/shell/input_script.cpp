/*
 * Turns a script of lines such as "12 left touch:0:640:360" into the input of any tick. Parsing
 * splits each line into a tick and its tokens, folds the tokens into one RawInput and keeps the
 * results in rising tick order. A lookup then finds the last line at or before the asked tick and
 * returns its input, with the momentary parts removed unless the line is for that very tick.
 * Parsing has to come first, since a lookup reads only the lines it stored.
 */
#include "shell/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/text/number_text.h"
#include "platform/text/text_file.h"

namespace bs {

namespace {

// Succeeds only when the digits fill the whole string: "12x" stops short of the end and a number
// too large for long long sets an error code, so both give false. `*out` may already be written
// when it does.
bool parseLong(const std::string& s, long long* out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, *out);
    return r.ec == std::errc() && r.ptr == end;
}

// A place on the screen: a finite number (an infinity or NaN is no place).
bool parseDouble(const std::string& s, double* out) {
    return text::readNumber(s, out) && std::isfinite(*out);
}

// One token into `raw`; false when it is not a token of the script.
bool applyToken(const std::string& tok, RawInput& raw) {
    static const std::pair<const char*, Key> keys[] = {
        {"a", Key::A},    {"d", Key::D},     {"w", Key::W},  {"s", Key::S},   {"space", Key::Space},
        {"left", Key::A}, {"right", Key::D}, {"up", Key::W}, {"down", Key::S}};
    // Arrow names share the letters' keys, so "left" and "a" on one line press a single key.
    for (auto [name, key] : keys) {
        if (tok == name) {
            raw.key[static_cast<int>(key)] = true;
            return true;
        }
    }
    if (tok == "back") {
        raw.back = true;
        return true;
    }
    if (tok == "export") {
        raw.exportKey = true;
        return true;
    }
    // A gamepad: in use, its stick, a d-pad press and its south button's choice.
    if (tok == "pad") {
        raw.gamepad = true;
        return true;
    }
    if (tok == "confirm") {
        raw.gamepad = raw.confirm = true;
        return true;
    }
    static const std::pair<const char*, std::pair<int, int>> navs[] = {
        {"nav:left", {-1, 0}}, {"nav:right", {1, 0}}, {"nav:up", {0, -1}}, {"nav:down", {0, 1}}};
    for (auto [name, step] : navs) {
        if (tok == name) {
            raw.gamepad = true;
            // Both axes are set each time, so the last of several nav tokens wins: "nav:left
            // nav:up" leaves (0, -1), not a diagonal.
            raw.navX = step.first;
            raw.navY = step.second;
            return true;
        }
    }
    if (tok.rfind("stick:", 0) == 0) {
        const std::string_view rest = std::string_view(tok).substr(6);
        const size_t colon = rest.find(':');
        double x, y;
        // Both ends count: "stick:0.5:-1" is accepted, "stick:1.5:0" is refused.
        if (colon == std::string_view::npos ||
            !parseDouble(std::string(rest.substr(0, colon)), &x) ||
            !parseDouble(std::string(rest.substr(colon + 1)), &y) || std::fabs(x) > 1 ||
            std::fabs(y) > 1)
            return false;
        raw.gamepad = true;
        raw.stickX = x;
        raw.stickY = y;
        return true;
    }
    if (tok == "copy") {
        raw.copyKey = true;
        return true;
    }
    if (tok.rfind("paste:", 0) == 0) {
        // Text pasted onto the window: a map code holds no spaces.
        if (tok.size() == 6) return false;
        raw.pasted = tok.substr(6);
        return true;
    }
    if (tok.rfind("drop:", 0) == 0) {
        // A file dropped onto the window: its path, which holds no spaces here.
        if (tok.size() == 5) return false;
        raw.dropped = tok.substr(5);
        return true;
    }
    if (tok.rfind("wheel:", 0) == 0) {
        double notches;
        if (!parseDouble(std::string(tok.substr(6)), &notches)) return false;
        raw.wheel = notches;
        return true;
    }
    if (tok.rfind("mouse:", 0) == 0) {
        // The right mouse button held with the pointer at x, y.
        const std::string_view rest = std::string_view(tok).substr(6);
        const size_t colon = rest.find(':');
        double x, y;
        if (colon == std::string_view::npos ||
            !parseDouble(std::string(rest.substr(0, colon)), &x) ||
            !parseDouble(std::string(rest.substr(colon + 1)), &y))
            return false;
        raw.rightButton = true;
        raw.pointerX = x;
        raw.pointerY = y;
        return true;
    }
    if (tok.rfind("touch:", 0) == 0) {
        // Exactly three fields after "touch:": the point, x and y.
        std::string parts[3];
        std::string_view rest = std::string_view(tok).substr(6);
        for (int p = 0; p < 3; ++p) {
            const size_t colon = rest.find(':');
            // The first two fields must end in a colon and the third must not: "touch:0:640" fails
            // at the second field, "touch:0:640:360:1" at the third.
            if ((colon == std::string_view::npos) != (p == 2)) return false;
            parts[p] = rest.substr(0, colon);
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
        long long i;
        double x, y;
        // The point indexes the touch arrays below, so its range is checked before anything is
        // written. Tokens with different points on one line hold several fingers down.
        if (!parseLong(parts[0], &i) || i < 0 || i >= kTouchPoints) return false;
        if (!parseDouble(parts[1], &x) || !parseDouble(parts[2], &y)) return false;
        raw.touchDown[i] = true;
        raw.touchX[i] = x;
        raw.touchY[i] = y;
        return true;
    }
    return false;
}

}  // namespace

bool InputScript::parse(std::string_view text, std::string* error) {
    return parse(text, "input", error);
}

bool InputScript::parse(std::string_view text, const std::string& file, std::string* error) {
    // A new parse replaces the old script. After a failure the lines read before the bad one
    // remain stored.
    lines_.clear();
    bs::text::LineReader reader(text);
    long long last = 0;
    for (std::string_view raw; reader.next(&raw);) {
        const int number = reader.number();
        // A '#' cuts the line wherever it stands, even inside a token; without one, `find` gives
        // npos and the whole line is kept.
        std::istringstream words(std::string(raw.substr(0, raw.find('#'))));
        std::string first;
        if (!(words >> first)) continue;
        long long tick;
        if (!parseLong(first, &tick) || tick < 1)
            return bs::text::fail(error, file, number,
                                  "a line starts with a tick from 1, not '" + first + "'");
        // Strictly rising ticks keep `lines_` sorted, which the binary search in `at` relies on.
        if (tick <= last)
            return bs::text::fail(error, file, number,
                                  "ticks must increase (" + std::to_string(tick) + " after " +
                                      std::to_string(last) + ")");
        last = tick;
        // Each line starts from empty input, so a key still held must be named again, and a line
        // with only a tick releases everything.
        Line l{tick, {}};
        std::string tok;
        while (words >> tok) {
            if (!applyToken(tok, l.held))
                return bs::text::fail(error, file, number, "unknown input '" + tok + "'");
        }
        lines_.push_back(l);
    }
    return true;
}

RawInput InputScript::at(long long tick) const {
    auto after = std::upper_bound(lines_.begin(), lines_.end(), tick,
                                  [](long long t, const Line& l) { return t < l.tick; });
    if (after == lines_.begin()) return {};
    const Line& l = *(after - 1);
    RawInput raw = l.held;
    raw.back = l.held.back && l.tick == tick;       // a single press, on its own tick
    raw.wheel = l.tick == tick ? l.held.wheel : 0;  // so is a turn of the wheel
    // So are Ctrl+E, Ctrl+C, a dropped file and pasted text.
    raw.exportKey = l.held.exportKey && l.tick == tick;
    raw.copyKey = l.held.copyKey && l.tick == tick;
    raw.confirm = l.held.confirm && l.tick == tick;
    if (l.tick != tick) raw.navX = raw.navY = 0;
    // The runner hands over its own clipboard only while `pasted` is empty, so text left here
    // would block later pastes.
    if (l.tick != tick) raw.dropped.clear(), raw.pasted.clear();
    return raw;
}

}  // namespace bs
