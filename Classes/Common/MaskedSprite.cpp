/*
 * Draws one sprite cut to the shape of another. The shader samples both pictures with the same
 * coordinates, so the sprite is rendered into a capture of the mask's size, and the mask is used
 * directly if its texture fits exactly or captured too if not. On each visible frame `visit`
 * refreshes the captures, then `draw` submits one quad that carries both textures. The captures
 * are not children of this node, so entering, leaving and cleanup are passed on to them by hand.
 */
#include "Common/MaskedSprite.h"

#include <cmath>

#include "Common/Autoreleased.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/texture.h"

using namespace engine;

MaskedSprite* MaskedSprite::create(Sprite* mask, Sprite* sprite) {
    auto* node = new MaskedSprite();
    return autoreleasedIfMade(node, node->initWithMask(mask, sprite));
}

MaskedSprite* MaskedSprite::createFriendPicture(const std::string& path) {
    Sprite* mask = Sprite::create("hero.png");
    Sprite* face = Sprite::create(path);
    if (!mask || !face) return nullptr;
    // The face is placed at the mask's middle, (50, 40) for a 100 x 80 mask, and is not scaled:
    // what reaches beyond the mask's size falls outside the capture.
    face->setPosition(mask->getContentSize().width * 0.5f, mask->getContentSize().height * 0.5f);
    return create(mask, face);
}

// Each pointer is tested because a refused init can leave some of them unset, and `create`
// releases such an object as well.
MaskedSprite::~MaskedSprite() {
    if (capture_) capture_->release();
    if (maskCapture_) maskCapture_->release();
    if (picture_) picture_->release();
    if (mask_) mask_->release();
}

namespace {

// Whether the mask shows the whole of its texture, unflipped, one pixel per point:
// then its texture can be sampled with the same coordinates as the capture.
bool coversItsTexture(const Sprite& mask, int width, int height) {
    const Texture2D* texture = mask.getTexture();
    if (!texture || mask.isTextureRectRotated() || mask.isFlipX() || mask.isFlipY()) return false;
    const Rect& rect = mask.getTextureRect();
    // A 64 x 64 frame of a 512 x 512 atlas fails here: coordinates running over the whole capture
    // would run over the whole atlas.
    return rect.origin.x == 0 && rect.origin.y == 0 && texture->getPixelsWide() == width &&
           texture->getPixelsHigh() == height && rect.size.width == float(width) &&
           rect.size.height == float(height);
}

// A retained render texture that draws `content` only when asked; null when it cannot be made.
RenderTexture* retainedCapture(int width, int height, Node* content) {
    RenderTexture* capture = RenderTexture::create(width, height);
    if (!capture) return nullptr;
    // The capture gets no parent, so this reference keeps it alive; the caller owns it and must
    // release it.
    capture->retain();
    capture->setAutoDraw(false);
    capture->addChild(content);
    return capture;
}

}  // namespace

bool MaskedSprite::initWithMask(Sprite* mask, Sprite* sprite) {
    if (!mask || !sprite || !mask->getTexture()) {
        logLevel(LogLevel::Error, "MASKED SPRITE: needs a mask with a picture and a sprite");
        return false;
    }
    const Size size = mask->getContentSize();
    // Rounded up so that a fractional edge keeps its pixel: 50.4 points need 51.
    const int width = int(std::ceil(size.width));
    const int height = int(std::ceil(size.height));
    if (width <= 0 || height <= 0) {
        logLevel(LogLevel::Error, "MASKED SPRITE: the mask has no size");
        return false;
    }
    // The capture will adopt the sprite as its child, and a node can have only one parent.
    if (sprite->getParent()) {
        logLevel(LogLevel::Error, "MASKED SPRITE: the sprite already has a parent");
        return false;
    }
    capture_ = retainedCapture(width, height, sprite);
    if (!capture_) return false;

    // Direct use reads only the mask's texture, so that mask may already have a parent; the other
    // branch adopts the mask and must refuse one that does.
    if (coversItsTexture(*mask, width, height)) {
        maskTexture_ = mask->getTexture();
    } else {
        // A frame of an atlas: draw it alone into a texture of its own first.
        if (mask->getParent()) {
            logLevel(LogLevel::Error, "MASKED SPRITE: the mask already has a parent");
            return false;
        }
        maskCapture_ = retainedCapture(width, height, mask);
        if (!maskCapture_) return false;
        // Centred, the mask fills its capture from edge to edge and lines up with the sprite's
        // capture.
        mask->setPosition(size.width / 2, size.height / 2);
        maskTexture_ = maskCapture_->getTexture();
    }
    // `maskTexture_` is a plain pointer that is never retained here; in the direct case, holding
    // the mask keeps its texture alive.
    mask->retain();
    mask_ = mask;
    sprite->retain();
    picture_ = sprite;
    return initWithTexture(capture_->getTexture(), Rect(0, 0, float(width), float(height)), false);
}

void MaskedSprite::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) {
    // A hidden node returns before the captures, so it costs no off-screen drawing.
    if (!isVisible()) return;
    if (renderer) {
        // The captures come before the base visit, which leads to `draw`, so the quad shows this
        // frame's pictures, including any change inside the sprite. Without a renderer the node
        // tree is still walked, but nothing is captured.
        if (maskCapture_) maskCapture_->capture(*renderer);
        capture_->capture(*renderer);
    }
    Sprite::visit(renderer, parentToWorld, parentMoved);
}

void MaskedSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!capture_ || !maskTexture_) return;
    const auto corners = computeQuad(nodeToWorld);
    DrawCommand command;
    command.node = this;
    command.texture = capture_->getTexture();
    command.mask = maskTexture_;
    command.shader = ShaderKind::MaskedSprite;
    command.blend = getBlendMode();
    command.zOrder = getLocalZOrder();
    command.opacity = getDisplayedOpacity();
    command.vertices.assign(corners.begin(), corners.end());
    // Two triangles make the quad from its four corners, sharing the edge between corners 1 and 2.
    command.indices = {0, 1, 2, 2, 1, 3};
    renderer.submit(std::move(command));
}

// The base class reaches only real children, so without these calls the captured sprite would
// never be told that it is on stage.
void MaskedSprite::onEnter() {
    Sprite::onEnter();
    if (capture_) capture_->onEnter();
    if (maskCapture_) maskCapture_->onEnter();
}

// The reverse order of `onEnter`: the captures leave before the node that owns them.
void MaskedSprite::onExit() {
    if (capture_) capture_->onExit();
    if (maskCapture_) maskCapture_->onExit();
    Sprite::onExit();
}

// Passed on for the same reason, so that the captured nodes are cleaned up along with this one.
void MaskedSprite::cleanup() {
    if (capture_) capture_->cleanup();
    if (maskCapture_) maskCapture_->cleanup();
    Sprite::cleanup();
}
