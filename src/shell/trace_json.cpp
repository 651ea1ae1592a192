/*
 * Writes the state of the game as JSON text, one object per line and without the closing line
 * break. Numbers other than the tick pass through num and strings through str, which keep the
 * output valid whatever the values hold. traceLine describes a whole tick, dumpLine the entities
 * of one kind, and the two short functions report single events beside them.
 */
#include "shell/trace_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/hero.h"
#include "platform/text/number_text.h"
#include "shell/dialog.h"

namespace bs {

namespace {

std::string num(double v) {
    if (!std::isfinite(v)) return "null";
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
        return buf;
    }
    return text::shortestNumber(v);
}

std::string str(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A number outside the catalogue gives a bare null, which a reader can tell from a sprite whose
// name is "null".
std::string spriteName(const BugstageGame& g, int number) {
    if (number < 0 || number >= g.sprites().size()) return "null";
    return str(g.sprites().at(number).name);
}

}  // namespace

// A scene must exist before this is called, as its name and camera are read without a check.
std::string traceLine(BugstageGame& g, long long tick, const std::vector<std::string>& sounds) {
    const GameState& s = g.state;
    const Camera& c = g.scene().camera;
    std::string o = "{\"tick\":" + std::to_string(tick) + ",\"scene\":" + str(g.scene().name()) +
                    ",\"fps_real\":" + num(g.realFps()) + ",\"camera\":[" + num(c.left) + "," +
                    num(c.top) + "," + num(c.width) + "," + num(c.height) + "]";
    o += ",\"gs\":{\"mode\":" + num(s.mode) + ",\"stage\":" + num(s.stage) +
         ",\"maxstage\":" + num(s.maxstage) + ",\"load\":" + num(s.load) + ",\"hp\":" + num(s.hp) +
         ",\"dead\":" + num(s.dead) + ",\"goal\":" + num(s.goal) + ",\"goal2\":" + num(s.goal2) +
         ",\"bug\":" + num(s.bug) + ",\"bug2\":" + num(s.bug2) +
         ",\"savezone\":" + num(s.savezone) + ",\"bugtype\":[";
    // Bug types are numbered from 1, so entry 0 is left out here, though addGameState hashes the
    // whole array.
    for (int i = 1; i <= kBugTypes; ++i) o += (i > 1 ? "," : "") + num(s.bugtype[i]);
    o += "]}";
    // If several entities belong to the hero group, the first in the list is the one traced.
    const EntityList heroes = g.scene().all(g.kindIds.hero);
    if (heroes.empty()) {
        o += ",\"hero\":null";
    } else {
        const auto& h = as<Hero>(*heroes.front());
        o += ",\"hero\":{\"kind\":" + str(h.kindName()) + ",\"x\":" + num(h.x()) +
             ",\"y\":" + num(h.y()) + ",\"hsp\":" + num(h.hsp) + ",\"vsp\":" + num(h.vsp) +
             ",\"movespeed\":" + num(h.movespeed) + ",\"jumpspeed\":" + num(h.jumpspeed) +
             ",\"landing\":" + num(h.landing) + ",\"inwater\":" + num(h.inwater) +
             ",\"damaged\":" + num(h.damaged) + ",\"damaged2\":" + num(h.damaged2) +
             ",\"g\":" + num(h.g) + ",\"xscale\":" + num(h.xscale()) +
             ",\"yscale\":" + num(h.yscale()) + ",\"sprite\":" + spriteName(g, h.sprite()) +
             ",\"visible\":" + (h.visible ? "true" : "false") + ",\"opacity\":" + num(h.alpha) +
             "}";
    }
    // The request is read only while a dialog is open; otherwise the key stays with null, so each
    // trace line has the same top-level keys.
    if (g.dialogOpen()) {
        const DialogRequest& r = g.dialogs.request();
        o += ",\"dialog\":{\"code\":" + num(r.code) +
             ",\"text\":" + str(dialogText(r.code, r.notice, r.load)) + "}";
    } else {
        o += ",\"dialog\":null";
    }
    o += ",\"sounds\":[";
    // The comma goes before every element but the first, so an empty list gives [].
    for (size_t i = 0; i < sounds.size(); ++i) o += (i ? "," : "") + str(sounds[i]);
    return o + "]}";
}

std::string openedLine(long long tick, const std::string& url) {
    return "{\"tick\":" + std::to_string(tick) + ",\"opened\":" + str(url) + "}";
}

std::string noticeLine(long long tick, const std::string& text) {
    return "{\"tick\":" + std::to_string(tick) + ",\"notice\":" + str(text) + "}";
}

std::string dumpLine(BugstageGame& g, long long tick, const std::string& kind) {
    std::string o =
        "{\"tick\":" + std::to_string(tick) + ",\"dump\":" + str(kind) + ",\"entities\":[";
    const KindId id = g.kinds().id(kind);
    bool first = true;
    // An unknown kind name gives a line with an empty entity list, the same as a known kind with
    // nobody in the scene.
    if (id != kNoKind) {
        for (Entity* e : g.scene().all(id)) {
            o += first ? "" : ",";
            first = false;
            o += "{\"kind\":" + str(e->kindName()) + ",\"x\":" + num(e->x()) +
                 ",\"y\":" + num(e->y()) + ",\"sprite\":" + spriteName(g, e->sprite()) +
                 ",\"frame\":" + num(e->frame) + ",\"xscale\":" + num(e->xscale()) +
                 ",\"yscale\":" + num(e->yscale()) + ",\"rotation\":" + num(e->rotation()) +
                 ",\"opacity\":" + num(e->alpha) +
                 ",\"visible\":" + (e->visible ? "true" : "false") + ",\"depth\":" + num(e->depth) +
                 "}";
        }
    }
    return o + "]}";
}

}  // namespace bs
