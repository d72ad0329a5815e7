// Textures by file name, loaded once. Asynchronous loads decode on loader
// threads and complete on the frame thread (through FrameThread) after the load;
// the texture of a finished one is handed to the renderer to prepare for drawing.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // Loads (or finds) the texture for `filename`; null and one log line when
    // the file is missing or cannot be decoded. The cache retains it.
    Texture2D* addImage(const std::string& filename);
    // As addImage, but a PNG or JPEG is only measured from its header now: its
    // pixels come from a later addImageAsync of the same name, or are decoded
    // when first needed (drawing). Sprite-frame atlases load their textures so.
    Texture2D* addImageDeferred(const std::string& filename);
    // As addImage, off the frame thread (several decode at once, so loads
    // finish in any order); a deferred texture gets its pixels this way. `done` runs on the frame thread with
    // the texture (null on failure). A texture already cached completes on the next tick.
    void addImageAsync(const std::string& filename, std::function<void(Texture2D*)> done);
    // Asynchronous loads asked for and not yet handed back (one per file).
    std::size_t loadsInFlight() const;
    // Starts the loader threads now rather than at the first load. A thread
    // made while another thread loads a shared library (a graphics driver
    // takes tens of milliseconds) waits for it: a program starts them first.
    void startLoaders() { impl(); }
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeTextureForKey(const std::string& filename);
    // Drops textures that only the cache holds.
    void removeUnusedTextures();
    // How many cached textures nothing but the cache holds (what removeUnusedTextures would free).
    std::size_t unusedTextureCount() const;
    // How many textures the cache holds, and the bytes of their decoded pixels in memory.
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t textureBytes() const;
    // The names of the cached textures, in name order (for reports of what a cache holds).
    std::vector<std::string> textureNames() const;
    void removeAllTextures();
    // Blocks until queued asynchronous decodes have finished (their completions still wait for a tick).
    void waitForQueuedLoads();
    // How many pictures addImage has decoded on the frame thread so far, each
    // one a frame that waited for it; scenes that load ahead keep it still.
    std::size_t frameThreadDecodes() const { return frameThreadDecodes_; }
    // Hands the renderer every deferred texture whose pixels are being decoded
    // now, to prepare for drawing: a renderer made after the loads began can
    // get their GPU storage ready before they come.
    void prepareLoadsInFlight();

    ~TextureCache();

private:
    TextureCache() = default;
    struct Impl;
    Impl* impl();
    // Frame thread: the loader's picture for `key` (empty when it failed) becomes a texture.
    void finishLoad(const std::string& key, Image image, bool readable);
    Impl* impl_ = nullptr;
    std::map<std::string, Texture2D*> textures_;  // retained; key: the name as asked
    std::size_t frameThreadDecodes_ = 0;
};

}  // namespace engine
