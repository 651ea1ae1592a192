#pragma once
// The game's version, as both programs print it with --version.

namespace bs {

inline constexpr const char* kVersion = "0.5.0";

}  // namespace bs
