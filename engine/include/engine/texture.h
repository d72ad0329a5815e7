// A texture: a decoded picture kept in memory (premultiplied RGBA8) that the
// renderer uploads on first use, or ahead of it when asked to prepare it.
// Render targets are textures that commands draw into. A deferred texture
// knows its size from the file's header and gets its pixels from an
// asynchronous decode, or decodes them itself the first time they are asked for.
#pragma once

#include <cstddef>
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
    // Autoreleased; the picture at `fullPath` is `width` x `height` pixels by its header.
    static Texture2D* createDeferred(int width, int height, const std::string& name,
                                     const std::string& fullPath);
    // Autoreleased render target of the given pixel size, cleared to transparent.
    static Texture2D* createRenderTarget(int width, int height, const std::string& name);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    const std::string& getName() const { return name_; }
    bool isRenderTarget() const { return renderTarget_; }
    // The pixels; empty for a render target, or when a deferred picture could
    // not be decoded. A deferred texture decodes its file here the first time.
    const Image& getImage() const;
    // Bytes of decoded pixels held in memory now (0 for a render target or a
    // deferred texture still waiting for its pixels); asks for no decode.
    std::size_t pixelBytes() const { return image_.pixels.size(); }
    // A deferred texture whose pixels have not come yet.
    bool isPending() const { return !pendingPath_.empty(); }
    // The file a pending texture decodes; empty once it has its pixels.
    const std::string& pendingFile() const { return pendingPath_; }
    // The pixels of a pending texture, decoded elsewhere; an empty picture (the
    // decode failed) or one of another size leaves it without pixels, and one
    // log line. Does nothing once the texture has its pixels.
    void setPendingImage(Image image);
    // A pending texture whose file could not be read stays without pixels (the caller logs why).
    void dropPending() { pendingPath_.clear(); }

    // The renderer's handle for its GPU copy (0: not uploaded yet).
    uint32_t rendererHandle = 0;
    uint32_t rendererAux = 0;  // e.g. the framebuffer of a render target

    // The renderer told when a texture goes away (the one the director draws with).
    static void setRenderer(Renderer* renderer);
    // Tells that renderer this texture will be drawn soon (see Renderer::prepareTexture).
    void prepareForDrawing();

private:
    Texture2D() = default;
    mutable Image image_;
    mutable std::string pendingPath_;  // a deferred texture's file until its pixels come
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    bool renderTarget_ = false;
};

}  // namespace engine
