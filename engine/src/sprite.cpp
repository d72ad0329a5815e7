/*
 * Shows a rectangle of a texture as one quad. Initialisation and each change of frame or flip pass
 * through setTextureRect(), which sets the content size and places the trimmed picture within it.
 * draw() gets four vertices from computeQuad() and submits them, unless the sprite belongs to a
 * batch node, which collects the quads itself. Sprites under a batch must share its texture, so
 * setTexture(), setSpriteFrame() and addChild() refuse what would break this. The sprite retains
 * both its texture and its frame.
 */
#include "engine/sprite.h"

#include <utility>

#include "engine/log.h"
#include "engine/sprite_batch.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "quad_util.h"

namespace engine {

namespace {

// Takes the object over from new: a failed init deletes it, a good one leaves it to autorelease,
// so a caller that wants to keep it must retain it or give it a parent.
Sprite* finish(Sprite* sprite, bool ok) {
    if (!ok) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect wholeTexture(const Texture2D* texture) { return Rect(Vec2(), texture->getContentSize()); }

}  // namespace

Sprite::Sprite() = default;

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) return nullptr;  // the texture cache has logged why
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rectInPixels) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) return nullptr;
    return createWithTexture(texture, rectInPixels);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        logLevel(LogLevel::Error, "SPRITE: cannot create a sprite without a texture");
        return nullptr;
    }
    return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated) {
    if (!texture) {
        logLevel(LogLevel::Error, "SPRITE: cannot create a sprite without a texture");
        return nullptr;
    }
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithTexture(texture, rectInPixels, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logLevel(LogLevel::Error, "SPRITE: cannot create a sprite without a frame");
        return nullptr;
    }
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) return nullptr;  // the cache has logged the unknown name
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

// A null texture is allowed and gives a sprite that draws nothing until one is set.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setTexture(texture);
    // Must come before setTextureRect(), which reads it: an offset left from an earlier frame
    // would shift the new picture.
    unflippedOffset_ = Vec2();
    setTextureRect(rectInPixels, rotated, rectInPixels.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logLevel(LogLevel::Error, "SPRITE: cannot create a sprite without a frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // Needed on top of initWithTexture(), which takes the rectangle's size as the content size and
    // knows no trim offset.
    setSpriteFrame(frame);
    return true;
}

// --- Picture

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // This refuses null as well, as a batch cannot be initialised without a texture.
    if (batchNode_ && texture != batchNode_->getTexture()) {
        logLevel(LogLevel::Error, "SPRITE: a sprite in a batch cannot change its texture");
        return;
    }
    if (texture) texture->retain();
    if (texture_) texture_->release();
    // Only the texture changes here: the rectangle and content size stay until setTextureRect() is
    // called.
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rectInPixels, bool rotated, const Size& untrimmedSize) {
    rect_ = rectInPixels;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    // The trimmed rectangle sits centred in the untrimmed size, moved by the frame's offset.
    const float offsetX = flipX_ ? -unflippedOffset_.x : unflippedOffset_.x;
    const float offsetY = flipY_ ? -unflippedOffset_.y : unflippedOffset_.y;
    // A trimmed 60x40 picture in 100x80 with offset (5, -3) starts at (20 + 5, 20 - 3) = (25, 17).
    // Flipped in x it starts at 20 - 5 = 15, which is the margin it had on the right before.
    offsetPosition_ = {(untrimmedSize.width - rect_.size.width) / 2 + offsetX,
                       (untrimmedSize.height - rect_.size.height) / 2 + offsetY};
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logLevel(LogLevel::Error, "SPRITE: cannot show a null frame");
        return;
    }
    // Checked before anything changes, so a refused frame leaves the sprite as it was.
    if (batchNode_ && frame->getTexture() != batchNode_->getTexture()) {
        logLevel(LogLevel::Error, "SPRITE: a sprite in a batch cannot show a frame of another texture");
        return;
    }
    if (frame != frame_) {
        frame->retain();
        if (frame_) frame_->release();
        frame_ = frame;
    }
    setTexture(frame->getTexture());
    // Kept unflipped, so that turning a flip off again restores the original placing.
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    // An unknown name leaves the current picture in place.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName)) {
        setSpriteFrame(frame);
    }
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    // Two frame objects count as the same when they show the same area of the texture turned the
    // same way; offset and original size are not compared.
    return frame == frame_ || (frame->getTexture() == texture_ && frame->getRect() == rect_ &&
                               frame->isRotated() == rectRotated_);
}

