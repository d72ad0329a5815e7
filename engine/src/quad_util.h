// Small helpers shared by the drawable nodes: the command a node emits,
// premultiplied vertex colours and the index pattern of quads.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/renderer.h"

namespace engine::detail {

// A triangles command from `node` with its local z and displayed opacity.
inline DrawCommand nodeCommand(const Node& node, Texture2D* texture, BlendMode blend) {
    DrawCommand command;
    command.node = &node;
    command.texture = texture;
    command.blend = blend;
    command.zOrder = node.getLocalZOrder();
    command.opacity = node.getDisplayedOpacity();
    return command;
}

// Vertex colour of a node: rgb scaled by opacity, alpha = opacity.
inline Color4B premultiplied(const Color3B& color, uint8_t opacity) {
    auto scale = [opacity](uint8_t channel) { return uint8_t((unsigned(channel) * opacity + 127) / 255); };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

// Indices 0,1,2, 2,1,3 for each quad (bottom-left, bottom-right, top-left, top-right).
inline void appendQuadIndices(std::vector<uint16_t>& indices, int firstQuad, int quadCount) {
    for (int q = firstQuad; q < firstQuad + quadCount; ++q) {
        const auto base = uint16_t(q * 4);
        indices.insert(indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                       uint16_t(base + 1), uint16_t(base + 3)});
    }
}

// Quads per command: 16-bit indices address at most 65,536 vertices.
inline constexpr int MaxQuadsPerCommand = 65536 / 4;

}  // namespace engine::detail
