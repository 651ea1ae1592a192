#include "shell/settings_store.h"

#include "platform/storage/ini_file.h"

namespace bs {

namespace {
// "save1.ini" is not the progress file "save1", though both use the section "save1".
constexpr const char* kVolumeFile = "save1.ini";
constexpr const char* kVolumeSection = "save1";
constexpr const char* kOptionFile = "option.ini";
constexpr const char* kOptionSection = "option";
}  // namespace

void loadSettings(const std::string& folder, GameState& state) {
    const IniFile volumes = IniFile::open(folder, kVolumeFile);
    state.bgmv = volumes.number(kVolumeSection, "global.bgmv", 1);
    state.sfxv = volumes.number(kVolumeSection, "global.sfxv", 1);
    state.rate = IniFile::open(folder, kOptionFile).number(kOptionSection, "global.rate", 0);
}

bool saveVolumes(const std::string& folder, const GameState& state) {
    IniFile volumes = IniFile::open(folder, kVolumeFile);
    volumes.setNumber(kVolumeSection, "global.bgmv", state.bgmv);
    volumes.setNumber(kVolumeSection, "global.sfxv", state.sfxv);
    return volumes.commit();
}

bool saveRated(const std::string& folder) {
    IniFile options = IniFile::open(folder, kOptionFile);
    options.setNumber(kOptionSection, "global.rate", 1);
    return options.commit();
}

}  // namespace bs