void Sprite::setFlipX(bool flip) {
    if (flip == flipX_) return;
    flipX_ = flip;
    // Run again only to place the picture anew, as the trim offset changes sign with the flip. The
    // content size already is the untrimmed size, and computeQuad() mirrors the texture
    // coordinates.
    setTextureRect(rect_, rectRotated_, getContentSize());
}

void Sprite::setFlipY(bool flip) {
    if (flip == flipY_) return;
    flipY_ = flip;
    setTextureRect(rect_, rectRotated_, getContentSize());
}

// --- Batching

void Sprite::setBatchNode(SpriteBatchNode* batch) {
    batchNode_ = batch;
    // Passed down the whole subtree, because a batch draws grandchildren too. Outside a batch a
    // child may be any kind of node, hence the checked cast.
    for (Node* child : children_) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(batch);
    }
}

void Sprite::addChild(Node* child, int zOrder, int tag) {
    // accepts() looks through the child's whole subtree, so every node that joins below a batched
    // sprite can be treated as a sprite.
    if (child && batchNode_ && !batchNode_->accepts(child)) {
        log("SPRITE: only sprites of the batch's texture can join a sprite in a batch");
        return;
    }
    Node::addChild(child, zOrder, tag);
    // Only a child that has really joined this sprite gets the batch.
    if (batchNode_ && child && child->getParent() == this)
        static_cast<Sprite*>(child)->setBatchNode(batchNode_);
}

void Sprite::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == this) {
        // Done while the child is certain to exist, as Node::removeChild() may drop the last
        // reference to it.
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(nullptr);
    }
    Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : children_) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(nullptr);
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

// --- Drawing

std::array<Vertex, 4> Sprite::computeQuad(const AffineTransform& nodeToWorld) const {
    // The corners run lower left, lower right, upper left, upper right, and the texture
    // coordinates below must keep that order.
    const float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    std::array<Vertex, 4> quad;
    quad[0].position = nodeToWorld.apply({x1, y1});
    quad[1].position = nodeToWorld.apply({x2, y1});
    quad[2].position = nodeToWorld.apply({x1, y2});
    quad[3].position = nodeToWorld.apply({x2, y2});
    const Color4B color = detail::premultiplied(getDisplayedColor(), getDisplayedOpacity());
    for (Vertex& v : quad) v.color = color;
    // The divisions below need a texture with a size; without one the quad has only positions and
    // colours.
    if (!texture_ || texture_->getPixelsWide() == 0 || texture_->getPixelsHigh() == 0) return quad;

    const float texW = float(texture_->getPixelsWide()), texH = float(texture_->getPixelsHigh());
    // A rotated frame lies on the texture turned a quarter clockwise: the
    // sprite's x runs down the texture and its y runs along it.
    const float w = rectRotated_ ? rect_.size.height : rect_.size.width;
    const float h = rectRotated_ ? rect_.size.width : rect_.size.height;
    // A rotated 30x50 frame at (10, 20) on a 100x100 texture covers 50x30 there: left 0.1, right
    // 0.6, top 0.2, bottom 0.5. Its lower left corner reads (0.1, 0.2) and its lower right (0.1,
    // 0.5).
    float left = rect_.origin.x / texW, right = (rect_.origin.x + w) / texW;
    float top = rect_.origin.y / texH, bottom = (rect_.origin.y + h) / texH;
    if (rectRotated_) {
        // The sprite's x follows the texture's vertical axis here, so a flip in x swaps top and
        // bottom.
        if (flipX_) std::swap(top, bottom);
        if (flipY_) std::swap(left, right);
        quad[0].texCoord = {left, top};
        quad[1].texCoord = {left, bottom};
        quad[2].texCoord = {right, top};
        quad[3].texCoord = {right, bottom};
    } else {
        if (flipX_) std::swap(left, right);
        if (flipY_) std::swap(top, bottom);
        // Texture y grows downwards and the sprite's grows upwards, so the lower corners take the
        // bottom edge.
        quad[0].texCoord = {left, bottom};
        quad[1].texCoord = {right, bottom};
        quad[2].texCoord = {left, top};
        quad[3].texCoord = {right, top};
    }
    return quad;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Inside a batch the batch draws us; without a texture there is nothing to show.
    if (batchNode_ || !texture_) return;
    DrawCommand command = detail::nodeCommand(*this, texture_, blend_);
    const std::array<Vertex, 4> quad = computeQuad(nodeToWorld);
    command.vertices.assign(quad.begin(), quad.end());
    detail::appendQuadIndices(command.indices, 0, 1);
    renderer.submit(std::move(command));
}

}  // namespace engine
