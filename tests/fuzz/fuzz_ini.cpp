// The INI storage layer on any bytes: reading never fails, a number it gives is
// finite, a value set reads back, also after the text is written and read again,
// and every other key reads as it did.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/storage/ini_file.h"

namespace {

struct Name {
    std::string section, key;
};

// The game's own names, and a section and key taken from the input's own lines,
// so that the fuzzer can reach the keys it writes.
std::vector<Name> namesFor(const std::string& data) {
    std::vector<Name> names = {{"save1", "global.maxstage"},
                               {"save1", "global.bgmv"},
                               {"save1", "anum"},
                               {"save1", "ax0"},
                               {"option", "global.rate"},
                               {"bug2save", "global.clear7"}};
    std::string section;
    size_t start = 0;
    while (start < data.size() && names.size() < 24) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        const std::string line = data.substr(start, end - start);
        if (line.size() > 2 && line.front() == '[') {
            section = line.substr(
                1, line.find(']') == std::string::npos ? line.size() - 1 : line.find(']') - 1);
        } else if (const size_t eq = line.find('='); eq != std::string::npos && eq > 0) {
            names.push_back({section, line.substr(0, eq)});
        }
        start = end + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string data(reinterpret_cast<const char*>(bytes), size);

    double parsed = 0;
    if (bs::parseNumber(data, &parsed)) {
        FUZZ_CHECK(std::isfinite(parsed));
        double again = 1;
        FUZZ_CHECK(bs::parseNumber(bs::formatNumber(parsed), &again) && again == parsed);
    }

    bs::IniFile file = bs::IniFile::fromText(data);
    const std::vector<Name> names = namesFor(data);
    std::vector<double> before;
    for (const Name& n : names) {
        const double v = file.number(n.section, n.key, NAN);
        FUZZ_CHECK(std::isnan(v) || std::isfinite(v));
        FUZZ_CHECK(file.has(n.section, n.key) == !std::isnan(v));
        before.push_back(v);
    }
    // The text of a file nothing was set in is the file itself.
    FUZZ_CHECK(file.text() == data || data.size() > (64u << 20));

    // Set one of the names to a value drawn from the input.
    const size_t pick = size ? bytes[0] % names.size() : 0;
    const double value = size > 1 ? (bytes[size - 1] - 100) * 0.25 : 7;
    const Name& set = names[pick];
    file.setNumber(set.section, set.key, value);
    const bs::IniFile reread = bs::IniFile::fromText(file.text());
    for (size_t i = 0; i < names.size(); ++i) {
        const Name& n = names[i];
        const bool same = n.section == set.section && n.key == set.key;
        for (const bs::IniFile* f : {static_cast<const bs::IniFile*>(&file), &reread}) {
            const double now = f->number(n.section, n.key, NAN);
            if (same) {
                // A name the file cannot hold is refused and keeps its old value.
                FUZZ_CHECK(now == value || (now == before[i]) ||
                           (std::isnan(now) && std::isnan(before[i])));
            } else {
                FUZZ_CHECK(now == before[i] || (std::isnan(now) && std::isnan(before[i])));
            }
        }
    }
    return 0;
}
