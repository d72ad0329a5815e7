/*
 * Draws part of a sprite according to a percentage, either as a radial sweep or as a bar. The
 * sprite is retained and supplies the quad, texture and blend mode, while colour and opacity come
 * from the timer node itself. Draw works out the outline of the shown area in the sprite's own
 * space, then maps each point to world and texture coordinates, so the picture is uncovered rather
 * than stretched.
 */
#include "engine/progress_timer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/log.h"
#include "engine/sprite.h"
#include "quad_util.h"

namespace engine {

namespace {

constexpr float TwoPi = float(2 * std::numbers::pi);

// The sprite's quad as a rectangle with bilinear texture coordinates.
struct QuadMap {
    Rect rect;
    std::array<Vertex, 4> quad;  // bottom-left, bottom-right, top-left, top-right

    // Blends the four corner coordinates by the point's relative position, so it also follows
    // quads whose texture coordinates are flipped. A side of zero length uses fraction 0 instead
    // of dividing by zero.
    Vec2 texCoordAt(Vec2 p) const {
        const float s = rect.size.width > 0 ? (p.x - rect.getMinX()) / rect.size.width : 0;
        const float t = rect.size.height > 0 ? (p.y - rect.getMinY()) / rect.size.height : 0;
        auto lerp = [](Vec2 a, Vec2 b, float f) { return a + (b - a) * f; };
        return lerp(lerp(quad[0].texCoord, quad[1].texCoord, s), lerp(quad[2].texCoord, quad[3].texCoord, s),
                    t);
    }
};

// Angle of `p` seen from `centre`, clockwise from 12 o'clock (counter-clockwise when `sign` is -1), in [0,
// 2π).
float sweepAngle(Vec2 centre, Vec2 p, float sign) {
    // Passing x before y puts zero at the top: a point to the right gives π/2, and one to the left
    // gives -π/2, which is raised to 3π/2.
    float angle = std::atan2(sign * (p.x - centre.x), p.y - centre.y);
    if (angle < 0) angle += TwoPi;
    return angle;
}

// Where the ray from `from` along `direction` leaves the rectangle.
Vec2 exitPoint(const Rect& rect, Vec2 from, Vec2 direction) {
    // Takes the nearest edge hit. In a rectangle 100 wide and 50 high, the ray from (50, 25) along
    // (1, 1) meets the top at t = 25 before the right side at t = 50, so it leaves at (75, 50).
    float t = std::numeric_limits<float>::max();
    if (direction.x > 0) t = std::min(t, (rect.getMaxX() - from.x) / direction.x);
    if (direction.x < 0) t = std::min(t, (rect.getMinX() - from.x) / direction.x);
    if (direction.y > 0) t = std::min(t, (rect.getMaxY() - from.y) / direction.y);
    if (direction.y < 0) t = std::min(t, (rect.getMinY() - from.y) / direction.y);
    if (t == std::numeric_limits<float>::max()) t = 0;
    return from + direction * t;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        logLevel(LogLevel::Error, "PROGRESSTIMER: cannot create a progress timer without a sprite");
        return false;
    }
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setType(Type type) { type_ = type; }

void ProgressTimer::setPercentage(float percent) {
    // NaN would pass through the clamp unchanged, so it is ignored and the old percentage stays.
    if (std::isnan(percent)) return;
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::setReverseDirection(bool reverse) { reverse_ = reverse; }

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

// Sets how much each axis follows the percentage in bar mode: 1 grows fully with it, 0 keeps that
// axis at full length.
void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Null is ignored, so a timer that has a sprite keeps one.
    if (!sprite || sprite == sprite_) return;
    sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    QuadMap map;
    // With the identity transform the corners come out in the sprite's own space, and the
    // bottom-left and top-right ones span the rectangle.
    map.quad = sprite_->computeQuad(AffineTransform::identity());
    const Vec2 low = map.quad[0].position, high = map.quad[3].position;
    map.rect = Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    const float alpha = percentage_ / 100;

    // The shown area as a fan (radial) or a quad (bar), in the sprite's space.
    std::vector<Vec2> points;
    std::vector<uint16_t> indices;
    if (type_ == Type::Radial) {
        const Rect& r = map.rect;
        const Vec2 centre{r.getMinX() + r.size.width * midpoint_.x,
                          r.getMinY() + r.size.height * midpoint_.y};
        const float sign = reverse_ ? -1.0f : 1.0f;
        const float sweep = alpha * TwoPi;
        points.push_back(centre);
        points.push_back({centre.x, r.getMaxY()});  // 12 o'clock
        std::array<Vec2, 4> corners{Vec2{r.getMaxX(), r.getMaxY()}, Vec2{r.getMaxX(), r.getMinY()},
                                    Vec2{r.getMinX(), r.getMinY()}, Vec2{r.getMinX(), r.getMaxY()}};
        // The fan needs its outline in sweep order, so a reversed sweep visits the corners
        // counter-clockwise, starting at the top left.
        if (reverse_) corners = {corners[3], corners[2], corners[1], corners[0]};
        for (const Vec2& corner : corners) {
            if (sweepAngle(centre, corner, sign) < sweep) points.push_back(corner);
        }
        if (alpha >= 1) {
            // A full circle closes on the 12 o'clock point itself, not on one computed from a
            // rounded angle.
            points.push_back(points[1]);
        } else {
            const Vec2 direction{sign * std::sin(sweep), std::cos(sweep)};
            points.push_back(exitPoint(r, centre, direction));
        }
        // For 25% of a 100 by 100 sprite with a central midpoint, the outline is the centre, (50,
        // 100), (100, 100) and (100, 50), which makes two triangles around point 0.
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            indices.insert(indices.end(), {uint16_t(0), uint16_t(i), uint16_t(i + 1)});
        }
    } else {
        // The shown fraction along each axis that changes, spread from the midpoint.
        const Vec2 along{barChangeRate_.x * alpha + (1 - barChangeRate_.x),
                         barChangeRate_.y * alpha + (1 - barChangeRate_.y)};
        // With rate 1, 40% shown and midpoint 0.5, the span is 0.3 to 0.7; with midpoint 0 it is 0
        // to 0.4. The end never passes 1, because the midpoint lies in [0, 1].
        const Vec2 minF{midpoint_.x * (1 - along.x), midpoint_.y * (1 - along.y)};
        const Vec2 maxF = minF + along;
        const Rect& r = map.rect;
        auto at = [&r](float fx, float fy) {
            return Vec2{r.getMinX() + r.size.width * fx, r.getMinY() + r.size.height * fy};
        };
        points = {at(minF.x, minF.y), at(maxF.x, minF.y), at(minF.x, maxF.y), at(maxF.x, maxF.y)};
        detail::appendQuadIndices(indices, 0, 1);
    }

    DrawCommand command = detail::nodeCommand(*this, sprite_->getTexture(), sprite_->getBlendMode());
    const Color4B color = detail::premultiplied(getDisplayedColor(), getDisplayedOpacity());
    command.vertices.reserve(points.size());
    for (const Vec2& p : points) command.vertices.push_back({nodeToWorld.apply(p), color, map.texCoordAt(p)});
    command.indices = std::move(indices);
    renderer.submit(std::move(command));
}

}  // namespace engine
