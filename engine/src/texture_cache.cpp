#include "engine/texture_cache.h"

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

// The loader thread sees only its job queue (file paths in, decoded pictures
// out through FrameThread). Textures, the cache and the waiting callbacks are
// touched on the frame thread alone.
struct TextureCache::Impl {
    struct Job {
        std::string key;
        std::string fullPath;
    };

    std::mutex mutex;
    std::condition_variable wake;  // the loader: a job arrived or stop
    std::condition_variable idle;  // waitForQueuedLoads: the queue drained
    std::deque<Job> jobs;
    bool busy = false;
    bool stop = false;
    std::thread thread;

    // Frame thread only: callbacks waiting for a load in flight, by key.
    std::map<std::string, std::vector<std::function<void(Texture2D*)>>> waiting;

    void start(TextureCache* cache) {
        thread = std::thread([this, cache] { run(cache); });
    }

    void run(TextureCache* cache) {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stop || !jobs.empty(); });
                if (stop) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                busy = true;
            }
            bool readable = false;
            Image image = readAndDecode(job, readable);
            // Posted before the loader reports idle, so waitForQueuedLoads sees it queued.
            FrameThread::post([cache, key = std::move(job.key), image = std::move(image),
                               readable]() mutable { cache->finishLoad(key, std::move(image), readable); });
            {
                std::lock_guard<std::mutex> lock(mutex);
                busy = false;
                if (jobs.empty()) idle.notify_all();
            }
        }
    }

    static Image readAndDecode(const Job& job, bool& readable) {
        std::vector<uint8_t> bytes;
        readable = FileUtils::readFile(job.fullPath, bytes);
        return readable ? tryDecodeImage(bytes.data(), bytes.size()) : Image();
    }

    void shutdown() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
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
        log("TEXTURE: cannot find \"%s\"", filename.c_str());
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!FileUtils::readFile(fullPath, bytes)) {
        log("TEXTURE: cannot read \"%s\"", filename.c_str());
        return nullptr;
    }
    Image image = decodeImage(bytes.data(), bytes.size(), filename);
    if (image.empty()) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(std::move(image), filename);
    if (!texture) return nullptr;
    texture->retain();
    textures_[filename] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& filename, std::function<void(Texture2D*)> done) {
    if (Texture2D* cached = getTextureForKey(filename)) {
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
        log("TEXTURE: cannot find \"%s\"", filename.c_str());
        FrameThread::post([done = std::move(done)] {
            if (done) done(nullptr);
        });
        return;
    }
    loader->waiting[filename].push_back(std::move(done));
    {
        std::lock_guard<std::mutex> lock(loader->mutex);
        loader->jobs.push_back({filename, fullPath});
    }
    loader->wake.notify_one();
}

void TextureCache::finishLoad(const std::string& key, Image image, bool readable) {
    Texture2D* texture = getTextureForKey(key);
    if (!texture) {
        if (!readable)
            log("TEXTURE: cannot read \"%s\"", key.c_str());
        else if (image.empty())
            log("TEXTURE: cannot decode \"%s\"", key.c_str());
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
    // Held for the callbacks, which may drop it from the cache.
    RefPtr<Texture2D> keep(texture);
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

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    textures.swap(textures_);
    for (auto& [key, texture] : textures) texture->release();
}

void TextureCache::waitForQueuedLoads() {
    if (!impl_) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->jobs.empty() && !impl_->busy; });
}

}  // namespace engine
