#include "engine/texture_cache.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/file_utils.h"
#include "engine/frame_thread.h"
#include "engine/log.h"

namespace engine {

// The loader threads see only their job queue (file paths in, decoded
// pictures out through FrameThread). Textures, the cache and the waiting
// callbacks are touched on the frame thread alone. Several pictures decode at
// once, so completions arrive in the order the decodes finish.
struct TextureCache::Impl {
    struct Job {
        std::string key;
        std::string fullPath;
    };

    std::mutex mutex;
    std::condition_variable wake;  // the loaders: a job arrived or stop
    std::condition_variable idle;  // waitForQueuedLoads: the queue drained
    std::deque<Job> jobs;
    int busy = 0;  // loaders decoding now
    bool stop = false;
    std::vector<std::thread> threads;

    // Frame thread only: callbacks waiting for a load in flight, by key.
    std::map<std::string, std::vector<std::function<void(Texture2D*)>>> waiting;

    // One loader per spare core, up to four: a big atlas does not hold up the
    // small ones behind it. The cores are those the process may run on.
    static int loaderCount() {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                              ? CPU_COUNT(&allowed)
                              : int(std::thread::hardware_concurrency());
        return std::clamp(cores - 1, 1, 4);
    }

    void start(TextureCache* cache) {
        for (int i = loaderCount(); i > 0; --i) threads.emplace_back([this, cache] { run(cache); });
    }

    void run(TextureCache* cache) {
        FrameThread::yieldToIt();
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stop || !jobs.empty(); });
                if (stop) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                ++busy;
            }
            bool readable = false;
            Image image = readAndDecode(job, readable);
            // Posted before the loader reports idle, so waitForQueuedLoads sees it queued.
            FrameThread::post([cache, key = std::move(job.key), image = std::move(image),
                               readable]() mutable { cache->finishLoad(key, std::move(image), readable); });
            {
                std::lock_guard<std::mutex> lock(mutex);
                --busy;
                if (jobs.empty() && busy == 0) idle.notify_all();
            }
        }
    }

    static Image readAndDecode(const Job& job, bool& readable) {
        std::vector<uint8_t> bytes;
        readable = FileUtils::readFile(job.fullPath, bytes);
        return readable ? tryDecodeImage(bytes.data(), bytes.size()) : Image();
    }

    void enqueue(const std::string& key, const std::string& fullPath) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back({key, fullPath});
        }
        wake.notify_one();
    }

    void shutdown() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads)
            if (thread.joinable()) thread.join();
    }
};

