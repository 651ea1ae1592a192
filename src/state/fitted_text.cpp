#include "state/fitted_text.h"

namespace bs {

namespace {

constexpr double kLineLimit = 450;  // font units at scale 1

// The characters of a UTF-8 text, each as its own bytes.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + n > text.size()) n = text.size() - i;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

FittedText fitDialogText(std::string_view text,
                         const std::function<double(std::string_view)>& width) {
    const std::vector<std::string_view> chars = characters(text);
    FittedText fit;
    size_t allowed = 1;
    for (bool again = true; again;) {
        again = false;
        fit.lines.assign(1, "");
        for (size_t i = 0; i < chars.size(); ++i) {
            // The test comes before the character is added, so a line may end up
            // one character wider than the limit.
            if (width(fit.lines.back()) < kLineLimit / fit.size) {
                fit.lines.back() += chars[i];
            } else if (fit.lines.size() < allowed) {
                fit.lines.emplace_back(chars[i]);
            } else if (i + 1 < chars.size()) {
                fit.size /= 1.2;
                ++allowed;
                again = true;
                break;
            } else {
                // The last character always joins the last line: no start over for it.
                fit.lines.back() += chars[i];
            }
        }
    }
    return fit;
}

}  // namespace bs
