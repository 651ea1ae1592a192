/*
 * Settles by a short conversation between two processes whether SDL gets a renderer that runs on
 * graphics hardware. The parent constructs a RendererProbe, which spawns a command with its stdout
 * on a pipe; the child's part is answerRendererProbe(), which tries a hidden window and prints one
 * word. graphicsCard() reads that word against a deadline, keeps the verdict and ends the child,
 * while the destructor ends a child nobody asked about.
 */
#include "platform/sdl/renderer_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

extern char** environ;

namespace bs {

bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    // The GL name is asked for only when SDL's driver is an OpenGL one; the substring also matches
    // "opengles2".
    if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    const std::string_view gl = name ? reinterpret_cast<const char*>(name) : "";
    return gl.find("llvmpipe") != std::string_view::npos ||
           gl.find("softpipe") != std::string_view::npos ||
           gl.find("Software Rasterizer") != std::string_view::npos;
}

bool graphicsDevicePresent(const std::string& dev) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(fs::path(dev) / "nvidiactl", ec)) return true;
    // A missing or unreadable dri directory sets ec, so the loop does not run and the result is
    // false.
    for (fs::directory_iterator it(fs::path(dev) / "dri", ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

void answerRendererProbe() {
    bool card = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                   : nullptr;
        SDL_RendererInfo info;
        card = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
               (info.flags & SDL_RENDERER_ACCELERATED) != 0 && !drawsOnTheProcessor(renderer);
    }
    std::printf("%s\n", card ? kGraphicsCard : kProcessor);
    // _exit() does not flush stdio, so without this the line would stay in the buffer and the
    // parent would see only end of file.
    std::fflush(stdout);
    // Nothing to close down: the process ends here, its answer given, and what the
    // libraries opened goes with it.
    _exit(0);
}

RendererProbe::RendererProbe(const std::vector<std::string>& command) {
    if (command.empty()) return;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read() would never report end of file after a
    // child that ended silently.
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        return;
    }
    child_ = pid;
    out_ = pipeEnds[0];
}

RendererProbe::~RendererProbe() {
    reap();
}

bool RendererProbe::graphicsCard(int ms) {
    if (answered_ || out_ < 0) return answer_;
    std::string said;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Recomputed each round, so output arriving in bits cannot stretch the deadline. With `ms`
        // 0 the loop ends before polling, and that "no" is final.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        const bool limited = ms != kUntilAnswered;
        if (limited && left <= 0) break;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, limited ? static_cast<int>(left) : -1) <= 0) break;
        char buf[64];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) break;  // it ended without a whole line
        said.append(buf, static_cast<std::size_t>(n));
        // Output without a newline is bounded: with full 64-byte reads it stops after the fifth,
        // at 320 bytes.
        if (said.find('\n') != std::string::npos || said.size() > 256) break;
    }
    answered_ = true;
    // The whole output must match, newline included, so a cut-off word or extra text counts as no
    // card.
    answer_ = said == std::string(kGraphicsCard) + "\n";
    reap();
    return answer_;
}

// Safe to call twice, since both members go back to -1. waitpid() follows the kill so that no
// zombie remains.
void RendererProbe::reap() {
    if (out_ >= 0) close(out_), out_ = -1;
    if (child_ <= 0) return;
    // Once it has answered, or had its time, it is not waited for.
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
}

}  // namespace bs
