// A named rectangle of a texture, as a sprite-sheet packer writes it.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // Autoreleased. `rectInPixels` is the frame as the atlas writes it: origin
    // on the texture (pixels, y down) and the frame's upright size. A rotated
    // frame is stored turned a quarter turn clockwise, so on the texture it
    // covers size.height x size.width from that origin. `offset` is the trimmed
    // frame's centre relative to the untrimmed centre (y up); `originalSize`
    // the untrimmed size.
    static SpriteFrame* create(Texture2D* texture, Rect rectInPixels, bool rotated, Vec2 offset,
                               Size originalSize);
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
