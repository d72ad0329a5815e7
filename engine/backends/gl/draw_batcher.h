// Turns a frame's draw commands into as few draw calls as possible, without
// touching OpenGL: consecutive triangle commands that share texture, mask,
// shader and blend state are merged into one batch with one vertex and index
// range. The GL renderer executes the batches; the benchmark times this part
// on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/renderer.h"

namespace engine {

struct DrawBatch {
    enum class Kind { Draw, BeginTarget, EndTarget };
    Kind kind = Kind::Draw;
    Texture2D* texture = nullptr;
    Texture2D* mask = nullptr;
    Texture2D* target = nullptr;  // BeginTarget only
    Color4B clearColor{0, 0, 0, 0};
    ShaderKind shader = ShaderKind::TextureColor;
    BlendMode blend = BlendMode::Premultiplied;
    bool clip = false;  // draw only inside clipRect (world coordinates)
    Rect clipRect;
    uint32_t firstVertex = 0;  // indices of the batch count from here
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawBatcher {
public:
    void clear();
    // Commands with no vertices are dropped; a command whose indices point
    // past its vertices is refused with one log line.
    void add(DrawCommand&& command);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    int drawCallCount() const;
    // A texture is going away: batches that still name it stop drawing it.
    void forgetTexture(const Texture2D* texture);

private:
    bool canMerge(const DrawBatch& batch, const DrawCommand& command) const;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<DrawBatch> batches_;
};

}  // namespace engine
