// How long a player waits for the game's first picture: starts a program under a
// virtual X display and watches the display's own memory for the first pixel that
// is not black, timed from just before the program's process is made.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24 -br -fbdir DIR"
//       build/bugstage-first-frame DIR/Xvfb_screen0 RUNS build/bugstage
// (one command; tools/launch-time.sh puts it together)
//
// Xvfb's -fbdir keeps the screen in a file (an XWD image) that this maps and reads
// as the server draws; -br makes the screen black before anything is shown. Each
// run waits for the screen to be black again, starts the program with a fresh
// storage folder, and ends it once the pixel is seen. Prints each run and the
// median in milliseconds; exit code 1 when a run shows nothing within ten seconds.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The pixels of an XWD screen image held in memory by the X server.
struct Screen {
    const unsigned char* pixels = nullptr;
    std::size_t bytesPerLine = 0, width = 0, height = 0;

    bool open(const char* path) {
        const int fd = ::open(path, O_RDONLY);
        if (fd < 0) return false;
        struct stat st {};
        if (fstat(fd, &st) != 0 || st.st_size < 100) return false;
        void* m = mmap(nullptr, st.st_size, PROT_READ, MAP_SHARED, fd, 0);
        ::close(fd);
        if (m == MAP_FAILED) return false;
        const auto* h = static_cast<const unsigned char*>(m);
        // XWD header fields: its size, then width and height at 16 and 20, bits per
        // pixel at 44, bytes per line at 48, the number of colours at 76.
        const uint32_t headerSize = bigEndian(h), bitsPerPixel = bigEndian(h + 44);
        width = bigEndian(h + 16);
        height = bigEndian(h + 20);
        bytesPerLine = bigEndian(h + 48);
        const std::size_t offset = headerSize + std::size_t{bigEndian(h + 76)} * 12;
        if (bitsPerPixel != 32 || offset + bytesPerLine * height > std::size_t(st.st_size))
            return false;
        pixels = h + offset;
        return true;
    }
    // Whether any pixel has a colour other than black (the pad byte is not looked at).
    bool lit() const {
        for (std::size_t y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(pixels + y * bytesPerLine);
            for (std::size_t x = 0; x < width; ++x)
                if (row[x] & 0x00FFFFFF) return true;
        }
        return false;
    }
};

// The processor time a process has used so far (user and system), in ms.
double processorMs(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f) return -1;
    char text[1024] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    // Fields 14 and 15 (user, system), counted after the command's closing bracket.
    const char* p = std::strrchr(text, ')');
    if (!p || n == 0) return -1;
    unsigned long user = 0, system = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) !=
        2)
        return -1;
    return 1000.0 * (user + system) / sysconf(_SC_CLK_TCK);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SCREEN_FILE RUNS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Screen screen;
    if (!screen.open(argv[1])) {
        std::fprintf(stderr, "cannot read the screen image %s (Xvfb -fbdir, 24 bits)\n", argv[1]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // The last run's window gone and nothing else shown.
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (screen.lit() && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        char home[] = "/tmp/first-frame-XXXXXX";
        if (!mkdtemp(home)) return 2;
        const auto start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            setenv("HOME", home, 1);
            setenv("XDG_DATA_HOME", home, 1);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            execv(argv[3], argv + 3);
            _exit(127);
        }
        double ms = -1, cpu = -1;
        while (Clock::now() - start < std::chrono::seconds(10)) {
            if (screen.lit()) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                cpu = processorMs(child);
                break;
            }
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        std::string rm = std::string("rm -rf ") + home;
        if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", home);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: nothing shown within ten seconds\n", run + 1);
            return 1;
        }
        std::printf("run %d: %.1f ms (the game's own processor time by then: %.0f ms)\n", run + 1,
                    ms, cpu);
        std::fflush(stdout);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("median of %d: %.1f ms to the first drawn pixel\n", runs, times[times.size() / 2]);
    return 0;
}
