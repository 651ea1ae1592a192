#pragma once
// Writes an RGB picture as a PNG a band of rows at a time: a screenshot never
// holds more than a band beside the canvas itself (reading the whole canvas back
// and converting it took 10 MB more at every picture).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <zlib.h>

namespace bs {

class PngWriter {
public:
    // Screenshots are opaque; icons keep their transparent corners.
    enum class Channels { Rgb, Rgba };
    // Starts `path` for a picture `width` by `height`; ok() tells whether it could.
    PngWriter(const std::string& path, int width, int height, Channels channels = Channels::Rgb);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    bool ok() const { return file_ != nullptr && !failed_; }
    // The next `rows` rows, each `width` pixels of 0xRRGGBBAA (the alpha is kept
    // only for Channels::Rgba).
    void rows(const uint32_t* pixels, int rows);
    // Ends the file; true when every row came and all of it was written.
    bool finish();

private:
    void chunk(const char type[4], const unsigned char* data, std::size_t size);
    void deflateOut(int flush);

    std::FILE* file_ = nullptr;
    bool failed_ = false, finished_ = false;
    int width_, height_, rowsWritten_ = 0;
    int bytesPerPixel_;
    z_stream zip_{};
    bool zipOpen_ = false;
    std::vector<unsigned char> line_, out_;
};

}  // namespace bs
