/*
 * Collects a frame's commands in two shared arrays, vertices and indices, and a list of batches
 * that name ranges in them. A command is checked, given quad indices if it has none, and appended
 * to the last batch when its state matches or to a new one. Render target begins and ends become
 * batches of their own, so the list keeps the order of drawing.
 */
#include "draw_batcher.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

namespace {
// Indices are 16 bits and count from the batch's first vertex.
constexpr std::size_t MaxBatchVertices = 65536;
}  // namespace

// The vectors keep their capacity, so later frames of similar size need no new allocations.
void DrawBatcher::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

// The caller passes the last batch alone: joining an earlier one would change what is drawn on top
// of what. The clip rectangles are compared only when clipping is on. A batch of 65532 vertices
// still takes a quad and is then full at 65536.
bool DrawBatcher::canMerge(const DrawBatch& batch, const DrawCommand& command) const {
    return batch.kind == DrawBatch::Kind::Draw && batch.texture == command.texture &&
           batch.mask == command.mask && batch.shader == command.shader && batch.blend == command.blend &&
           batch.clip == command.clip && (!batch.clip || batch.clipRect == command.clipRect) &&
           batch.vertexCount + command.vertices.size() <= MaxBatchVertices;
}

void DrawBatcher::add(DrawCommand&& command) {
    if (command.kind == DrawCommand::Kind::BeginRenderTarget) {
        if (!command.target || !command.target->isRenderTarget()) {
            log("RENDER: a render target command without a render target texture");
            return;
        }
        DrawBatch batch;
        batch.kind = DrawBatch::Kind::BeginTarget;
        batch.target = command.target;
        batch.clearColor = command.clearColor;
        batches_.push_back(batch);
        return;
    }
    // Its kind keeps canMerge from joining draws across it, which would put them in the wrong
    // target.
    if (command.kind == DrawCommand::Kind::EndRenderTarget) {
        DrawBatch batch;
        batch.kind = DrawBatch::Kind::EndTarget;
        batches_.push_back(batch);
        return;
    }
    if (command.vertices.empty()) return;
    if (command.vertices.size() > MaxBatchVertices) {
        log("RENDER: a command of %zu vertices is too large to draw", command.vertices.size());
        return;
    }
    // Quads are the usual case: no indices means two triangles per four vertices.
    if (command.indices.empty()) {
        const auto quads = static_cast<uint16_t>(command.vertices.size() / 4);
        command.indices.reserve(quads * 6u);
        for (uint16_t q = 0; q < quads; ++q) {
            const auto base = static_cast<uint16_t>(q * 4);
            // The two triangles share the edge between corners 1 and 2. The second quad, with base
            // 4, gets 4, 5, 6, 6, 5, 7.
            for (uint16_t offset : {0, 1, 2, 2, 1, 3}) command.indices.push_back(base + offset);
        }
    }
    // Checked before the indices are moved to the batch's numbering; afterwards a bad one would
    // quietly name another command's vertex.
    const uint16_t highest = *std::max_element(command.indices.begin(), command.indices.end());
    if (highest >= command.vertices.size()) {
        log("RENDER: a command's index %u points past its %zu vertices", unsigned(highest),
            command.vertices.size());
        return;
    }
    if (batches_.empty() || !canMerge(batches_.back(), command)) {
        DrawBatch batch;
        batch.texture = command.texture;
        batch.mask = command.mask;
        batch.shader = command.shader;
        batch.blend = command.blend;
        batch.clip = command.clip;
        batch.clipRect = command.clipRect;
        batch.firstVertex = static_cast<uint32_t>(vertices_.size());
        batch.firstIndex = static_cast<uint32_t>(indices_.size());
        batches_.push_back(batch);
    }
    DrawBatch& batch = batches_.back();
    // Must be read before vertexCount grows. In a batch that holds 8 vertices, the command's index
    // 2 becomes 10. The limit in canMerge keeps the sum within 16 bits.
    const auto base = static_cast<uint16_t>(batch.vertexCount);
    vertices_.insert(vertices_.end(), command.vertices.begin(), command.vertices.end());
    for (uint16_t index : command.indices) indices_.push_back(static_cast<uint16_t>(base + index));
    batch.vertexCount += static_cast<uint32_t>(command.vertices.size());
    batch.indexCount += static_cast<uint32_t>(command.indices.size());
}

int DrawBatcher::drawCallCount() const {
    return static_cast<int>(std::count_if(batches_.begin(), batches_.end(), [](const DrawBatch& b) {
        return b.kind == DrawBatch::Kind::Draw && b.indexCount > 0;
    }));
}

// The emptied batches keep their place and the arrays keep their contents, since the ranges of
// other batches count on both.
void DrawBatcher::forgetTexture(const Texture2D* texture) {
    for (DrawBatch& batch : batches_) {
        if (batch.texture == texture || batch.mask == texture) {
            batch.indexCount = 0;
            batch.texture = nullptr;
            batch.mask = nullptr;
        }
        if (batch.target == texture) {
            // Keep the target stack balanced; draws into it are skipped.
            batch.target = nullptr;
        }
    }
}

}  // namespace engine
