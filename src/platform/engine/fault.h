#pragma once
// Faults of the program itself, never of a player's files: a kind name spelled
// in the code that no kind bears, an entity taken for a class it is not. Such a
// fault is found by the tests that play every path; should one still happen, the
// game stops at once with one line on the error stream rather than play on with
// half a stage. Saves are written the moment they change, so stopping loses
// nothing a player has earned.
#include <string_view>

namespace bs {

// Prints "bugstage: fault: <what>" and stops the program (abnormally, so that a
// debugger or a crash report holds the place).
[[noreturn]] void codeFault(std::string_view what);

}  // namespace bs
