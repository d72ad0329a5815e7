/*
 * Fills a rectangle with one flat colour. Creation takes the window size or given dimensions and
 * splits the colour into node colour and opacity; draw then submits a quad without a texture.
 */
#include "engine/layer_color.h"

#include "engine/director.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Layer::init has already set the window size, so the requested size must be applied after it.
    setContentSize({width, height});
    return true;
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Displayed opacity includes what a cascading parent passes down, so a fully faded parent also
    // spares this draw command.
    if (getDisplayedOpacity() == 0) return;
    DrawCommand command = makeTextureQuad(*this, nodeToWorld, getContentSize(), nullptr);
    command.shader = ShaderKind::Color;
    renderer.submit(std::move(command));
}

}  // namespace engine
