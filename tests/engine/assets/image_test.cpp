/*
 * Checks that PNG and JPEG data decode to four bytes a pixel, with colour already multiplied by
 * alpha, and that writePng output decodes back to nearly the same bytes. Good fixtures go through
 * loadImageFile; bad data goes to decodeImage in memory, with a name that the log line repeats.
 * Failure shows as an empty image or a false return.
 */
#include "engine/image.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "asset_test_support.h"

namespace engine {
namespace {

using testing::FixturesDir;
using testing::LogCapture;

// Pixel (1, 7) of an 8-wide image starts at byte (7 * 8 + 1) * 4 = 228. The caller keeps x and y
// in range, and the pointer is good only while the image keeps its pixels.
const uint8_t* pixel(const Image& image, int x, int y) {
    return image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // These iterators copy raw bytes, where >> would skip whitespace.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Image, PngIsDecodedWithPremultipliedAlpha) {
    Image image = loadImageFile(FixturesDir + "atlas/tiny.png");
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    ASSERT_EQ(image.pixels.size(), 8u * 8u * 4u);
    // Stored straight as (200, 100, 50, 128): colour scaled by alpha.
    const uint8_t* corner = pixel(image, 0, 0);
    // 200 * 128 / 255 is about 100.4, stored as 100; 100 and 50 become 50 and 25 in the same way.
    EXPECT_EQ(corner[0], 100);
    EXPECT_EQ(corner[1], 50);
    EXPECT_EQ(corner[2], 25);
    EXPECT_EQ(corner[3], 128);
    // Rows run top to bottom: row 7 of the left half is opaque red, the right half blue.
    EXPECT_EQ(std::vector<uint8_t>(pixel(image, 1, 7), pixel(image, 1, 7) + 4),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(pixel(image, 6, 7), pixel(image, 6, 7) + 4),
              (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST(Image, IndexedPngWithTransparentEntryExpandsToRgba) {
    Image image = loadImageFile(FixturesDir + "indexed.png");
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 1);
    // Alpha 0 scales any colour to 0, so the transparent entry comes out as four zeros.
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{0, 0, 0, 0, 255, 255, 255, 255}));
}

TEST(Image, JpegIsDecodedOpaque) {
    Image image = loadImageFile(FixturesDir + "photo.jpg");
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    // Written as (0, 128, 255); lossy, so within a few steps.
    const uint8_t* p = pixel(image, 3, 4);
    EXPECT_NEAR(p[0], 0, 4);
    EXPECT_NEAR(p[1], 128, 4);
    EXPECT_NEAR(p[2], 255, 4);
    EXPECT_EQ(p[3], 255);
}

TEST(Image, BadDataGivesAnEmptyImageAndOneLogLine) {
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
    };
    // The signature-only and marker-only cases begin like real pictures and then stop, so they get
    // past a look at the first bytes. At four bytes a pixel, huge.png would need 40 billion bytes.
    const std::vector<Case> cases = {
        {"truncated.png", readBytes(FixturesDir + "truncated.png")},
        {"truncated.jpg", readBytes(FixturesDir + "truncated.jpg")},
        {"not_a_picture.png", readBytes(FixturesDir + "not_a_picture.png")},
        {"huge.png", readBytes(FixturesDir + "huge.png")},  // declares 100000 x 100000
        {"png_signature_only.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        {"jpeg_marker_only.jpg", {0xFF, 0xD8, 0xFF}},
        {"empty.png", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        // For the empty case data() may be null with size 0, so the size has to be respected
        // before a byte is read.
        Image image = decodeImage(c.bytes.data(), c.bytes.size(), c.file);
        EXPECT_TRUE(image.empty());
        EXPECT_TRUE(image.pixels.empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], std::string("TEXTURE: cannot decode \"") + c.file + "\"");
    }
}

TEST(Image, WritePngStoresStraightAlphaThatDecodesBackToTheSamePixels) {
    Image image;
    image.width = 3;
    image.height = 2;
    // Premultiplied: opaque, half-covered, clear, and a dim translucent pixel.
    image.pixels = {255, 0, 0, 255, 64, 32, 0, 128, 0, 0, 0, 0, 10, 20, 30, 40, 0, 0, 255, 255, 1, 1, 1, 1};
    char dir[] = "/tmp/vantorel-image-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/out.png";
    ASSERT_TRUE(writePng(path, image));
    Image back = loadImageFile(path);
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    // The pixel (10, 20, 30, 40) is stored as about (64, 128, 191, 40), and scaling by 40 / 255
    // brings back 10, 20, 30.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // Written straight and premultiplied again on reading; rounding may move one step.
        EXPECT_NEAR(back.pixels[i], image.pixels[i], 1) << "byte " << i;
    }
    // rmdir removes only an empty folder, so the file goes first.
    std::remove(path.c_str());
    rmdir(dir);

    // Capturing starts here, so the count covers just the two failed writes, one line each.
    LogCapture log;
    EXPECT_FALSE(writePng(path, Image{}));
    EXPECT_FALSE(writePng("/nonexistent-dir/x.png", image));
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace engine
