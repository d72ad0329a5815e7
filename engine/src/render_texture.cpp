/*
 * Draws a node's children into a texture and then shows that texture as the node's own quad. A
 * visit submits the children between a begin and an end command, then runs the ordinary walk with
 * the child list emptied, so they are not drawn a second time on screen.
 */
#include "engine/render_texture.h"

#include "engine/log.h"
#include "engine/texture.h"
#include "quad_util.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* node = new RenderTexture();
    if (!node->initWithSize(width, height)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

RenderTexture::~RenderTexture() {
    if (texture_) texture_->release();
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    Texture2D* texture = Texture2D::createRenderTarget(width, height, "render texture");
    if (!texture) return false;
    // Keeps the texture alive for this node's lifetime; the destructor gives the reference back.
    texture->retain();
    texture_ = texture;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(texture->getContentSize());
    return true;
}

void RenderTexture::capture(Renderer& renderer) {
    DrawCommand begin;
    begin.kind = DrawCommand::Kind::BeginRenderTarget;
    begin.node = this;
    begin.target = texture_;
    begin.clearColor = clearColor_;
    renderer.submit(std::move(begin));
    // Children start from the identity transform, so their positions are relative to the texture
    // and not to where this node stands in the scene. Passing true reports the parent as moved.
    for (Node* child : children_) child->visit(&renderer, AffineTransform::identity(), true);
    DrawCommand end;
    end.kind = DrawCommand::Kind::EndRenderTarget;
    end.node = this;
    renderer.submit(std::move(end));
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) {
    if (!isVisible()) return;
    if (renderer) {
        capture(*renderer);
    } else {
        // Without a renderer there is nothing to capture, but the children are still walked.
        for (Node* child : children_) child->visit(nullptr, AffineTransform::identity(), true);
    }
    // The node's own picture goes through the ordinary walk, with the children
    // (drawn above, into the texture) set aside for the moment.
    std::vector<Node*> captured;
    captured.swap(children_);
    Node::visit(renderer, parentToWorld, parentMoved);
    // Puts the same list back, with its order unchanged.
    captured.swap(children_);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Turning this off hides only the quad; visit still captures the children into the texture.
    if (!autoDraw_) return;
    DrawCommand quad = makeTextureQuad(*this, nodeToWorld, getContentSize(), texture_);
    quad.blend = blend_;
    renderer.submit(std::move(quad));
}

// Builds one quad covering the given size, tinted by the node's colour and opacity. The v
// coordinate is 1 at the bottom and 0 at the top. Callers may replace the premultiplied blend, as
// draw does above.
DrawCommand makeTextureQuad(const Node& node, const AffineTransform& nodeToWorld, Size size,
                            Texture2D* texture) {
    DrawCommand command = detail::nodeCommand(node, texture, BlendMode::Premultiplied);
    const Color4B color = detail::premultiplied(node.getDisplayedColor(), node.getDisplayedOpacity());
    command.vertices = {
        {nodeToWorld.apply({0, 0}), color, {0, 1}},
        {nodeToWorld.apply({size.width, 0}), color, {1, 1}},
        {nodeToWorld.apply({0, size.height}), color, {0, 0}},
        {nodeToWorld.apply({size.width, size.height}), color, {1, 0}},
    };
    detail::appendQuadIndices(command.indices, 0, 1);
    return command;
}

}  // namespace engine
