#include "editor/map_sharing.h"

#include <cmath>
#include <filesystem>
#include <string_view>

#include "editor/map_writer.h"
#include "platform/storage/ini_file.h"
#include "platform/text/text_file.h"
#include "shell/progress_records.h"

namespace bs {

namespace fs = std::filesystem;

namespace {

// Far more exports of one slot than anyone keeps; past it the folder is not ours.
constexpr int kMostExportNames = 1000;

// True when `path` already holds exactly `text`, so exporting again changes nothing.
bool holdsExactly(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != text.size() || ec)
        return false;
    std::string bytes;
    return bs::text::readWholeFile(path.string(), &bytes, nullptr) && bytes == text;
}

}  // namespace

std::string sharedMapText(const CustomMap& map) {
    IniFile file = IniFile::fromText("");
    writeCustomMap(file, kSharedMapSection, map);
    return file.text();
}

bool writeSharedMap(const std::string& path, const CustomMap& map) {
    const fs::path p(path);
    IniFile file = IniFile::fresh(p.parent_path().string(), p.filename().string());
    writeCustomMap(file, kSharedMapSection, map);
    return file.commit();
}

std::string exportSharedMap(const std::string& storageFolder, int slot, const CustomMap& map) {
    const fs::path folder = fs::path(storageFolder) / kExportFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return "";
    const std::string text = sharedMapText(map);
    const std::string stem = "Stage" + std::to_string(slot);
    for (int n = 1; n <= kMostExportNames; ++n) {
        const fs::path path = folder / (stem + (n > 1 ? "-" + std::to_string(n) : "") + ".ini");
        if (holdsExactly(path, text)) return path.string();
        // Anything at all under the name, a link or a folder too, is left alone.
        if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) continue;
        return writeSharedMap(path.string(), map) ? path.string() : "";
    }
    return "";
}

ImportFault readSharedMap(const std::string& path, CustomMap* map) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return ImportFault::NotAFile;
    // The storage layer's reading: a file too large to be a map reads as empty.
    const IniFile file = IniFile::open("", path);
    if (!holdsMapKeys(file, kSharedMapSection)) return ImportFault::NoMap;
    *map = readCustomMap(file, kSharedMapSection);
    return ImportFault::None;
}

namespace {
// A slot the import may take: its file is missing, or holds no map key (slot 1's
// file may hold only the progress). A file that is there but cannot be read may
// hold anything, and is never taken.
bool slotIsFree(const std::string& storageFolder, int slot) {
    const std::string name = slotFileName(slot);
    const IniFile file = IniFile::open(storageFolder, name);
    return file.writable() && !holdsMapKeys(file, name);
}
}  // namespace

ImportResult importSharedMap(const std::string& storageFolder, const std::string& path,
                             GameState& state) {
    CustomMap map;
    if (const ImportFault fault = readSharedMap(path, &map); fault != ImportFault::None)
        return {fault};
    return importCustomMap(storageFolder, map, state);
}

ImportResult importCustomMap(const std::string& storageFolder, const CustomMap& map,
                             GameState& state) {
    // The first slot without a map, whatever the count says: the count may be
    // missing, damaged or behind the slots' files, and a map is never written over.
    int slot = 0;
    for (int n = 1; n <= static_cast<int>(kMostMapSlots) && slot == 0; ++n)
        if (slotIsFree(storageFolder, n)) slot = n;
    if (slot == 0) return {ImportFault::NoSlotLeft};
    // The rows the list shows: the count as read within its bounds, a fraction cut
    // to its whole part. A slot past them raises the count to reach it.
    GameState counted = state;
    readSlotCount(storageFolder, counted);
    const bool raise = slot > std::floor(counted.loadnum);
    // A count that could not be raised would hide the map: refused before anything
    // is written. The count lives in slot 1's file.
    if (raise && !IniFile::open(storageFolder, slotFileName(1)).writable())
        return {ImportFault::WriteFailed};
    // The map first: a map stored in a slot the count does not reach yet is never
    // shown, while a count raised over a missing map would show an empty slot.
    if (!storeCustomMap(storageFolder, slot, map)) return {ImportFault::WriteFailed};
    if (raise) {
        counted.loadnum = slot;
        if (!storeSlotCount(storageFolder, counted)) return {ImportFault::WriteFailed};
    }
    state.loadnum = counted.loadnum;
    return {ImportFault::None, slot};
}

std::string importFaultText(ImportFault fault) {
    switch (fault) {
        case ImportFault::None:
            return "imported";
        case ImportFault::NotAFile:
            return "no such file, or not a file";
        case ImportFault::NoMap:
            return "holds no map (no map key under [map]) or cannot be read";
        case ImportFault::NoSlotLeft:
            return "every slot the map list can number holds a map";
        case ImportFault::WriteFailed:
            return "cannot write the slot or the slot count into the storage folder";
    }
    return "";
}

}  // namespace bs
