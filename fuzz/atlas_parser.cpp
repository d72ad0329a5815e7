// Feeds arbitrary bytes to the property-list atlas parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"

namespace {
engine::Texture2D* page() {
    static engine::Texture2D* texture = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::Image image;
        image.width = 256;
        image.height = 256;
        image.pixels.assign(256u * 256u * 4u, 255);
        engine::Texture2D* t = engine::Texture2D::createWithImage(std::move(image), "fuzz.png");
        // This reference keeps the page for the whole run; the drain then drops what creation left
        // in the pool, for the count of 1 that each input is checked against.
        t->retain();
        engine::AutoreleasePool::current().drain();
        return t;
    }();
    return texture;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Texture2D* texture = page();
    auto& cache = engine::SpriteFrameCache::getInstance();
    // Built with its size, so zero bytes inside the input are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int added = cache.addSpriteFramesWithData(text, texture, "fuzz.plist");
    // Whatever was added must be whole: every frame readable and on the page.
    if (added > 0 && !cache.isSpriteFramesWithFileLoaded("fuzz.plist")) __builtin_trap();
    // The cache outlives the input, so its frames must go and the pool be drained before the
    // page's count can be back at 1. A higher count means that something still holds the page.
    cache.removeSpriteFrames();
    engine::AutoreleasePool::current().drain();
    if (texture->getReferenceCount() != 1) __builtin_trap();
    return 0;
}
