/*
 * Finds the content and storage folders and builds the game from them. open() goes in order of
 * need: sprites, sounds, the audio back end, the game that takes all of these, then its hooks,
 * store pages, kinds and scene builder. The first step that fails ends it with false and a
 * message, but a storage folder that takes no file does not. start() uses the game open() made, so
 * it may run only after open() succeeded.
 */
#include "shell/app.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "core/hero.h"
#include "core/stage_controller.h"
#include "platform/art/catalogue_loader.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/web_host.h"
#include "platform/storage/ini_file.h"
#include "shell/kind_catalogue.h"
#include "shell/progress_records.h"
#include "shell/scene_directory.h"
#include "shell/store_pages.h"

namespace bs {

// SDL is asked only when the web host gives no folder. With neither, `dir` stays empty and the
// content is looked for relative to the working directory.
std::string App::contentBesideExecutable() {
    std::string dir = web::programFolder();
    if (!dir.empty()) return contentFolderFrom(dir);
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    return contentFolderFrom(dir);
}

// The cast gives null for another back end and before open() has made one, so both report that
// nothing is left.
bool App::loadNextSound() {
    auto* mixer = dynamic_cast<MixerAudio*>(audio_.get());
    return mixer && mixer->loadNext();
}

std::string App::contentFolderFrom(const std::string& exeDir) {
    const std::string beside = exeDir + "content";
    const std::string installed = exeDir + "../share/bugstage";
    // With an error code given, is_directory answers false for a path it cannot examine instead of
    // throwing.
    std::error_code ignored;
    if (std::filesystem::is_directory(beside, ignored)) return beside;
    if (std::filesystem::is_directory(installed + "/stages", ignored)) return installed;
    return beside;
}

std::string App::playerStorageFolder() {
    if (char* pref = SDL_GetPrefPath("", "bugstage")) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    // Where SDL would have made it on Linux and the like.
    const char* data = std::getenv("XDG_DATA_HOME");
    // A variable set to nothing counts as unset. With HOME=/home/u the path is
    // "/home/u/.local/share/bugstage/"; without HOME it starts at the working directory.
    if (data && *data) return std::string(data) + "/bugstage/";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/bugstage/";
}

bool App::open(const Options& options, std::string* error) {
    if (!bs::loadSpriteCatalogue(options.contentDir + "/sprites", &sprites_, error)) return false;
    sounds_ = std::make_unique<SoundBank>(SoundBank::open(options.contentDir + "/sound"));
    if (!sounds_->problems().empty()) {
        *error = sounds_->problems().front();
        return false;
    }
    audio_ = openAudio(*sounds_, options.audioDevice);
    game_ = std::make_unique<BugstageGame>(sprites_, *audio_, options.seed);
    game_->contentDir = options.contentDir;
    // These callbacks hold `this` to reach focus_, so the App must stay at its address for as long
    // as the game can call them.
    game_->readGamepad = [this](InputState& input) { focus_.read(*game_, input); };
    game_->drawGamepadFocus = [this](Canvas& canvas) { focus_.draw(*game_, canvas); };
    game_->storageFolder = options.storageDir;
    // The calls the lower layers make up into higher ones (state/game_hooks.h).
    game_->hooks.storeClear = recordClear;
    game_->hooks.burnHero = [](Entity& hero, double fromX, double fromY) {
        as<Hero>(hero).burn(fromX, fromY);
    };
    // A folder that takes no file is told at once; the game plays on without saves.
    if (!folderTakesFiles(options.storageDir)) game_->saved(false);
    if (!loadStorePages(options.contentDir + "/links.txt", &game_->storePages, error)) return false;
    // A mistake in the kinds stops the game here, before anything is played.
    std::vector<std::string> problems = declareAllKinds(game_->kinds());
    // The ids are resolved after every kind is declared, and both steps' problems share one list:
    // three of them print the first and "(and 2 more)".
    for (const std::string& p : game_->kindIds.resolve(game_->kinds())) problems.push_back(p);
    if (!problems.empty()) {
        *error = "kinds: " + problems.front();
        if (problems.size() > 1)
            *error += " (and " + std::to_string(problems.size() - 1) + " more)";
        return false;
    }
    BugstageGame* g = game_.get();
    game_->setSceneBuilder(
        [g](const std::string& name, Scene& scene) { return buildScene(*g, name, scene); });
    // A stage that cannot be built (its notice is up) leads back to its list.
    game_->sceneInstead = [g](const std::string& failed) {
        // The mode is read when a stage fails, not here, so the list fits the mode set at that
        // moment.
        return isStageScene(failed) ? StageController::listOf(g->state.mode) : std::string();
    };
    return true;
}

bool App::start(const std::string& scene) {
    return game_->start(scene);
}

}  // namespace bs