namespace {

// A texture nobody but the cache holds.
bool onlyCached(const Texture2D& texture) { return texture.getReferenceCount() == 1; }

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::Impl* TextureCache::impl() {
    if (!impl_) {
        impl_ = new Impl();
        impl_->start(this);
    }
    return impl_;
}

TextureCache::~TextureCache() {
    if (impl_) {
        impl_->shutdown();
        delete impl_;
        impl_ = nullptr;
    }
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (Texture2D* cached = getTextureForKey(filename)) return cached;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(filename);
    if (fullPath.empty()) {
        logLevel(LogLevel::Error, "TEXTURE: cannot find \"%s\"", filename.c_str());
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!FileUtils::readFile(fullPath, bytes)) {
        logLevel(LogLevel::Error, "TEXTURE: cannot read \"%s\"", filename.c_str());
        return nullptr;
    }
    ++frameThreadDecodes_;
    Image image = decodeImage(bytes.data(), bytes.size(), filename);
    if (image.empty()) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(std::move(image), filename);
    if (!texture) return nullptr;
    texture->retain();
    textures_[filename] = texture;
    return texture;
}

Texture2D* TextureCache::addImageDeferred(const std::string& filename) {
    if (Texture2D* cached = getTextureForKey(filename)) return cached;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(filename);
    int width = 0, height = 0;
    // A file whose size cannot be told from its head is loaded now, and says why it fails.
    if (fullPath.empty() || !readImageFileSize(fullPath, width, height)) return addImage(filename);
    Texture2D* texture = Texture2D::createDeferred(width, height, filename, fullPath);
    if (!texture) return nullptr;
    texture->retain();
    textures_[filename] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& filename, std::function<void(Texture2D*)> done) {
    Texture2D* cached = getTextureForKey(filename);
    if (cached && cached->isPending()) {
        // Deferred: its pixels are decoded on a loader like any other load.
        Impl* loader = impl();
        std::vector<std::function<void(Texture2D*)>>& callbacks = loader->waiting[filename];
        callbacks.push_back(std::move(done));
        if (callbacks.size() == 1) loader->enqueue(filename, cached->pendingFile());
        return;
    }
    if (cached) {
        // Completes on the next tick like a real load; the texture is kept alive until then.
        FrameThread::post([texture = RefPtr<Texture2D>(cached), done = std::move(done)] {
            if (done) done(texture.get());
        });
        return;
    }
    Impl* loader = impl();
    auto inFlight = loader->waiting.find(filename);
    if (inFlight != loader->waiting.end()) {
        inFlight->second.push_back(std::move(done));
        return;
    }
    // Paths are resolved here so that the loader never reads the search paths.
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(filename);
    if (fullPath.empty()) {
        logLevel(LogLevel::Error, "TEXTURE: cannot find \"%s\"", filename.c_str());
        FrameThread::post([done = std::move(done)] {
            if (done) done(nullptr);
        });
        return;
    }
    loader->waiting[filename].push_back(std::move(done));
    loader->enqueue(filename, fullPath);
}

void TextureCache::finishLoad(const std::string& key, Image image, bool readable) {
    Texture2D* texture = getTextureForKey(key);
    if (texture && texture->isPending()) {
        // A deferred texture takes the pixels (or, failing them, logs why and stays without).
        if (readable) {
            texture->setPendingImage(std::move(image));
        } else {
            log("TEXTURE: cannot read \"%s\"", key.c_str());
            texture->dropPending();
        }
    } else if (!texture) {
        if (!readable)
            logLevel(LogLevel::Error, "TEXTURE: cannot read \"%s\"", key.c_str());
        else if (image.empty())
            logLevel(LogLevel::Error, "TEXTURE: cannot decode \"%s\"", key.c_str());
    }
    // A synchronous load of the same file may have finished first; keep that one.
    if (!texture && !image.empty()) {
        texture = Texture2D::createWithImage(std::move(image), key);
        if (texture) {
            texture->retain();
            textures_[key] = texture;
        }
    }
    std::vector<std::function<void(Texture2D*)>> callbacks;
    if (impl_) {
        auto it = impl_->waiting.find(key);
        if (it != impl_->waiting.end()) {
            callbacks = std::move(it->second);
            impl_->waiting.erase(it);
        }
    }
    // A texture that could not get its pixels is a failed load to those waiting.
    if (texture && !texture->isRenderTarget() && texture->getImage().empty()) texture = nullptr;
    // Held for the callbacks, which may drop it from the cache.
    RefPtr<Texture2D> keep(texture);
    // A picture loaded in the background is about to be drawn.
    if (texture) texture->prepareForDrawing();
    for (auto& callback : callbacks) {
        if (callback) callback(texture);
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    auto it = textures_.find(filename);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    auto it = textures_.find(filename);
    if (it == textures_.end()) return;
    Texture2D* texture = it->second;
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (onlyCached(*it->second)) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t TextureCache::unusedTextureCount() const {
    return std::size_t(std::count_if(textures_.begin(), textures_.end(),
                                     [](const auto& entry) { return onlyCached(*entry.second); }));
}

std::size_t TextureCache::textureBytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : textures_) bytes += entry.second->pixelBytes();
    return bytes;
}

std::vector<std::string> TextureCache::textureNames() const {
    std::vector<std::string> names;
    names.reserve(textures_.size());
    for (const auto& entry : textures_) names.push_back(entry.first);
    return names;
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    textures.swap(textures_);
    for (auto& [key, texture] : textures) texture->release();
}

void TextureCache::prepareLoadsInFlight() {
    if (!impl_) return;
    for (const auto& [key, callbacks] : impl_->waiting) {
        Texture2D* texture = getTextureForKey(key);
        if (texture && texture->isPending()) texture->prepareForDrawing();
    }
}

std::size_t TextureCache::loadsInFlight() const { return impl_ ? impl_->waiting.size() : 0; }

void TextureCache::waitForQueuedLoads() {
    if (!impl_) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->jobs.empty() && impl_->busy == 0; });
}

}  // namespace engine
