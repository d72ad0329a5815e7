// A sprite that shows another sprite through a mask: the friends' profile
// pictures, cut to the round "hero.png" shape.
//
// Every frame the picture is drawn into an off-screen texture of the mask's
// size, then that texture is drawn with the masked-sprite shader: the
// picture's colour, with alpha = mask alpha x picture alpha, times the
// sprite's colour and opacity. The caller places the picture within the
// mask's area ((0, 0) is the mask's bottom-left corner; centring it is
// (mask width / 2, mask height / 2)). Both sprites are retained.
#pragma once

#include <string>

#include "engine/sprite.h"

namespace engine {
class RenderTexture;
class Texture2D;
}  // namespace engine

class MaskedSprite : public engine::Sprite {
public:
    // Null and one log line when either sprite is missing or the mask has no size.
    static MaskedSprite* create(engine::Sprite* mask, engine::Sprite* sprite);
    // The picture file at `path` centred in the round "hero.png" mask; null
    // when either picture cannot be loaded.
    static MaskedSprite* createFriendPicture(const std::string& path);
    ~MaskedSprite() override;
    bool initWithMask(engine::Sprite* mask, engine::Sprite* sprite);

    engine::Sprite* getMask() const { return mask_; }
    engine::Sprite* getPicture() const { return picture_; }

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentToWorld,
               bool parentMoved) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;
    // The picture's actions and timers run while this sprite is on screen.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    MaskedSprite() = default;

private:
    engine::Sprite* mask_ = nullptr;                // retained
    engine::Sprite* picture_ = nullptr;             // retained; a child of capture_
    engine::RenderTexture* capture_ = nullptr;      // retained; the picture at the mask's size
    engine::RenderTexture* maskCapture_ = nullptr;  // retained; only for a mask cut from a larger texture
    engine::Texture2D* maskTexture_ = nullptr;      // the texture sampled for the mask's alpha
};
