/*
 * Decodes PNG and JPEG bytes into 8-bit RGBA pixels with premultiplied alpha, writes such pictures
 * back as PNG, and reads a picture's size from the head of its file. loadImageFile hands a file's
 * bytes to decodeImage, which logs failures of tryDecodeImage; that one picks the decoder from the
 * leading bytes, not from the file name. Both decoders leave a failed library call through longjmp
 * and fill an Image owned by tryDecodeImage, which drops it unless decoding finished. The decoders
 * and the size reader share one limit on dimensions. On the way out, tryWritePng divides the alpha
 * back out when the file keeps an alpha channel.
 */
#include "engine/image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

namespace {

// Pictures larger than this on either side are refused rather than allocated.
constexpr int MaxDimension = 8192;

// Works in place on tightly packed RGBA. Opaque pixels are already in premultiplied form, so they
// are skipped.
void premultiply(Image& image) {
    uint8_t* p = image.pixels.data();
    const std::size_t count = image.pixels.size() / 4;
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        // Atlases are mostly clear pixels.
        if (a == 0) {
            // Whatever colour was stored under a clear pixel has to go, since premultiplied colour
            // never exceeds its alpha.
            p[0] = p[1] = p[2] = 0;
            continue;
        }
        // Adding 127 before the division rounds to nearest instead of down. Colour 200 at alpha
        // 128 gives (25600 + 127) / 255 = 100.
        p[0] = uint8_t((p[0] * a + 127) / 255);
        p[1] = uint8_t((p[1] * a + 127) / 255);
        p[2] = uint8_t((p[2] * a + 127) / 255);
    }
}

bool sizeAcceptable(uint32_t width, uint32_t height) {
    // The bound also keeps later arithmetic in range: 8192 x 8192 x 4 is 268435456 bytes, and both
    // sides fit an int when they are cast.
    return width > 0 && height > 0 && width <= MaxDimension && height <= MaxDimension;
}

// ---- PNG -------------------------------------------------------------------

struct PngSource {
    // Borrowed from the caller of the decoder and not freed here; offset counts the bytes already
    // handed to libpng and never passes size.
    const uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

// libpng calls this whenever it wants more input and expects exactly `length` bytes; there is no
// way to return fewer, so a short source has to end in png_error, which does not return.
void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Comparing against what is left, rather than adding length to offset, cannot overflow, and
    // offset <= size keeps the subtraction from wrapping.
    if (length > src->size - src->offset) png_error(png, "truncated data");
    std::memcpy(out, src->data + src->offset, length);
    src->offset += length;
}

// libpng reports through longjmp; nothing here may own memory across the jump,
// so the pixel buffer lives in the caller and is only touched between jumps.
void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

// Expects the signature to have been checked. On false, `out` may already have its size and some
// of its rows, so the caller must discard it.
bool decodePngInto(const uint8_t* data, std::size_t size, Image& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{data, size, 0};
    // The row table is allocated before the jump point and only its contents
    // change afterwards, so its owner is still valid when libpng jumps back.
    auto rows = std::make_unique<std::vector<png_bytep>>();
    // setjmp returns 0 the first time; each png_error below, including those raised by pngRead,
    // comes back here with 1. The read struct is freed here, so error paths after this point need
    // no cleanup of their own.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, pngRead);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!sizeAcceptable(width, height)) png_error(png, "bad size");

    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    // The transformations from here on bring every PNG layout to four 8-bit channels. They are
    // requests that take effect at png_read_update_info, so they must all come before it.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Transparency kept in a tRNS chunk, as for palette pictures, becomes a real alpha channel.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Opaque filler is added just where neither the colour type nor a tRNS chunk supplies alpha;
    // otherwise the pixel would end up with a fifth channel or none at all for alpha.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below are spaced width * 4 bytes apart, so a longer row would write into
    // its neighbour and the last one past the buffer.
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "unexpected row layout");

    out.width = int(width);
    out.height = int(height);
    out.pixels.assign(std::size_t(width) * height * 4, 0);
    // pixels must have its final size before the pointers are taken, because a reallocation would
    // leave them dangling.
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = out.pixels.data() + std::size_t(y) * width * 4;
    png_read_image(png, rows->data());
    // Reads on to the end chunk, so a file cut off after its last row still fails through pngRead.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- JPEG ------------------------------------------------------------------

