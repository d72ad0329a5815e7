/*
 * Sets up offscreen drawing for render tests and judges the pictures that come back. makeRenderer
 * goes through context(), so the shared GL context is current before a renderer is made, and
 * renderers from it share one framebuffer. quad and rotatedQuad build draw commands by hand, while
 * pixelAt underlies both single-pixel probes and the whole-picture comparison in matchesGolden.
 * The checks return gtest assertion results, so a failure carries its own explanation.
 */
#include "render_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/texture.h"

namespace rendertest {

using namespace engine;

OffscreenContext* context() {
    // Created on the first call only; a null result is kept too, so later calls return null
    // without trying again.
    static std::unique_ptr<OffscreenContext> shared = OffscreenContext::create(ContextSize, ContextSize);
    if (shared) shared->makeCurrent();
    return shared.get();
}

std::unique_ptr<GLRenderer> makeRenderer(int width, int height) {
    OffscreenContext* ctx = context();
    if (!ctx) return nullptr;
    auto renderer = GLRenderer::create();
    // Width and height select only the drawn area; the framebuffer itself stays ContextSize
    // square.
    if (renderer) renderer->setOutput(ctx->getFramebuffer(), width, height);
    return renderer;
}

Texture2D* fixtureTexture(const std::string& name) {
    Image image = loadImageFile(std::string(VANTOREL_FIXTURES) + "/render/" + name);
    return Texture2D::createWithImage(std::move(image), name);
}

DrawCommand quad(Texture2D* texture, Rect rect, Color4B color, Rect uv) {
    DrawCommand command;
    command.texture = texture;
    command.shader = texture ? ShaderKind::TextureColor : ShaderKind::Color;
    // Positions have y pointing up but texture rows count from the top, so the bottom corners take
    // v1 and the top ones v0; swapping them would draw the picture upside down.
    const float u0 = uv.getMinX(), u1 = uv.getMaxX(), v0 = uv.getMinY(), v1 = uv.getMaxY();
    command.vertices = {
        {{rect.getMinX(), rect.getMinY()}, color, {u0, v1}},
        {{rect.getMaxX(), rect.getMinY()}, color, {u1, v1}},
        {{rect.getMinX(), rect.getMaxY()}, color, {u0, v0}},
        {{rect.getMaxX(), rect.getMaxY()}, color, {u1, v0}},
    };
    // The triangles share the edge between corners 1 and 2, and both wind the same way.
    command.indices = {0, 1, 2, 2, 1, 3};
    return command;
}

DrawCommand rotatedQuad(Texture2D* texture, Rect rect, float degrees, Color4B color) {
    DrawCommand command = quad(texture, rect, color);
    const float radians = degrees * 3.14159265f / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 centre{rect.getMidX(), rect.getMidY()};
    for (Vertex& v : command.vertices) {
        const Vec2 d = v.position - centre;
        // With y up, positive degrees turn clockwise: at 90, a corner 10 to the right of the
        // centre lands 10 below it.
        v.position = {centre.x + d.x * c + d.y * s, centre.y - d.x * s + d.y * c};
    }
    return command;
}

Color4B pixelAt(const Image& image, int x, int y) {
    // Four bytes per pixel, row by row: (2, 1) in a 64-wide image starts at byte (64 + 2) * 4 =
    // 264. The caller must keep x and y inside the image.
    const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance) {
    // The largest single channel difference decides, alpha included; differences are not summed.
    const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
           << "), expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
           << int(expected.a) << ")";
}

::testing::AssertionResult matchesGolden(const Image& image, const std::string& name, int tolerance) {
    const std::string golden = std::string(VANTOREL_FIXTURES) + "/render/" + name;
    const char* update = std::getenv("VANTOREL_UPDATE_GOLDENS");
    // Only the exact value "1" switches to writing, and then nothing is compared.
    if (update && std::string(update) == "1") {
        writePng(golden, image);
        return ::testing::AssertionSuccess() << "wrote " << golden;
    }
    const std::string actualPath = (std::filesystem::current_path() / ("actual-" + name)).string();
    Image expected = loadImageFile(golden);
    if (expected.empty()) {
        writePng(actualPath, image);
        return ::testing::AssertionFailure()
               << "no golden " << golden << "; actual picture in " << actualPath;
    }
    // Must come before the pixel loop, which reads both images with the same coordinates.
    if (expected.width != image.width || expected.height != image.height) {
        writePng(actualPath, image);
        return ::testing::AssertionFailure() << "size " << image.width << "x" << image.height << ", golden "
                                             << expected.width << "x" << expected.height;
    }
    int worst = 0, worstX = 0, worstY = 0, different = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color4B a = pixelAt(image, x, y), b = pixelAt(expected, x, y);
            const int d = std::max(
                {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            // A difference equal to the tolerance passes: at 3, a channel off by 3 is accepted and
            // one off by 4 counts.
            if (d > tolerance) ++different;
            if (d > worst) worst = d, worstX = x, worstY = y;
        }
    }
    if (different == 0) return ::testing::AssertionSuccess();
    writePng(actualPath, image);
    return ::testing::AssertionFailure()
           << different << " pixels differ from " << name << " by more than " << tolerance << "; worst "
           << worst << " at (" << worstX << "," << worstY << "); actual picture in " << actualPath;
}

}  // namespace rendertest
