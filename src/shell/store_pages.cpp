/*
 * Reads the store addresses from a text file into the game's page settings, one name and address
 * per line.
 */
#include "shell/store_pages.h"

#include "platform/text/text_file.h"

namespace bs {

// Each address is stored as soon as its line is read, so a failure further down leaves the earlier
// ones changed. When a name is repeated, the last line wins.
bool loadStorePages(const std::string& file, BugstageGame::StorePages* pages, std::string* error) {
    std::string body;
    if (!text::readWholeFile(file, &body, error)) return false;
    text::LineReader lines(body);
    std::string_view line;
    while (lines.next(&line)) {
        const std::string_view rest = text::stripComment(line);
        if (rest.empty()) continue;
        // The name ends at the first space or tab. A line with a name alone has no gap, so its
        // address stays empty and is reported below.
        const size_t gap = rest.find_first_of(" \t");
        const std::string_view name = rest.substr(0, gap);
        const std::string_view address =
            gap == std::string_view::npos ? std::string_view{} : text::trim(rest.substr(gap));
        std::string* slot = name == "game"    ? &pages->game
                            : name == "maker" ? &pages->maker
                            : name == "other" ? &pages->other
                                              : nullptr;
        if (!slot || address.empty()) {
            *error = text::ParseError{file, lines.number(),
                                      slot ? "'" + std::string(name) + "' wants an address"
                                           : "unknown store page '" + std::string(name) + "'"}
                         .str();
            return false;
        }
        *slot = address;
    }
    return true;
}

}  // namespace bs
