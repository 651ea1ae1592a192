/*
 * Moves the player's settings between GameState and two ini files. loadSettings fills the state
 * from both; each save function opens one file, sets its keys and commits, returning whether that
 * worked. The volumes and softened flashing are saved together, the two option flags one at a
 * time.
 */
#include "shell/settings_store.h"

#include "platform/storage/ini_file.h"

namespace bs {

namespace {
// "save1.ini" is not the progress file "save1", though both use the section "save1".
constexpr const char* kVolumeFile = "save1.ini";
constexpr const char* kVolumeSection = "save1";
constexpr const char* kOptionFile = "option.ini";
constexpr const char* kOptionSection = "option";
// Keys of our own beside the volumes and the rating flag.
constexpr const char* kFlashSoftKey = "global.flashsoft";
constexpr const char* kFlashWarnedKey = "global.flashwarned";
}  // namespace

void loadSettings(const std::string& folder, GameState& state) {
    const IniFile volumes = IniFile::open(folder, kVolumeFile);
    state.bgmv = volumes.number(kVolumeSection, "global.bgmv", 1);
    state.sfxv = volumes.number(kVolumeSection, "global.sfxv", 1);
    // Anything but exactly 1 counts as off, so a stored 2 or 0.5 gives 0.
    state.flashsoft = volumes.number(kVolumeSection, kFlashSoftKey, 0) == 1 ? 1 : 0;
    const IniFile options = IniFile::open(folder, kOptionFile);
    state.rate = options.number(kOptionSection, "global.rate", 0);
    state.flashwarned = options.number(kOptionSection, kFlashWarnedKey, 0) == 1 ? 1 : 0;
}

// Writes all three values whichever of them changed, so loadSettings must have filled `state`
// first, or stored choices are overwritten.
bool saveVolumes(const std::string& folder, const GameState& state) {
    IniFile volumes = IniFile::open(folder, kVolumeFile);
    volumes.setNumber(kVolumeSection, "global.bgmv", state.bgmv);
    volumes.setNumber(kVolumeSection, "global.sfxv", state.sfxv);
    volumes.setNumber(kVolumeSection, kFlashSoftKey, state.flashsoft);
    return volumes.commit();
}

// Needs no GameState: it sets one key in the file it shares with saveRated and leaves
// `state.flashwarned` to the caller.
bool saveFlashWarned(const std::string& folder) {
    IniFile options = IniFile::open(folder, kOptionFile);
    options.setNumber(kOptionSection, kFlashWarnedKey, 1);
    return options.commit();
}

bool saveRated(const std::string& folder) {
    IniFile options = IniFile::open(folder, kOptionFile);
    options.setNumber(kOptionSection, "global.rate", 1);
    return options.commit();
}

}  // namespace bs
