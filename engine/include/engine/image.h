// Decoded pictures: RGBA8, rows top to bottom, premultiplied alpha.
//
// The whole pipeline uses premultiplied alpha: assets are written as ordinary
// (straight) PNGs, decoding multiplies colour by alpha, vertex colours carry
// opacity premultiplied, and the renderer blends with (ONE, ONE_MINUS_SRC_ALPHA).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
    bool empty() const { return width == 0 || height == 0; }
};

// Decodes PNG or JPEG bytes (told apart by their signature). Logs one line and
// returns an empty image when the data cannot be decoded; `name` is for the log.
Image decodeImage(const uint8_t* data, std::size_t size, const std::string& name);
// As decodeImage, without the log line (for worker threads, which leave logging
// to the frame thread).
Image tryDecodeImage(const uint8_t* data, std::size_t size);
Image loadImageFile(const std::string& fullPath);
// The pixel size a PNG or JPEG file declares, read from the head of the file
// without decoding it; false (no log line) when the file cannot be read or is
// neither, or the size is out of range.
bool readImageFileSize(const std::string& fullPath, int& width, int& height);
// Writes straight-alpha PNG (un-premultiplying); used for screenshots and goldens.
bool writePng(const std::string& fullPath, const Image& image);
enum class PngChannels { Rgba, Rgb };
// As writePng, without the log line (for worker threads); Rgb drops alpha,
// leaving the picture as it shows over black.
bool tryWritePng(const std::string& fullPath, const Image& image, PngChannels channels);

}  // namespace engine