struct JpegError {
    // Must stay the first member: libjpeg knows only a pointer to base, and jpegErrorExit casts
    // that pointer back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return, so it jumps to the setjmp in decodeJpegInto.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}
void jpegOutputMessage(j_common_ptr) {}

// Takes the same contract as the PNG decoder: false means `out` is to be thrown away. Alpha comes
// out as 255 throughout, which is why the caller does not premultiply the result.
bool decodeJpegInto(const uint8_t* data, std::size_t size, Image& out) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.base);
    // jpeg_std_error fills in all the default handlers, so the replacements have to follow it. The
    // default error_exit would end the process.
    err.base.error_exit = jpegErrorExit;
    err.base.output_message = jpegOutputMessage;
    // Decoded scanlines land in a buffer the caller owns (out.pixels), so the
    // jump back leaks nothing.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Checked on the header's values, before libjpeg sets up its decoding buffers and before
    // out.pixels is allocated.
    if (!sizeAcceptable(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // A libjpeg-turbo colour space that writes RGBA directly. It must be set after
    // jpeg_read_header, which chooses a default, and before jpeg_start_decompress, which acts on
    // it.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 4) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const std::size_t width = cinfo.output_width;
    const std::size_t height = cinfo.output_height;
    out.pixels.assign(width * height * 4, 0);
    out.width = int(width);
    out.height = int(height);
    while (cinfo.output_scanline < cinfo.output_height) {
        // libjpeg advances output_scanline by the rows it delivers, so it serves both as the loop
        // counter and as the index of the next row.
        JSAMPROW row = out.pixels.data() + std::size_t(cinfo.output_scanline) * width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The length test comes first so that the eight signature bytes are there to be compared.
bool isPng(const uint8_t* data, std::size_t size) { return size >= 8 && png_sig_cmp(data, 0, 8) == 0; }
bool isJpeg(const uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

}  // namespace

// Returns an empty Image for null, unrecognised or undecodable data and logs nothing, which suits
// callers that expect failures. A picture with a PNG signature that fails to decode is not tried
// as a JPEG.
Image tryDecodeImage(const uint8_t* data, std::size_t size) {
    Image image;
    bool ok = false;
    if (data && isPng(data, size)) {
        ok = decodePngInto(data, size, image);
        if (ok) premultiply(image);
    } else if (data && isJpeg(data, size)) {
        ok = decodeJpegInto(data, size, image);
    }
    // Not `ok ? image : Image()`, which would copy the pixels.
    if (!ok) return Image();
    return image;
}

// `name` serves only the log message, so it need not be a path.
Image decodeImage(const uint8_t* data, std::size_t size, const std::string& name) {
    Image image = tryDecodeImage(data, size);
    if (image.empty()) log("TEXTURE: cannot decode \"%s\"", name.c_str());
    return image;
}

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    // Each byte is widened before it is shifted, so a top byte of 0x80 or more does not run into
    // the sign bit of int. Bytes 00 00 02 80 give 640.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
unsigned bigEndian16(const uint8_t* p) { return unsigned(p[0]) << 8 | p[1]; }

// A PNG starts with its header chunk: width and height after the signature and the chunk's own head.
bool pngSize(const uint8_t* data, std::size_t size, uint32_t& width, uint32_t& height) {
    // The signature takes 8 bytes, the chunk length 4 and its type 4, so the width starts at 16,
    // the height at 20, and 24 bytes are enough.
    if (size < 24 || !isPng(data, size) || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    width = bigEndian32(data + 16);
    height = bigEndian32(data + 20);
    return true;
}

// A JPEG gives its size in the first start-of-frame segment, after any number of others.
bool jpegSize(const uint8_t* data, std::size_t size, uint32_t& width, uint32_t& height) {
    if (!isJpeg(data, size)) return false;
    // Skips the two-byte start marker; isJpeg has already seen the 0xFF that opens the first
    // segment here.
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // The three markers left out lie in the frame range but do not start a frame: C4 holds
        // Huffman tables, C8 is reserved and CC sets up arithmetic coding.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        const std::size_t length = bigEndian16(data + at + 2);
        if (frame) {
            // After the marker come two length bytes, one precision byte, then height and width of
            // two bytes each. The length counts itself, hence at least 7, and the width ends at at
            // + 8.
            if (at + 9 > size || length < 7) return false;
            height = bigEndian16(data + at + 5);
            width = bigEndian16(data + at + 7);
            return true;
        }
        if (length < 2) return false;
        // The length covers its own two bytes but not the marker's. A segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return false;
}

}  // namespace

// Answers without decoding, so true does not promise that the pixels are intact. width and height
// are written only on success. A JPEG whose frame segment lies beyond the part read here gives
// false.
bool readImageFileSize(const std::string& fullPath, int& width, int& height) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return false;
    // Enough for a PNG's header chunk and for the segments our JPEGs put before their frame.
    std::vector<uint8_t> head(64 * 1024);
    // A short file is fine: the parsers are told how many bytes arrived and do not look at the
    // rest of the buffer.
    const std::size_t size = std::fread(head.data(), 1, head.size(), file);
    std::fclose(file);
    uint32_t w = 0, h = 0;
    if (!pngSize(head.data(), size, w, h) && !jpegSize(head.data(), size, w, h)) return false;
    if (!sizeAcceptable(w, h)) return false;
    width = int(w);
    height = int(h);
    return true;
}

Image loadImageFile(const std::string& fullPath) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::readFile(fullPath, bytes)) {
        log("TEXTURE: cannot open \"%s\"", fullPath.c_str());
        return {};
    }
    return decodeImage(bytes.data(), bytes.size(), fullPath);
}

