// What the scene graph hands to a renderer each frame.
//
// Drawing walks the scene in z order and emits draw commands with vertices
// already in world (design-point) coordinates. A renderer merges consecutive
// commands that share texture, shader and blend state into one draw call.
// The null renderer only records commands, so tests can check draw order and
// batching without a GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;
class Texture2D;

struct Vertex {
    Vec2 position;  // world coordinates, design points
    Color4B color;  // premultiplied by opacity
    Vec2 texCoord;  // 0..1, v down (row 0 of the image at v = 0)
};

enum class BlendMode { Premultiplied, Additive, Opaque };

enum class ShaderKind {
    TextureColor,  // texel * vertex colour
    Color,         // vertex colour only (colour layers)
    MaskedSprite,  // see MaskedSprite: rgb of u_texture, alpha = mask alpha * texture alpha
};

struct DrawCommand {
    enum class Kind {
        Triangles,          // vertices + indices
        BeginRenderTarget,  // following commands draw into `target`
        EndRenderTarget,
    };
    Kind kind = Kind::Triangles;
    const Node* node = nullptr;      // who emitted it (for tests and debugging)
    Texture2D* texture = nullptr;    // null for ShaderKind::Color
    Texture2D* mask = nullptr;       // ShaderKind::MaskedSprite only
    Texture2D* target = nullptr;     // BeginRenderTarget only
    Color4B clearColor{0, 0, 0, 0};  // BeginRenderTarget only
    ShaderKind shader = ShaderKind::TextureColor;
    BlendMode blend = BlendMode::Premultiplied;
    int zOrder = 0;         // the node's local z, for tests
    uint8_t opacity = 255;  // the node's displayed opacity, for tests
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;  // triangles; quads are 0,1,2, 2,1,3 per 4 vertices
    // Triangles only: draw nothing outside `clipRect` (world coordinates), e.g. a scroll view's window.
    bool clip = false;
    Rect clipRect;
    int quadCount() const { return static_cast<int>(vertices.size() / 4); }
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // designSize: the world rectangle (0,0)-(w,h) mapped onto the viewport.
    virtual void beginFrame(Size designSize) = 0;
    virtual void submit(DrawCommand&& command) = 0;
    virtual void endFrame() = 0;
    // A texture is going away: drop any GPU copy of it.
    virtual void textureReleased(Texture2D* texture) {}
    // A texture that will be drawn soon (a finished background load): a
    // renderer may copy it to the GPU a bounded amount a frame, so that its
    // first draw does not pay for the whole copy at once. A draw that comes
    // first still finds the texture whole. A texture still waiting for its
    // pixels may get its GPU storage, and is prepared again once they come.
    virtual void prepareTexture(Texture2D* texture) {}
    // The colour the output is cleared to when a frame begins (opaque black
    // by default). The director hands over its own before every frame.
    void setClearColor(Color4F color) { clearColor_ = color; }
    Color4F getClearColor() const { return clearColor_; }

protected:
    Color4F clearColor_{0, 0, 0, 1};
};

// Records the commands of the last frame.
class NullRenderer final : public Renderer {
public:
    void beginFrame(Size designSize) override {
        frame_.clear();
        frameClearColor_ = clearColor_;
    }
    void submit(DrawCommand&& command) override { frame_.push_back(std::move(command)); }
    void endFrame() override { ++frames_; }
    const std::vector<DrawCommand>& lastFrame() const { return frame_; }
    int framesDrawn() const { return frames_; }
    // What the last frame would have been cleared to.
    Color4F lastFrameClearColor() const { return frameClearColor_; }

private:
    std::vector<DrawCommand> frame_;
    Color4F frameClearColor_{0, 0, 0, 1};
    int frames_ = 0;
};

}  // namespace engine
