// A textured quad: a picture file, a rectangle of a texture or a named frame
// of an atlas. Anchor (0.5, 0.5) by default; its content size is the frame's
// untrimmed size.
//
// Outside a batch a sprite draws one command of one quad. Inside a sprite
// batch node (directly or through other sprites) the batch draws it. The
// sprite retains its texture and its frame.
#pragma once

#include <array>
#include <string>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite (no texture; draws nothing).
    static Sprite* create();
    // From a picture file through the texture cache; null and one log line when missing.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rectInPixels);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; null and one log line for an unknown name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // --- Picture
    Texture2D* getTexture() const { return texture_; }
    virtual void setTexture(Texture2D* texture);
    // The part of the texture shown, in pixels; `untrimmedSize` becomes the content size.
    void setTextureRect(const Rect& rectInPixels, bool rotated, const Size& untrimmedSize);
    void setTextureRect(const Rect& rectInPixels) { setTextureRect(rectInPixels, false, rectInPixels.size); }
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Shows the frame (its texture, rectangle, offset and size).
    void setSpriteFrame(SpriteFrame* frame) override;
    // By name through the sprite-frame cache; one log line for an unknown name.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const override { return frame_; }
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Mirror the picture (not the children).
    bool isFlipX() const { return flipX_; }
    void setFlipX(bool flip);
    bool isFlipY() const { return flipY_; }
    void setFlipY(bool flip);

    BlendMode getBlendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }

    // --- Batching
    SpriteBatchNode* getBatchNode() const { return batchNode_; }
    // Set by the batch when the sprite (or an ancestor sprite) joins it; null when it leaves.
    virtual void setBatchNode(SpriteBatchNode* batch);

    // The four corners (bottom-left, bottom-right, top-left, top-right) in
    // world coordinates with colour and texture coordinates, as of `nodeToWorld`.
    std::array<Vertex, 4> computeQuad(const AffineTransform& nodeToWorld) const;

    // In a batch, children must be sprites of the batch's texture (others are refused with a log line).
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();

    Texture2D* texture_ = nullptr;  // retained
    SpriteFrame* frame_ = nullptr;  // retained
    Rect rect_;                     // pixels on the texture
    bool rectRotated_ = false;
    Vec2 offsetPosition_;   // where the trimmed rectangle sits inside the content size
    Vec2 unflippedOffset_;  // the frame's offset of the trimmed centre from the untrimmed centre
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Premultiplied;
    SpriteBatchNode* batchNode_ = nullptr;  // not retained (an ancestor)
};

}  // namespace engine
