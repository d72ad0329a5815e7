// A layer filled with one colour (the dark backdrop under popups).
#pragma once

#include "engine/layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // The size of the design resolution.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    static LayerColor* create() { return create(Color4B{0, 0, 0, 0}); }
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
