/*
 * Makes textures from decoded pixels, from a file to be decoded later, or as empty render targets,
 * and tells the one shared renderer when they need preparing or go away. A deferred texture knows
 * its size at once; its pixels arrive through setPendingImage(), called by a loader's result or by
 * the first getImage().
 */
#include "engine/texture.h"

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {
Renderer* gRenderer = nullptr;
// Render targets share the size limit of decoded pictures.
constexpr int MaxDimension = 8192;
}  // namespace

Texture2D* Texture2D::createWithImage(Image image, const std::string& name) {
    // Four bytes per pixel, so 2x3 needs 24. The casts come before the product so that it cannot
    // overflow int.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        logLevel(LogLevel::Error, "TEXTURE: cannot create \"%s\" from an empty picture", name.c_str());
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

Texture2D* Texture2D::createDeferred(int width, int height, const std::string& name,
                                     const std::string& fullPath) {
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension || fullPath.empty()) {
        log("TEXTURE: bad deferred size %dx%d for \"%s\"", width, height, name.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->name_ = name;
    texture->pendingPath_ = fullPath;
    texture->autorelease();
    return texture;
}

const Image& Texture2D::getImage() const {
    // Reads and decodes on the calling thread. A file that cannot be read passes on an empty
    // image, which ends the wait as a failure.
    if (isPending()) {
        std::vector<uint8_t> bytes;
        Image image;
        if (FileUtils::readFile(pendingPath_, bytes)) image = tryDecodeImage(bytes.data(), bytes.size());
        const_cast<Texture2D*>(this)->setPendingImage(std::move(image));
    }
    return image_;
}

void Texture2D::setPendingImage(Image image) {
    // A result that comes after the pixels were settled is dropped.
    if (!isPending()) return;
    pendingPath_.clear();
    if (image.empty()) {
        log("TEXTURE: cannot decode \"%s\"", name_.c_str());
    } else if (image.width != width_ || image.height != height_) {
        // The size was already given out at creation, so a picture that differs is discarded.
        log("TEXTURE: \"%s\" is %dx%d, not the %dx%d its header gave", name_.c_str(), image.width,
            image.height, width_, height_);
    } else {
        image_ = std::move(image);
    }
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
    // Lets the renderer forget this pointer before the object is gone.
    if (gRenderer) gRenderer->textureReleased(this);
}

void Texture2D::setRenderer(Renderer* renderer) { gRenderer = renderer; }

void Texture2D::prepareForDrawing() {
    // A pending texture qualifies although image_ is still empty; one whose decode failed does
    // not.
    if (gRenderer && !renderTarget_ && (isPending() || !image_.empty())) gRenderer->prepareTexture(this);
}

}  // namespace engine
