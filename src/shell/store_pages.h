#pragma once
// The store pages the game links to are settings of the content folder
// (content/links.txt), so that a release changes them without a new build.
#include <string>

#include "state/bugstage_game.h"

namespace bs {

// Reads `file`: lines "game|maker|other ADDRESS", `#` comments. False with one line
// "file:line: what" in `error` on an unknown name or a missing address.
bool loadStorePages(const std::string& file, BugstageGame::StorePages* pages, std::string* error);

}  // namespace bs
