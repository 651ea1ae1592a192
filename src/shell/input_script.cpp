#include "shell/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace bs {

namespace {

bool parseLong(const std::string& s, long* out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, *out);
    return r.ec == std::errc() && r.ptr == end;
}

bool parseDouble(const std::string& s, double* out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, *out);
    return r.ec == std::errc() && r.ptr == end;
}

// One token into `raw`; false when it is not a token of the script.
bool applyToken(const std::string& tok, RawInput& raw) {
    static const std::pair<const char*, Key> keys[] = {
        {"a", Key::A},    {"d", Key::D},     {"w", Key::W},  {"s", Key::S},   {"space", Key::Space},
        {"left", Key::A}, {"right", Key::D}, {"up", Key::W}, {"down", Key::S}};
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
    if (tok.rfind("touch:", 0) == 0) {
        std::string parts[3];
        std::istringstream in(tok.substr(6));
        for (auto& p : parts)
            if (!std::getline(in, p, ':')) return false;
        std::string rest;
        if (std::getline(in, rest)) return false;
        long i;
        double x, y;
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

bool InputScript::parse(const std::string& text, std::string* error) {
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    long last = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        long tick;
        if (!parseLong(first, &tick) || tick < 1) {
            *error = "line " + std::to_string(number) +
                     ": a line starts with a tick from 1, not '" + first + "'";
            return false;
        }
        if (tick <= last) {
            *error = "line " + std::to_string(number) + ": ticks must increase (" +
                     std::to_string(tick) + " after " + std::to_string(last) + ")";
            return false;
        }
        last = tick;
        Line l{tick, {}};
        std::string tok;
        while (words >> tok) {
            if (!applyToken(tok, l.held)) {
                *error = "line " + std::to_string(number) + ": unknown input '" + tok + "'";
                return false;
            }
        }
        lines_.push_back(l);
    }
    return true;
}

RawInput InputScript::at(long tick) const {
    auto after = std::upper_bound(lines_.begin(), lines_.end(), tick,
                                  [](long t, const Line& l) { return t < l.tick; });
    if (after == lines_.begin()) return {};
    const Line& l = *(after - 1);
    RawInput raw = l.held;
    raw.back = l.held.back && l.tick == tick;  // a single press, on its own tick
    return raw;
}

}  // namespace bs
