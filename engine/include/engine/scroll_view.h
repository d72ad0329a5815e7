// A window onto a larger container node that the player drags.
//
// The view is `viewSize` big at its position; the container, a child of the
// view, holds the content with its bottom-left corner at the content offset
// (so offsets are zero or negative as the content scrolls left or down).
// Dragging moves the offset along the allowed direction; on release the
// offset slides back inside the limits (minContainerOffset() to
// maxContainerOffset()) when bounceable, else it is kept inside while
// dragging. The delegate hears of every change of the offset. Takes touches
// like a layer (priority 0, swallowing) that begin inside the view rectangle.
#pragma once

#include "engine/layer.h"

namespace engine {

class ScrollView;

enum class ScrollViewDirection { Horizontal, Vertical, Both };

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed (drag, animation or setContentOffset).
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
    // The finger that dragged the view has lifted.
    virtual void scrollViewTouchEnded(ScrollView* view) {}
};

class ScrollView : public Layer {
public:
    // `container` null: an empty node is made. The container is retained as a child.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    ~ScrollView() override;
    virtual bool initWithViewSize(Size viewSize, Node* container);

    // --- Offset
    Vec2 getContentOffset() const;
    // `animated`: slides there in 0.15 s.
    virtual void setContentOffset(Vec2 offset, bool animated = false);
    // Slides there in `seconds`, telling the delegate at each frame.
    virtual void setContentOffsetInDuration(Vec2 offset, float seconds);
    // The lowest and highest offsets that keep the view filled with content.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // --- Geometry
    Size getViewSize() const { return viewSize_; }
    virtual void setViewSize(Size size);
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    // The container's content size.
    Size getContentSize() const;
    void setContentSize(const Size& size) override;
    ScrollViewDirection getDirection() const { return direction_; }
    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    // Clip drawing to the view rectangle (the renderer may ignore it headless).
    bool isClippingToBounds() const { return clipping_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    // Whether a point given in world space is inside the view rectangle.
    bool isTouchInside(Vec2 worldPoint) const;

    ScrollViewDelegate* getDelegate() const { return delegate_; }
    // Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    bool isDragging() const { return dragging_; }
    // The current touch has moved far enough to count as a drag (not a tap).
    bool isTouchMoved() const { return touchMoved_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // Marks every command of the subtree with the view rectangle as its clip when clipping.
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) override;

    // A finger must travel this far (points, along the scrolling direction) before the view scrolls.
    static constexpr float MoveThreshold = 7;
    static constexpr float AnimatedScrollSeconds = 0.15f;

protected:
    ScrollView() = default;
    // `offset` brought inside the limits along the scrolling direction.
    Vec2 clampedOffset(Vec2 offset) const;
    void stepAnimatedScroll(float dt);
    void stopAnimatedScroll();
    // Brings the offset inside the limits, sliding when `animated`.
    void relocateContainer(bool animated);
    // The offset changed: tell the delegate (subclasses also refresh what they show).
    virtual void didScroll();

    Node* container_ = nullptr;  // child
    Size viewSize_;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchPoint_;  // last touch location in the view's space
    ScrollViewDelegate* delegate_ = nullptr;
    // The slide of setContentOffsetInDuration().
    bool animating_ = false;
    Vec2 animationFrom_, animationTo_;
    double animationElapsed_ = 0;
    float animationDuration_ = 0;
};

}  // namespace engine
