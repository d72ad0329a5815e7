// Shared pieces of the render tests: one offscreen context for the whole
// program, fixtures, quads, pixel probes and golden-image comparison.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "gl_renderer.h"
#include "offscreen_context.h"

namespace rendertest {

// The context is made once (EGL displays are per process) and stays current.
// Its framebuffer is large enough for every test; a test draws into its
// bottom-left corner of the size it asks for.
engine::OffscreenContext* context();
constexpr int ContextSize = 256;

// A renderer drawing into the shared context's framebuffer, width x height pixels.
std::unique_ptr<engine::GLRenderer> makeRenderer(int width, int height);

// A texture from tests/fixtures/render/<name>; null when it is missing.
engine::Texture2D* fixtureTexture(const std::string& name);

// Two triangles covering `rect` with texture rows v0..v1 and columns u0..u1.
engine::DrawCommand quad(engine::Texture2D* texture, engine::Rect rect, engine::Color4B color,
                         engine::Rect uv = {0, 0, 1, 1});
// The same with each corner turned by `degrees` about the rectangle's centre.
engine::DrawCommand rotatedQuad(engine::Texture2D* texture, engine::Rect rect, float degrees,
                                engine::Color4B color);

// The pixel at (x, y), rows counted from the top.
engine::Color4B pixelAt(const engine::Image& image, int x, int y);

// Every channel of every pixel within `tolerance` of the golden picture in
// tests/fixtures/render/<name>. With VANTOREL_UPDATE_GOLDENS=1 in the
// environment the golden is written instead (look at it before committing).
// On a mismatch the actual picture is written next to the test program.
::testing::AssertionResult matchesGolden(const engine::Image& image, const std::string& name,
                                         int tolerance = 3);

::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 2);

}  // namespace rendertest
