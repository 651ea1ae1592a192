// Renders one sound source (".sfx" or ".song") into a WAV file, at build time, so
// that the game starts without rendering its music. A fault in the source stops
// the build with the file and line, the way a compiler reports one.
#include <cstdio>
#include <string>

#include "platform/sound/sound_render.h"
#include "platform/sound/sound_source.h"
#include "platform/sound/wav_file.h"
#include "platform/text/text_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE OUT.wav\n", argv[0]);
        return 2;
    }
    const std::string sourcePath = argv[1];
    std::string text, error;
    if (!bs::text::readWholeFile(sourcePath, &text, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const bs::ParseResult parsed = bs::parseSoundFile(sourcePath, text);
    if (!parsed.ok()) {
        const bs::text::ParseError fault{sourcePath, parsed.line, parsed.error};
        std::fprintf(stderr, "%s\n", fault.str().c_str());
        return 1;
    }
    if (!bs::writeWav(argv[2], bs::renderSound(*parsed.source))) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
