// A particle emitter: textured quads born at the emitter, moving under
// gravity (or around it, in radius mode), changing size, colour and spin
// over their life. Randomness comes from the engine's random source, so a
// seeded run repeats exactly. Emits while running; its update is scheduled on
// enter.
#pragma once

#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    // Where live particles are kept: in the world (they stay behind when the
    // emitter moves), relative to the emitter's parent, or in the emitter's own space.
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float DurationInfinity = -1;

    static ParticleSystem* createWithTotalParticles(int maxParticles);
    // A sun-like glow: additive, orange-to-clear particles rising from a point
    // (the preset the plane's smoke trail starts from).
    static ParticleSystem* createSun();
    ~ParticleSystem() override;
    bool initWithTotalParticles(int maxParticles);

    // --- Emission
    // Seconds of emission; DurationInfinity: until stopped.
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(int count);
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();
    // Removes itself from its parent once it has stopped and its particles are gone.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    // Spread of birth positions around the emitter.
    Vec2 getPosVar() const { return posVar_; }
    void setPosVar(Vec2 var) { posVar_ = var; }

    // --- Motion (gravity mode)
    Vec2 getGravity() const { return gravity_; }
    void setGravity(Vec2 gravity) { gravity_ = gravity; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float var) { speedVar_ = var; }
    // Direction of emission, degrees counter-clockwise from +x.
    float getAngle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float var) { angleVar_ = var; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }

    // --- Each particle's life
    float getLife() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float var) { lifeVar_ = var; }
    // Points across.
    float getStartSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float var) { startSizeVar_ = var; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float var) { endSizeVar_ = var; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColor(Color4F color) { startColor_ = color; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(Color4F var) { startColorVar_ = var; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColor(Color4F color) { endColor_ = color; }
    Color4F getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(Color4F var) { endColorVar_ = var; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }

    // --- Drawing
    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);  // retained
    bool isBlendAdditive() const { return blend_ == BlendMode::Additive; }
    void setBlendAdditive(bool additive) {
        blend_ = additive ? BlendMode::Additive : BlendMode::Premultiplied;
    }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;

    struct Particle {
        Vec2 position;  // in the space given by the position type
        Vec2 start;     // the emitter's position at birth (Free/Relative)
        Vec2 direction;
        float radialAccel = 0, tangentialAccel = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    // The steps of update(): new particles for `dt`, then every particle moves and ages.
    void emit(float dt);
    void addParticle();
    void move(float dt);

    std::vector<Particle> particles_;
    int totalParticles_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    float duration_ = DurationInfinity;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    PositionType positionType_ = PositionType::Free;
    Vec2 posVar_;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    float radialAccel_ = 0, tangentialAccel_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, endSpin_ = 0;
    Texture2D* texture_ = nullptr;  // retained
    BlendMode blend_ = BlendMode::Premultiplied;
};

}  // namespace engine
