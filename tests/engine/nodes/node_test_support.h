// Helpers for the drawable-node tests: textures made in memory, a captured
// log, the last frame's commands, and float comparisons of vertices.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../scene_test_support.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine::test {

// A solid texture of `w` x `h` pixels.
inline Texture2D* makeTexture(int w, int h, const std::string& name) {
    Image image{w, h, std::vector<uint8_t>(std::size_t(w) * std::size_t(h) * 4, 255)};
    return Texture2D::createWithImage(std::move(image), name);
}

// Collects log lines while alive.
class CapturedLog {
public:
    CapturedLog() {
        setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~CapturedLog() { setLogSink(nullptr); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    std::vector<std::string> lines;
};

// The commands of the last frame that `node` emitted.
inline std::vector<const DrawCommand*> commandsOf(const NullRenderer& renderer, const Node* node) {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : renderer.lastFrame()) {
        if (c.node == node) out.push_back(&c);
    }
    return out;
}

inline void expectNear(Vec2 actual, Vec2 expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Twice the signed area of the triangles of a command (positions).
inline float triangleArea(const DrawCommand& c) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        const Vec2 a = c.vertices[c.indices[i]].position, b = c.vertices[c.indices[i + 1]].position,
                   d = c.vertices[c.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace engine::test
