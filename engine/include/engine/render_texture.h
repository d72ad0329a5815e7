// A node that draws its children into an off-screen texture every frame and
// then shows that texture as a picture of its content size.
//
// Inside the texture, children are placed in its own space: (0, 0) is its
// bottom-left pixel and one point is one pixel, whatever the node's own
// position, scale or rotation. The node then draws the texture like a sprite
// (anchor (0.5, 0.5)), with its colour and opacity, unless auto-draw is off
// (another node shows the texture, as the masked sprite does).
#pragma once

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Texture2D;

class RenderTexture : public Node {
public:
    // A texture of width x height pixels; null and one log line for a bad size.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    // The texture the children are drawn into (owned by this node).
    Texture2D* getTexture() const { return texture_; }
    // What the texture holds before the children are drawn (transparent by default).
    const Color4B& getClearColor() const { return clearColor_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    // Whether the node shows the texture itself (on by default).
    bool isAutoDraw() const { return autoDraw_; }
    void setAutoDraw(bool autoDraw) { autoDraw_ = autoDraw; }
    BlendMode getBlendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }

    // Emits the capture of the children (BeginRenderTarget, their commands,
    // EndRenderTarget), then the node's own picture.
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Only the capture: the children into the texture.
    void capture(Renderer& renderer);

protected:
    RenderTexture() = default;

    Texture2D* texture_ = nullptr;  // retained
    Color4B clearColor_{0, 0, 0, 0};
    bool autoDraw_ = true;
    BlendMode blend_ = BlendMode::Premultiplied;
};

// The four corners (bottom-left, bottom-right, top-left, top-right) of a
// picture of `size` points showing the whole of a texture, in world space,
// with the node's displayed colour and opacity premultiplied.
DrawCommand makeTextureQuad(const Node& node, const AffineTransform& nodeToWorld, Size size,
                            Texture2D* texture);

}  // namespace engine
