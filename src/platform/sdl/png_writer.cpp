/*
 * Streams a picture to disk as a PNG while its rows arrive. The constructor writes the signature
 * and header and starts zlib; rows() turns pixels into bytes for one deflate stream that runs on
 * across calls, and deflateOut() sends what comes out through chunk() as IDAT chunks. finish()
 * comes last, draining the stream and closing the file. Failures stick in failed_, and the
 * destructor only releases what is still held, without completing the picture.
 */
#include "platform/sdl/png_writer.h"

#include <array>

namespace bs {

namespace {

// Most significant byte first, as PNG stores its integers: 640 becomes 00 00 02 80.
void putBigEndian(unsigned char* at, uint32_t v) {
    at[0] = static_cast<unsigned char>(v >> 24);
    at[1] = static_cast<unsigned char>(v >> 16);
    at[2] = static_cast<unsigned char>(v >> 8);
    at[3] = static_cast<unsigned char>(v);
}

constexpr std::size_t kDeflateBlock = 1 << 16;

}  // namespace

PngWriter::PngWriter(const std::string& path, int width, int height, Channels channels)
    : width_(width), height_(height), bytesPerPixel_(channels == Channels::Rgba ? 4 : 3) {
    if (width <= 0 || height <= 0) return;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    failed_ = std::fwrite(kSignature, 1, sizeof kSignature, file_) != sizeof kSignature;
    std::array<unsigned char, 13> header{};
    putBigEndian(&header[0], static_cast<uint32_t>(width));
    putBigEndian(&header[4], static_cast<uint32_t>(height));
    header[8] = 8;                            // bits a channel
    header[9] = bytesPerPixel_ == 4 ? 6 : 2;  // RGBA or RGB
    header[10] = 0;                           // deflate
    header[11] = 0;                           // the adaptive filters
    header[12] = 0;                           // not interlaced
    chunk("IHDR", header.data(), header.size());
    zipOpen_ = deflateInit(&zip_, 6) == Z_OK;
    failed_ = failed_ || !zipOpen_;
    // One filter byte precedes the pixels: 640 RGB pixels need 1921 bytes.
    line_.resize(1 + bytesPerPixel_ * static_cast<std::size_t>(width));
    out_.resize(kDeflateBlock);
}

PngWriter::~PngWriter() {
    if (zipOpen_) deflateEnd(&zip_);
    if (file_) std::fclose(file_);
}

void PngWriter::chunk(const char type[4], const unsigned char* data, std::size_t size) {
    unsigned char head[8];
    putBigEndian(head, static_cast<uint32_t>(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<unsigned char>(type[i]);
    uLong crc = crc32(0, head + 4, 4);
    // The checksum covers type and data, not the length. Empty data is skipped because crc32 given
    // a null pointer returns its starting value, losing the type's checksum.
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    unsigned char tail[4];
    putBigEndian(tail, static_cast<uint32_t>(crc));
    failed_ = failed_ || std::fwrite(head, 1, 8, file_) != 8 ||
              (size > 0 && std::fwrite(data, 1, size, file_) != size) ||
              std::fwrite(tail, 1, 4, file_) != 4;
}

void PngWriter::deflateOut(int flush) {
    do {
        zip_.next_out = out_.data();
        zip_.avail_out = static_cast<uInt>(out_.size());
        const int result = deflate(&zip_, flush);
        if (result == Z_STREAM_ERROR) {
            failed_ = true;
            return;
        }
        // A full buffer may leave output pending, so the loop goes round again. That extra call
        // may make nothing, and its Z_BUF_ERROR is harmless.
        const std::size_t made = out_.size() - zip_.avail_out;
        if (made > 0) chunk("IDAT", out_.data(), made);
    } while (zip_.avail_out == 0);
}

void PngWriter::rows(const uint32_t* pixels, int rows) {
    if (!ok()) return;
    // Rows past the declared height are ignored.
    for (int y = 0; y < rows && rowsWritten_ < height_; ++y, ++rowsWritten_) {
        line_[0] = 0;  // no filter
        const uint32_t* row = pixels + static_cast<std::size_t>(y) * width_;
        unsigned char* out = &line_[1];
        for (int x = 0; x < width_; ++x) {
            *out++ = static_cast<unsigned char>(row[x] >> 24);
            *out++ = static_cast<unsigned char>(row[x] >> 16);
            *out++ = static_cast<unsigned char>(row[x] >> 8);
            if (bytesPerPixel_ == 4) *out++ = static_cast<unsigned char>(row[x]);
        }
        zip_.next_in = line_.data();
        zip_.avail_in = static_cast<uInt>(line_.size());
        deflateOut(Z_NO_FLUSH);
    }
}

bool PngWriter::finish() {
    if (finished_) return !failed_;
    finished_ = true;
    if (!ok()) return failed_ = true, false;
    // Too few rows count as failure, though the stream is still ended.
    if (rowsWritten_ != height_) failed_ = true;
    zip_.next_in = nullptr;
    zip_.avail_in = 0;
    deflateOut(Z_FINISH);
    chunk("IEND", nullptr, 0);
    failed_ = failed_ || std::fflush(file_) != 0;
    const bool closed = std::fclose(file_) == 0;
    // Keeps the destructor from closing it twice, and turns ok() false so later rows() calls do
    // nothing.
    file_ = nullptr;
    failed_ = failed_ || !closed;
    return !failed_;
}

}  // namespace bs
