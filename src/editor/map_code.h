#pragma once
// A map as a code: one line of text a player can copy out of the editor and paste
// into the map list on another device, through a chat or a note, where no file can
// be passed. The line is the shared map file's text, compressed, written in the 64
// letters that survive any chat, between a prefix that says what it is and a check
// that tells a damaged line from a sound one.
#include <string>
#include <string_view>

#include "editor/map_reader.h"

namespace bs {

// Every map code begins so; the digit is the code's version.
inline constexpr std::string_view kMapCodePrefix = "BUGSTAGE-MAP-1:";

// The code of `map`.
std::string mapCode(const CustomMap& map);

enum class MapCodeFault {
    None,
    NotACode,  // no map code at all: other text, or a code of another version
    Damaged,   // a map code, but cut short, mistyped or altered
    NoMap,     // a sound code whose text holds no map key
};

// Reads a pasted code into `map`. Spaces and line breaks anywhere in it are
// ignored, since chats wrap long lines; anything else out of place refuses it. A
// refused code leaves `map` as it was.
MapCodeFault readMapCode(std::string_view pasted, CustomMap* map);

}  // namespace bs
