// Renders one sound source (".sfx" or ".song") into a WAV file, at build time, so
// that the game starts without rendering its music. A fault in the source stops
// the build with the file and line, the way a compiler reports one.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sound/sound_render.h"
#include "platform/sound/sound_source.h"
#include "platform/sound/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE OUT.wav\n", argv[0]);
        return 2;
    }
    const std::string sourcePath = argv[1];
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", sourcePath.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const bs::ParseResult parsed = bs::parseSoundFile(sourcePath, text.str());
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s:%d: error: %s\n", sourcePath.c_str(), parsed.line,
                     parsed.error.c_str());
        return 1;
    }
    if (!bs::writeWav(argv[2], bs::renderSound(*parsed.source))) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
