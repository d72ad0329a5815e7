#include "engine/texture.h"

#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {
Renderer* gRenderer = nullptr;
// Render targets share the size limit of decoded pictures.
constexpr int MaxDimension = 8192;
}  // namespace

Texture2D* Texture2D::createWithImage(Image image, const std::string& name) {
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        log("TEXTURE: cannot create \"%s\" from an empty picture", name.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->image_ = std::move(image);
    texture->name_ = name;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createRenderTarget(int width, int height, const std::string& name) {
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension) {
        log("TEXTURE: bad render target size %dx%d for \"%s\"", width, height, name.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->name_ = name;
    texture->renderTarget_ = true;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (gRenderer) gRenderer->textureReleased(this);
}

void Texture2D::setRenderer(Renderer* renderer) { gRenderer = renderer; }

}  // namespace engine
