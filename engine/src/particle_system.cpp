/*
 * Simulates a capped pool of particles and draws the live ones as textured quads. Each update
 * first emits, turning elapsed time into new particles, and then moves the pool, where expired
 * particles drop out; draw turns what is left into commands. A particle fixes its life, speed,
 * colours and sizes at birth from the emitter's settings plus random variation, so changing those
 * settings affects later births. Gravity, position type, texture and blend are read afresh as
 * particles move or draw. Stopping ends emission but lets live particles run out, while a reset
 * clears them.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "quad_util.h"

namespace engine {

namespace {

constexpr float DegreesToRadians = float(std::numbers::pi / 180);

// Uniform in [-1, 1] from the engine's random source.
float randomMinus1To1() {
    // A draw of 0 gives -1 and a draw of 0xFFFFFFFF gives exactly 1, so both ends can occur. The
    // division is done in double because a float cannot hold every 32-bit integer.
    return float(double(RandomSource::shared().next32()) / double(0xFFFFFFFFu) * 2.0 - 1.0);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Shifts each channel by up to its variance either way, then clamps it to [0, 1]. A zero variance
// still uses up its draw, so changing a variance does not shift the random sequence for later
// values.
Color4F varied(const Color4F& base, const Color4F& var) {
    // Four draws, always in the same order, so that seeded runs repeat.
    const float r = randomMinus1To1(), g = randomMinus1To1(), b = randomMinus1To1(), a = randomMinus1To1();
    return {clamp01(base.r + var.r * r), clamp01(base.g + var.g * g), clamp01(base.b + var.b * b),
            clamp01(base.a + var.a * a)};
}

}  // namespace

// The autorelease pool will release the new system when it drains, so a caller that keeps it must
// retain it or hand it to an owner before then. On failure it was never put in the pool and is
// deleted directly.
ParticleSystem* ParticleSystem::createWithTotalParticles(int maxParticles) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(maxParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createSun() {
    ParticleSystem* sun = createWithTotalParticles(300);
    if (!sun) return nullptr;
    sun->setDuration(DurationInfinity);
    sun->setBlendAdditive(true);
    sun->setPositionType(PositionType::Free);
    sun->setGravity({0, 0});
    // Rising in a wide fan, slowly.
    sun->setAngle(90);
    sun->setAngleVar(360);
    sun->setSpeed(20);
    sun->setSpeedVar(5);
    sun->setLife(1);
    // Lives fall between 0.5 and 1.5 seconds.
    sun->setLifeVar(0.5f);
    sun->setStartSize(30);
    sun->setStartSizeVar(10);
    sun->setEndSize(30);
    sun->setEndSizeVar(10);
    // Orange that fades to nothing.
    sun->setStartColor({0.76f, 0.25f, 0.12f, 1});
    sun->setStartColorVar({0, 0, 0, 0});
    sun->setEndColor({0, 0, 0, 0});
    sun->setEndColorVar({0, 0, 0, 0});
    // 300 particles over a mean life of 1 second gives 300 births a second, so births roughly
    // balance deaths near the cap.
    sun->setEmissionRate(float(sun->getTotalParticles()) / sun->getLife());
    return sun;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

bool ParticleSystem::initWithTotalParticles(int maxParticles) {
    if (maxParticles <= 0) {
        logLevel(LogLevel::Error, "PARTICLES: a system needs room for at least one particle (asked for %d)",
                 maxParticles);
        return false;
    }
    if (!Node::init()) return false;
    totalParticles_ = maxParticles;
    // Emission up to this limit never has to reallocate. Raising the limit later reserves nothing,
    // and the vector then grows on demand.
    particles_.reserve(std::size_t(maxParticles));
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// Lowering the limit drops the particles at the end of the vector at once; negative counts become
// 0. The emission rate is left as it was.
void ParticleSystem::setTotalParticles(int count) {
    count = std::max(0, count);
    if (count == totalParticles_) return;
    totalParticles_ = count;
    if (int(particles_.size()) > count) particles_.resize(std::size_t(count));
}

// Leaves live particles in place: emit does nothing from now on, while move keeps ageing them
// until the pool is empty, which is what automatic removal waits for.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Takes a reference to the new texture before giving up the old one. Null is accepted and leaves
// the system without a texture, in which case draw submits nothing.
void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Emission comes before movement, so a particle born in this call is also moved by the whole of
// dt. One born with zero life is removed again in the same call and never drawn.
void ParticleSystem::update(float dt) {
    if (dt < 0) return;
    emit(dt);
    move(dt);
    // Last step: removal may free the system.
    if (autoRemoveOnFinish_ && !active_ && particles_.empty() && getParent())
        removeFromParentAndCleanup(true);
}

void ParticleSystem::emit(float dt) {
    if (!active_) return;
    if (emissionRate_ > 0) {
        const float interval = 1 / emissionRate_;
        // Time that passes while the pool is full is not saved up, so a freed slot does not set
        // off a burst of overdue births.
        if (int(particles_.size()) < totalParticles_) emitCounter_ += dt;
        // At 300 births a second the interval is 1/300 s, so a step of 1/60 s yields about five
        // particles. The remainder stays in the counter for the next call, which keeps the average
        // rate independent of the frame rate.
        while (int(particles_.size()) < totalParticles_ && emitCounter_ >= interval) {
            addParticle();
            emitCounter_ -= interval;
        }
    }
    elapsed_ += dt;
    // Checked after emitting, so the step that passes the end of the duration still emits in full.
    if (duration_ != DurationInfinity && duration_ < elapsed_) stopSystem();
}

// Builds one particle from the current settings. The end colour, size and spin are not stored;
// they become per-second changes that reach the end values when the life runs out.
void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    const float px = randomMinus1To1(), py = randomMinus1To1();
    p.position = {posVar_.x * px, posVar_.y * py};
    // Where the emitter stands now, in the space the position type keeps particles in.
    if (positionType_ == PositionType::Free)
        p.start = convertToWorldSpace(getAnchorPointInPoints());
    else if (positionType_ == PositionType::Relative)
        p.start = getPosition();

    const Color4F start = varied(startColor_, startColorVar_);
    const Color4F end = varied(endColor_, endColorVar_);
    p.color = start;
    const float size = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
    p.size = size;
    p.rotation = startSpin_;
    // Angles run counter-clockwise from the positive x axis: 90 degrees gives a direction of (0,
    // 1) times the speed.
    const float angle = (angle_ + angleVar_ * randomMinus1To1()) * DegreesToRadians;
    const float speed = speed_ + speedVar_ * randomMinus1To1();
    p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = radialAccel_;
    p.tangentialAccel = tangentialAccel_;
    if (p.timeToLive > 0) {
        // Changes are spread evenly over the life: a size going from 30 to 10 in 2 seconds changes
        // by -10 a second. The test above keeps a zero life from dividing by zero.
        const float inv = 1 / p.timeToLive;
        p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                        (end.a - start.a) * inv};
        p.deltaSize = (endSize - size) * inv;
        p.deltaRotation = (endSpin_ - startSpin_) * inv;
    } else {
        p.deltaColor = {0, 0, 0, 0};
    }
    particles_.push_back(p);
}

// Ages, removes and advances particles in one pass. The index moves on only after a survivor,
// because a removal puts a not yet visited particle into the same slot.
void ParticleSystem::move(float dt) {
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter for smoke: swap the last in.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Radial acceleration pushes away from the birth point; tangential turns around it.
        Vec2 radial;
        // The offset is measured from the emitter's point, not from the particle's own varied
        // starting offset. At distance zero there is no direction to normalise, so the division is
        // skipped.
        const float distance = p.position.length();
        if (distance > 0) radial = p.position * (1 / distance);
        // The radial direction turned a quarter counter-clockwise: with radial (1, 0) and an
        // acceleration of 10 this is (0, 10).
        const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
        const Vec2 accel = radial * p.radialAccel + tangential + gravity_;
        // Velocity changes before position, so acceleration already counts in this step: from
        // rest, -10 over 0.1 s gives a velocity of -1 and a move of -0.1.
        p.direction += accel * dt;
        p.position += p.direction * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || particles_.empty()) return;
    const float opacity = float(getDisplayedOpacity()) / 255;
    // The node's transform without its translation, for turning and scaling offsets that are added
    // to a point already in world space.
    const AffineTransform linear{nodeToWorld.a, nodeToWorld.b, nodeToWorld.c, nodeToWorld.d, 0, 0};
    const Vec2 here = getPosition();
    const Vec2 anchor = getAnchorPointInPoints();

    const int total = getParticleCount();
    // Indices are 16-bit, so a large pool is split into commands of at most 16,384 quads, each
    // with its own vertices numbered from 0.
    for (int first = 0; first < total; first += detail::MaxQuadsPerCommand) {
        const int count = std::min(detail::MaxQuadsPerCommand, total - first);
        DrawCommand command = detail::nodeCommand(*this, texture_, blend_);
        command.vertices.reserve(std::size_t(count) * 4);
        for (int k = first; k < first + count; ++k) {
            const Particle& p = particles_[std::size_t(k)];
            Vec2 centre;
            switch (positionType_) {
                case PositionType::Free:
                    // Born at a world point, moving in the emitter's axes.
                    centre = p.start + linear.apply(p.position);
                    break;
                case PositionType::Relative:
                    // The emitter's movement since birth is taken back out: born with the emitter
                    // at x = 10 and drawn with it at x = 50, the particle is shifted by -40.
                    // Grouped particles skip this and travel with the node.
                    centre = nodeToWorld.apply(anchor + p.position + (p.start - here));
                    break;
                case PositionType::Grouped:
                    centre = nodeToWorld.apply(anchor + p.position);
                    break;
            }
            const float half = p.size / 2;
            const float radians = -p.rotation * DegreesToRadians;  // clockwise positive
            const float cosine = std::cos(radians), sine = std::sin(radians);
            auto corner = [&](float x, float y) {
                return centre + linear.apply({x * cosine - y * sine, x * sine + y * cosine});
            };
            // Colour channels are multiplied by the final alpha. Move lets colours drift past
            // their range, so they are clamped here; adding 0.5 rounds to nearest, and a full
            // channel gives 255.5, which truncates to 255.
            const float a = clamp01(p.color.a) * opacity;
            const Color4B color{uint8_t(clamp01(p.color.r) * a * 255 + 0.5f),
                                uint8_t(clamp01(p.color.g) * a * 255 + 0.5f),
                                uint8_t(clamp01(p.color.b) * a * 255 + 0.5f), uint8_t(a * 255 + 0.5f)};
            command.vertices.push_back({corner(-half, -half), color, {0, 1}});
            command.vertices.push_back({corner(half, -half), color, {1, 1}});
            command.vertices.push_back({corner(-half, half), color, {0, 0}});
            command.vertices.push_back({corner(half, half), color, {1, 0}});
        }
        detail::appendQuadIndices(command.indices, 0, count);
        renderer.submit(std::move(command));
    }
}

}  // namespace engine
