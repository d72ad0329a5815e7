// A texture: a decoded picture kept in memory (premultiplied RGBA8) that the
// renderer uploads on first use. Render targets are textures that commands
// draw into.
#pragma once

#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/ref.h"

namespace engine {

class Renderer;

class Texture2D : public Ref {
public:
    // Autoreleased; null (and one log line) for an empty image.
    static Texture2D* createWithImage(Image image, const std::string& name);
    // Autoreleased render target of the given pixel size, cleared to transparent.
    static Texture2D* createRenderTarget(int width, int height, const std::string& name);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    const std::string& getName() const { return name_; }
    bool isRenderTarget() const { return renderTarget_; }
    // The pixels; empty for a render target.
    const Image& getImage() const { return image_; }

    // The renderer's handle for its GPU copy (0: not uploaded yet).
    uint32_t rendererHandle = 0;
    uint32_t rendererAux = 0;  // e.g. the framebuffer of a render target

    // The renderer told when a texture goes away (the one the director draws with).
    static void setRenderer(Renderer* renderer);

private:
    Texture2D() = default;
    Image image_;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    bool renderTarget_ = false;
};

}  // namespace engine