// Returns false without logging; writePng adds the messages. The size test guarantees four bytes
// per pixel for the loops below.
bool tryWritePng(const std::string& fullPath, const Image& image, PngChannels channels) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) return false;
    const bool rgb = channels == PngChannels::Rgb;
    // Straight alpha on disk: undo the premultiplication. Without alpha the
    // premultiplied colour is the picture over black.
    std::vector<uint8_t> out;
    if (rgb) {
        out.reserve(std::size_t(image.width) * image.height * 3);
        for (std::size_t i = 0; i < image.pixels.size(); i += 4)
            out.insert(out.end(), {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]});
    } else {
        out = image.pixels;
        for (std::size_t i = 0; i < out.size(); i += 4) {
            const unsigned a = out[i + 3];
            // Alpha 0 would divide by zero and has no colour to recover; alpha 255 divides to the
            // same value.
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c) {
                // Adding half of a rounds to nearest. Colour 100 at alpha 128 gives (25500 + 64) /
                // 128 = 199, one off the 200 it may have started as. The cap handles a colour
                // larger than its alpha, which would overflow the byte.
                unsigned v = (out[i + c] * 255u + a / 2) / a;
                out[i + c] = uint8_t(v > 255 ? 255 : v);
            }
        }
    }
    // Opened after the picture has been checked and converted, because "wb" empties an existing
    // file.
    std::FILE* file = std::fopen(fullPath.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    const std::size_t stride = std::size_t(image.width) * (rgb ? 3 : 4);
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) rows[std::size_t(y)] = out.data() + std::size_t(y) * stride;
    // out and rows are complete before this point, so a jump back from libpng skips none of their
    // destructors.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at fclose, so its result decides whether the file was
    // really written.
    return std::fclose(file) == 0;
}

// Repeats the test of tryWritePng so that an unusable picture and a failed write get different
// messages.
bool writePng(const std::string& fullPath, const Image& image) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        log("TEXTURE: cannot write an empty picture to \"%s\"", fullPath.c_str());
        return false;
    }
    const bool written = tryWritePng(fullPath, image, PngChannels::Rgba);
    if (!written) log("TEXTURE: cannot write \"%s\"", fullPath.c_str());
    return written;
}

}  // namespace engine
