#pragma once
// Whether this machine draws with a graphics card. Asking means opening OpenGL,
// and where there is no card (a virtual display, a remote one, a machine without
// a driver) that loads a renderer that draws on the processor: some 70 MB of
// libraries that stay in the process for good. So a short-lived second process
// asks, and the game's own process loads OpenGL only when the answer is yes.
#include <sys/types.h>

#include <string>
#include <vector>

struct SDL_Renderer;

namespace bs {

// The asking process's whole work: one line, kGraphicsCard or kProcessor, on
// stdout; then the process ends (exit code 0).
[[noreturn]] void answerRendererProbe();
inline constexpr const char* kGraphicsCard = "graphics-card";
inline constexpr const char* kProcessor = "processor";

class RendererProbe {
public:
    // Starts `command` (a program and its arguments, run as given, never through a
    // shell) to answer, its stderr put away. The game starts itself with
    // `--probe-renderer` early, so the answer comes while it loads.
    explicit RendererProbe(const std::vector<std::string>& command);
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    // Waits at most `ms` for the answer (kUntilAnswered: until the child says a
    // line or ends): true only for a clear "graphics card". No answer in time, a
    // failed start or anything else counts as no card.
    static constexpr int kUntilAnswered = -1;
    bool graphicsCard(int ms);

private:
    void reap();

    pid_t child_ = -1;
    int out_ = -1;  // the read end of the child's stdout
    bool answered_ = false, answer_ = false;
};

// Whether the machine has a device a graphics card's driver draws through (under
// `dev`: a DRM card or render node in dri/, or NVIDIA's own nvidiactl). Without
// one no OpenGL but the processor's can be had, and the game neither asks nor
// waits for the asking process: its answer takes longer than all else at launch.
bool graphicsDevicePresent(const std::string& dev = "/dev");

// Whether an OpenGL renderer SDL made is one that draws on the processor (Mesa's
// llvmpipe and softpipe).
bool drawsOnTheProcessor(SDL_Renderer* renderer);

}  // namespace bs
