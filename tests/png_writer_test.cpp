// The screenshots' PNG writer: what it writes reads back exactly, and a picture
// it could not write whole is a failure, never a quiet success.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/png_writer.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

// Screenshots are opaque (their alpha is dropped); icons keep theirs.
TEST(PngWriter, APictureReadsBackPixelForPixel) {
    constexpr int kW = 7, kH = 5;
    std::vector<uint32_t> pixels(kW * kH);
    // Each channel steps by a different amount, so swapped channels or shifted pixels would show
    // up. Alpha runs from 255 down to 0xFF - 7 * 34 = 17, so it stays in one byte and does not
    // borrow from the colours above it.
    for (int i = 0; i < kW * kH; ++i)
        pixels[i] = (0x10u * i) << 24 | (0x23u * i) << 16 | 0x37u * i << 8 | (0xFF - 7 * i);
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        const testing::TempDir folder("png");
        PngWriter png(folder.file("p.png"), kW, kH,
                      alpha ? PngWriter::Channels::Rgba : PngWriter::Channels::Rgb);
        // The second call starts at pixel 14, where the first two rows end, and brings the
        // remaining three.
        png.rows(pixels.data(), 2);  // in two bands, as screenshots come
        png.rows(pixels.data() + 2 * kW, kH - 2);
        ASSERT_TRUE(png.finish());
        SDL_Surface* loaded = IMG_Load(folder.file("p.png").c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // The loaded surface may have any layout. Converting it puts red in the top byte and alpha
        // in the lowest, as in `pixels`.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(rgba->w, kW);
        ASSERT_EQ(rgba->h, kH);
        // Rows are stepped by pitch, since a surface may pad its rows beyond 4 * w bytes.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                uint32_t got = 0;
                std::memcpy(&got,
                            static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x, 4);
                // A file without alpha loads as opaque, so the expected low byte becomes 0xFF
                // whatever the source held.
                const uint32_t want = alpha ? pixels[y * kW + x] : pixels[y * kW + x] | 0xFF;
                EXPECT_EQ(got, want) << x << "," << y;
            }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
    }
}

TEST(PngWriter, WhatCannotBeWrittenWholeFails) {
    const uint32_t row[3] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF};
    const testing::TempDir folder("png");
    struct Case {
        const char* what;
        std::string path;
        int rows;  // of the picture's 2
        bool written;
    };
    const Case cases[] = {
        {"written whole", folder.file("ok.png"), 2, true},
        {"a row short", folder.file("short.png"), 1, false},
        {"no such folder", "/nonexistent/dir/p.png", 2, false},
        {"a full disk, small enough to wait in a buffer", "/dev/full", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngWriter png(c.path, 3, 2);
        // The same row serves for every line, since only the number of rows handed over matters
        // here.
        for (int i = 0; i < c.rows; ++i) png.rows(row, 1);
        // Success is judged at finish() alone, which has to report a failed open, a missing row
        // and a failed flush alike.
        EXPECT_EQ(png.finish(), c.written);
    }
}

}  // namespace
}  // namespace bs
