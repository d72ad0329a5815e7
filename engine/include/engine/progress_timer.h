// Shows part of a sprite by percentage: a radial sweep (clockwise from 12
// o'clock, like a clock hand) or a bar growing from its midpoint. Anchor
// (0.5, 0.5); the size of its sprite, which it retains and draws itself.
#pragma once

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Null (and one log line) without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    Type getType() const { return type_; }
    void setType(Type type);
    // 0..100, clamped.
    float getPercentage() const { return percentage_; }
    void setPercentage(float percent);
    // Radial: counter-clockwise instead.
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool reverse);
    // Radial: the centre of the sweep; bar: where growth starts (fractions of the size).
    Vec2 getMidpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint);
    // Bar: which axes grow ((1, 0): horizontal only).
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(Vec2 rate);
    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);

    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() = default;

    Sprite* sprite_ = nullptr;  // retained, not a child
    Type type_ = Type::Radial;
    float percentage_ = 0;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
