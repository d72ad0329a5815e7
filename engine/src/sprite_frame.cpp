/*
 * Builds the record that ties a texture to a rectangle on it, with rotation, trim offset and
 * untrimmed size; each frame retains its texture for as long as it exists.
 */
#include "engine/sprite_frame.h"

#include "engine/log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, Rect rectInPixels, bool rotated, Vec2 offset,
                                 Size originalSize) {
    if (!texture) {
        logLevel(LogLevel::Error, "SPRITEFRAME: cannot create a frame without a texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    texture->retain();
    frame->texture_ = texture;
    frame->rect_ = rectInPixels;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) {
        logLevel(LogLevel::Error, "SPRITEFRAME: cannot create a frame without a texture");
        return nullptr;
    }
    const Size size = texture->getContentSize();
    // The whole texture makes an untrimmed frame: upright, no offset, and an original size equal
    // to the rectangle's.
    return create(texture, Rect(Vec2(), size), false, Vec2(), size);
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace engine
