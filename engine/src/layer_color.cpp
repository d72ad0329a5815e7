#include "engine/layer_color.h"

#include "engine/director.h"
#include "engine/renderer.h"
#include "quad_util.h"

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
    setContentSize({width, height});
    return true;
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    const Color4B color = detail::premultiplied(getDisplayedColor(), alpha);
    const Size size = getContentSize();
    DrawCommand command;
    command.node = this;
    command.shader = ShaderKind::Color;
    command.blend = BlendMode::Premultiplied;
    command.zOrder = getLocalZOrder();
    command.opacity = alpha;
    command.vertices = {{nodeToWorld.apply({0, 0}), color, {0, 1}},
                        {nodeToWorld.apply({size.width, 0}), color, {1, 1}},
                        {nodeToWorld.apply({0, size.height}), color, {0, 0}},
                        {nodeToWorld.apply({size.width, size.height}), color, {1, 0}}};
    command.indices = {0, 1, 2, 2, 1, 3};
    renderer.submit(std::move(command));
}

}  // namespace engine
