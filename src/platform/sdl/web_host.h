#pragma once
// What only the browser build asks of its host (the page, or node for the
// runner). Every function does nothing, or gives the desktop's answer, elsewhere.
#include <string>

namespace bs::web {

// The folder the program's script lies in, with a trailing '/': the runner under
// node finds its content beside it, as the desktop runner does beside its
// executable. The page's is "/", where its content is preloaded. Empty on the
// desktop.
std::string programFolder();

}  // namespace bs::web
