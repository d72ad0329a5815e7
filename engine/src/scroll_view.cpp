/*
 * Shows a container node through a fixed window and scrolls it by touch or by a timed animation.
 * The content offset is simply the container's position; drags, direct sets and animation steps
 * move it and then report through didScroll(). The layer's own size is the view size, while
 * getContentSize() and setContentSize() pass to the container. When a drag ends, an offset outside
 * the limits glides back inside. For drawing, the view puts a ClippingRenderer in front of the
 * real renderer to limit its content to the window.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {

constexpr const char* AnimatedScrollKey = "ScrollView::animatedScroll";

// Rectangles that do not meet give a zero size rather than a negative one: x ranges 0 to 10 and 20
// to 30 give a width of 0 at x 20.
Rect intersection(const Rect& a, const Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX()), maxX = std::min(a.getMaxX(), b.getMaxX());
    const float minY = std::max(a.getMinY(), b.getMinY()), maxY = std::min(a.getMaxY(), b.getMaxY());
    return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

// Passes commands on with the view's window as their clip (narrowing a clip
// they already have). Commands drawn into a render target are left alone:
// their coordinates are the target's.
class ClippingRenderer final : public Renderer {
public:
    ClippingRenderer(Renderer& inner, Rect clip) : inner_(inner), clip_(clip) {}
    void beginFrame(Size) override {}
    void endFrame() override {}
    void textureReleased(Texture2D* texture) override { inner_.textureReleased(texture); }
    void submit(DrawCommand&& command) override {
        if (command.kind == DrawCommand::Kind::BeginRenderTarget) ++targetDepth_;
        if (command.kind == DrawCommand::Kind::EndRenderTarget) --targetDepth_;
        if (command.kind == DrawCommand::Kind::Triangles && targetDepth_ == 0) {
            // A scroll view inside another wraps the outer view's wrapper, so its commands get the
            // inner window first and are narrowed to the outer one on the way through.
            command.clipRect = command.clip ? intersection(command.clipRect, clip_) : clip_;
            command.clip = true;
        }
        inner_.submit(std::move(command));
    }

private:
    Renderer& inner_;
    Rect clip_;
    int targetDepth_ = 0;
};

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) container = Node::create();
    setContainer(container);
    // setContainer() refuses a node that already has a parent. The view then has no container, and
    // creation fails.
    if (container_ != container) return false;
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

// --- Offset

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, AnimatedScrollSeconds);
        return;
    }
    // A running animation would overwrite the new position on its next step.
    stopAnimatedScroll();
    if (!bounceable_) offset = clampedOffset(offset);
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // Written this way round so that NaN takes the direct path too, along with zero and negative
    // durations.
    if (!(seconds > 0)) {
        setContentOffset(offset, false);
        return;
    }
    if (!bounceable_) offset = clampedOffset(offset);
    animating_ = true;
    // Starts from wherever the container is now, so a new target set in mid-scroll continues
    // without a jump.
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationElapsed_ = 0;
    animationDuration_ = seconds;
    schedule([this](float dt) { stepAnimatedScroll(dt); }, AnimatedScrollKey);
}

// Moves linearly: from 0 to -100 in 0.5 seconds, an elapsed time of 0.125 gives t = 0.25 and an
// offset of -25. The last step takes the target itself, so no rounding error remains.
void ScrollView::stepAnimatedScroll(float dt) {
    animationElapsed_ += dt;
    const double t = std::min(1.0, animationElapsed_ / animationDuration_);
    const Vec2 position = t >= 1 ? animationTo_ : animationFrom_ + (animationTo_ - animationFrom_) * float(t);
    // Stopped before the delegate hears of the move, so an animation it starts from there is not
    // cancelled.
    if (t >= 1) stopAnimatedScroll();
    container_->setPosition(position);
    didScroll();
}

void ScrollView::stopAnimatedScroll() {
    if (!animating_) return;
    animating_ = false;
    unschedule(AnimatedScrollKey);
}

// A view 200 high over content 500 high at scale 1 gives -300, so y may run from -300 to 0.
// Content only 100 high gives 100, which is above the maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
    const Size content = getContentSize();
    return {viewSize_.width - content.width * container_->getScaleX(),
            viewSize_.height - content.height * container_->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

Vec2 ScrollView::clampedOffset(Vec2 offset) const {
    // Content smaller than the view sits at its top (or left) edge: the lower limit wins.
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // An axis that does not scroll keeps the value it was given.
    if (direction_ != ScrollViewDirection::Vertical) offset.x = std::max(low.x, std::min(high.x, offset.x));
    if (direction_ != ScrollViewDirection::Horizontal) offset.y = std::max(low.y, std::min(high.y, offset.y));
    return offset;
}

void ScrollView::relocateContainer(bool animated) {
    const Vec2 offset = getContentOffset();
    const Vec2 inside = clampedOffset(offset);
    // An offset already within the limits causes no move and no delegate call.
    if (inside != offset) setContentOffset(inside, animated);
}

void ScrollView::didScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// --- Geometry

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Calls Node's version because this class's own setContentSize() resizes the container
    // instead.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container->getParent()) {
        log("SCROLLVIEW: the container already has a parent");
        return;
    }
    if (container_) removeChild(container_, true);
    container_ = container;
    // With the anchor at the corner, the position is that of the content's lower left corner at
    // any scale, which the offset limits rely on.
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint({0, 0});
    addChild(container_);
}

Size ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : Size(); }

void ScrollView::setContentSize(const Size& size) {
    // Layer::init sizes the layer before the container exists; the view size comes later.
    if (container_) container_->setContentSize(size);
}

bool ScrollView::isTouchInside(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    // Uses viewSize_, as getContentSize() would give the container's size.
    return Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local);
}

// --- Touches

bool ScrollView::onTouchBegan(Touch* touch) {
    // One drag at a time: a second touch is refused until the first has ended or been cancelled.
    if (dragging_ || !container_) return false;
    if (!isTouchInside(touch->getLocation())) return false;
    stopAnimatedScroll();
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    dragging_ = true;
    touchMoved_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 distance = point - touchPoint_;
    // Movement across the scrolling direction is dropped before the threshold test, so a sideways
    // wobble cannot start a vertical scroll.
    if (direction_ == ScrollViewDirection::Vertical) distance.x = 0;
    if (direction_ == ScrollViewDirection::Horizontal) distance.y = 0;
    // Small wobbles of a tap do not scroll.
    if (!touchMoved_ && distance.length() < MoveThreshold) return;
    touchMoved_ = true;
    // Until the threshold is passed, touchPoint_ stays at the start and slow movement adds up.
    // From then on each move is measured from the one before.
    touchPoint_ = point;
    Vec2 offset = getContentOffset() + distance;
    // A bounceable view may be dragged past its limits; relocateContainer() brings it back when
    // the touch ends.
    if (!bounceable_) offset = clampedOffset(offset);
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::onTouchEnded(Touch* touch) {
    (void)touch;
    if (!dragging_) return;
    RefPtr<ScrollView> self(this);  // the delegate may remove the view
    dragging_ = false;
    relocateContainer(true);
    if (delegate_) delegate_->scrollViewTouchEnded(this);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (!dragging_) return;
    // Settles like a normal end, but the delegate gets no scrollViewTouchEnded() call.
    dragging_ = false;
    relocateContainer(true);
}

// --- Drawing

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) {
    if (!renderer || !clipping_ || !isVisible()) {
        Layer::visit(renderer, parentToWorld, parentMoved);
        return;
    }
    // The window is combined with the clips of other views, so it has to be in world coordinates.
    const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    ClippingRenderer clipped(*renderer, toWorld.applyToRect(Rect(Vec2(), viewSize_)));
    Layer::visit(&clipped, parentToWorld, parentMoved);
}

}  // namespace engine
