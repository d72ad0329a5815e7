/*
 * Follows a picture from its file into the shared texture cache by three routes: decoded at once,
 * decoded on a loader thread, or deferred, where the size is known first and the pixels come when
 * needed. The background tests depend on an order of calls: addImageAsync queues the work,
 * waitForQueuedLoads lets the decoding finish, and only FrameThread::runPending delivers textures
 * and callbacks, on the thread that calls it. A file name is the key, so requests for one name
 * share one texture, whichever route they take. Failures end in a null result and a log line.
 */
#include "engine/texture_cache.h"

#include <algorithm>
#include <map>
#include <thread>

#include "asset_test_support.h"
#include "engine/renderer.h"

namespace engine {
namespace {

using testing::AssetTest;
using testing::LogCapture;

class TextureCacheTest : public AssetTest {
protected:
    TextureCache& cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, LoadsOnceAndKeepsTheTextureAcrossFrames) {
    // The counter belongs to a singleton and may already be above zero, so the test compares
    // against this starting value.
    const std::size_t decodes = cache.frameThreadDecodes();
    Texture2D* texture = cache.addImage("atlas/tiny.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    EXPECT_EQ(cache.addImage("atlas/tiny.png"), texture);
    EXPECT_EQ(cache.frameThreadDecodes(), decodes + 1)
        << "one decode on the frame thread, none for the cached";
    EXPECT_EQ(cache.getTextureForKey("atlas/tiny.png"), texture);
    AutoreleasePool::current().drain();
    EXPECT_EQ(texture->getReferenceCount(), 1u);  // the cache's own

    // Unused textures go; one someone else holds stays.
    Texture2D* jpeg = cache.addImage("photo.jpg");
    ASSERT_NE(jpeg, nullptr);
    AutoreleasePool::current().drain();
    // Now two references exist, the cache's and this one. The other texture is down to the cache's
    // alone, and that difference decides what removeUnusedTextures drops.
    RefPtr<Texture2D> held(jpeg);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("atlas/tiny.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("photo.jpg"), jpeg);
    // Removal by key does not ask who else holds the texture: the cache gives up its reference,
    // the count falls from 2 to 1, and the held object lives on.
    cache.removeTextureForKey("photo.jpg");
    EXPECT_EQ(cache.getTextureForKey("photo.jpg"), nullptr);
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFileGivesNullAndOneLine) {
    struct Case {
        const char* file;
        const char* line;
    };
    for (const Case& c : {Case{"b2.png", "TEXTURE: cannot find \"b2.png\""},
                          Case{"truncated.png", "TEXTURE: cannot decode \"truncated.png\""},
                          Case{"not_a_picture.png", "TEXTURE: cannot decode \"not_a_picture.png\""}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EXPECT_EQ(cache.addImage(c.file), nullptr);
        // A failure leaves no entry under the name.
        EXPECT_EQ(cache.getTextureForKey(c.file), nullptr);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
    }
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheFrameThreadAfterTheDecode) {
    const std::thread::id frameThread = std::this_thread::get_id();
    std::vector<Texture2D*> results;
    std::vector<std::thread::id> threads;
    // Records the thread along with the result, so the test can prove that callbacks run on the
    // frame thread and not on a loader.
    auto done = [&](Texture2D* texture) {
        results.push_back(texture);
        threads.push_back(std::this_thread::get_id());
    };
    cache.addImageAsync("atlas/tiny.png", done);
    // A second request while the first is loading shares it.
    cache.addImageAsync("atlas/tiny.png", done);
    EXPECT_TRUE(results.empty()) << "never completes inline";
    // Taken after both requests, so the check further down covers the whole of the waiting and
    // completing.
    const std::size_t decodes = cache.frameThreadDecodes();
    cache.waitForQueuedLoads();
    EXPECT_TRUE(results.empty()) << "waits for the frame thread";
    // The return value counts tasks, not callbacks: the two requests share one task, which then
    // calls back twice.
    EXPECT_EQ(FrameThread::runPending(), 1) << "one load, one completion task";
    ASSERT_EQ(results.size(), 2u);
    ASSERT_NE(results[0], nullptr);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0]->getPixelsHigh(), 8);
    EXPECT_EQ(threads, (std::vector<std::thread::id>{frameThread, frameThread}));
    EXPECT_EQ(cache.getTextureForKey("atlas/tiny.png"), results[0]);
    EXPECT_EQ(cache.frameThreadDecodes(), decodes) << "decoded on a loader";

    // Already cached: still completes on a later tick, with the same texture.
    cache.addImageAsync("atlas/tiny.png", done);
    EXPECT_EQ(results.size(), 2u);
    FrameThread::runPending();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2], results[0]);
}

TEST_F(TextureCacheTest, AFinishedBackgroundLoadIsHandedToTheRendererToPrepare) {
    // Records names in the order in which textures are handed over; the drawing methods do
    // nothing.
    struct PreparingRenderer final : Renderer {
        void beginFrame(Size) override {}
        void submit(DrawCommand&&) override {}
        void endFrame() override {}
        void prepareTexture(Texture2D* texture) override { prepared.push_back(texture->getName()); }
        std::vector<std::string> prepared;
    } renderer;
    // The renderer is a local object behind a static pointer, so the pointer is set back to null
    // before the test ends.
    Texture2D::setRenderer(&renderer);
    cache.addImage("photo.jpg");
    // A null callback is accepted: the load still runs and its texture still reaches the renderer.
    cache.addImageAsync("atlas/tiny.png", nullptr);
    cache.addImageAsync("truncated.png", nullptr);
    cache.waitForQueuedLoads();
    EXPECT_TRUE(renderer.prepared.empty()) << "only on the frame thread, with the texture";
    {
        LogCapture log;
        FrameThread::runPending();
    }
    Texture2D::setRenderer(nullptr);
    EXPECT_EQ(renderer.prepared, std::vector<std::string>{"atlas/tiny.png"})
        << "not the one loaded in the frame, nor the one that failed";

    // A renderer made while deferred textures decode is handed those, and only those.
    renderer.prepared.clear();
    Texture2D::setRenderer(&renderer);
    EXPECT_NE(cache.addImageDeferred("indexed.png"), nullptr);
    EXPECT_NE(cache.addImageDeferred("atlas/plain.png"), nullptr);
    cache.addImageAsync("atlas/plain.png", nullptr);
    // Only atlas/plain.png has a load under way; indexed.png is deferred with nothing queued, so
    // it is left out. The call has to come before runPending, because it hands over the texture
    // while its pixels are still missing, and runPending hands it over again once they are there.
    cache.prepareLoadsInFlight();
    cache.waitForQueuedLoads();
    FrameThread::runPending();
    Texture2D::setRenderer(nullptr);
    EXPECT_EQ(renderer.prepared, (std::vector<std::string>{"atlas/plain.png", "atlas/plain.png"}))
        << "once for its storage, once more when its pixels came";
}

TEST_F(TextureCacheTest, FailedAsyncLoadCallsBackWithNull) {
    for (const char* file : {"truncated.png", "b2.png"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        int calls = 0;
        // A non-null marker that is never dereferenced. Starting from null would hide a callback
        // that did not pass null itself.
        Texture2D* result = reinterpret_cast<Texture2D*>(1);
        cache.addImageAsync(file, [&](Texture2D* texture) {
            ++calls;
            result = texture;
        });
        cache.waitForQueuedLoads();
        // A failure waits for the frame thread just as a success does.
        EXPECT_EQ(calls, 0);
        FrameThread::runPending();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(cache.getTextureForKey(file), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(TextureCacheTest, ADeferredTextureIsMeasuredNowAndDecodedWhenFirstNeeded) {
    Texture2D* texture = cache.addImageDeferred("atlas/tiny.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPending());
    EXPECT_EQ(texture->getPixelsWide(), 8);
    // The plain request finds the pending entry under the same name and returns it instead of
    // making a second texture.
    EXPECT_EQ(cache.addImage("atlas/tiny.png"), texture) << "one texture per name, pending or not";
    // Decoded apart from the cache, to give the pixels an independent reference.
    const Image expected = loadImageFile(testing::FixturesDir + "atlas/tiny.png");
    // Asking for the image is what triggers the decode, so the pending check has to come after
    // this line.
    EXPECT_EQ(texture->getImage().pixels, expected.pixels);
    EXPECT_FALSE(texture->isPending());

    // A JPEG is measured from its frame header too.
    Texture2D* jpeg = cache.addImageDeferred("photo.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_TRUE(jpeg->isPending());
    EXPECT_EQ(jpeg->getContentSize(), Size(8, 8));
}

TEST_F(TextureCacheTest, CountsItsTexturesAndOnlyThePixelsDecodedInMemory) {
    // Both totals are read first, since the cache is shared and the checks below are about
    // differences.
    const std::size_t count = cache.textureCount(), bytes = cache.textureBytes();
    ASSERT_NE(cache.addImageDeferred("atlas/tiny.png"), nullptr);
    EXPECT_EQ(cache.textureCount(), count + 1);
    EXPECT_EQ(cache.textureBytes(), bytes)
        << "a pending texture holds no pixels yet, and is not decoded by asking";
    EXPECT_TRUE(cache.getTextureForKey("atlas/tiny.png")->isPending());
    ASSERT_NE(cache.addImage("photo.jpg"), nullptr);
    // Forces the decode of the pending texture, so that its pixels now count as well.
    cache.getTextureForKey("atlas/tiny.png")->getImage();
    EXPECT_EQ(cache.textureCount(), count + 2);
    // Both pictures are 8 x 8 at four bytes a pixel: 2 * 8 * 8 * 4 = 512 bytes more.
    EXPECT_EQ(cache.textureBytes(), bytes + 2 * 8 * 8 * 4);
    const std::vector<std::string> names = cache.textureNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "photo.jpg"), names.end());
    cache.removeTextureForKey("photo.jpg");
    cache.removeTextureForKey("atlas/tiny.png");
    // Removing an entry takes its pixels out of the total too, so both figures return to where
    // they began.
    EXPECT_EQ(cache.textureCount(), count);
    EXPECT_EQ(cache.textureBytes(), bytes);
}

TEST_F(TextureCacheTest, AnAsyncLoadGivesAPendingTextureItsPixelsInPlace) {
    Texture2D* pending = cache.addImageDeferred("atlas/tiny.png");
    ASSERT_NE(pending, nullptr);
    std::vector<Texture2D*> results;
    cache.addImageAsync("atlas/tiny.png", [&](Texture2D* t) { results.push_back(t); });
    cache.addImageAsync("atlas/tiny.png", [&](Texture2D* t) { results.push_back(t); });
    cache.waitForQueuedLoads();
    EXPECT_TRUE(pending->isPending()) << "the pixels wait for the frame thread";
    EXPECT_EQ(FrameThread::runPending(), 1) << "one decode for both requests";
    // The pixels go into the existing object, so whoever already holds the pending texture keeps a
    // valid pointer and has nothing to swap.
    EXPECT_EQ(results, (std::vector<Texture2D*>{pending, pending}));
    EXPECT_FALSE(pending->isPending());
    EXPECT_EQ(pending->getImage().width, 8);
}

TEST_F(TextureCacheTest, ABrokenDeferredPictureFailsWhenItsPixelsAreNeededWithOneLine) {
    {
        // Its header is fine; the data is not.
        Texture2D* texture = cache.addImageDeferred("truncated.png");
        ASSERT_NE(texture, nullptr);
        LogCapture log;
        EXPECT_TRUE(texture->getImage().empty());
        // The second request is deliberate: the failure is remembered, so the image stays empty
        // and no second line is logged.
        EXPECT_TRUE(texture->getImage().empty());
        EXPECT_EQ(log.lines, std::vector<std::string>{"TEXTURE: cannot decode \"truncated.png\""});
    }
    {
        Texture2D* texture = cache.addImageDeferred("truncated.jpg");
        ASSERT_NE(texture, nullptr);
        LogCapture log;
        // Starts as the real texture, so a null afterwards can only have come from the callback.
        Texture2D* result = texture;
        cache.addImageAsync("truncated.jpg", [&](Texture2D* t) { result = t; });
        cache.waitForQueuedLoads();
        FrameThread::runPending();
        EXPECT_EQ(result, nullptr) << "a failed load to those waiting";
        // Those waiting got null, yet the texture made earlier is still there with an empty image.
        // Asking it for pixels adds no line to the one the failed load logged.
        EXPECT_TRUE(texture->getImage().empty());
        EXPECT_EQ(log.lines, std::vector<std::string>{"TEXTURE: cannot decode \"truncated.jpg\""});
    }
    // No header to read: loaded at once, and refused as addImage refuses it.
    LogCapture log;
    EXPECT_EQ(cache.addImageDeferred("not_a_picture.png"), nullptr);
    EXPECT_EQ(cache.addImageDeferred("huge.png"), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

// Six files are each requested twice before anything completes. Four are good, one cannot be
// decoded and one does not exist, and a failure must not disturb the others.
TEST_F(TextureCacheTest, ManyLoadsAtOnceEachCompleteOnce) {
    const std::vector<std::string> files = {"atlas/tiny.png", "atlas/plain.png", "photo.jpg",
                                            "indexed.png",    "truncated.png",   "missing.png"};
    std::map<std::string, int> calls;
    std::map<std::string, Texture2D*> results;
    for (int round = 0; round < 2; ++round)
        for (const std::string& file : files)
            cache.addImageAsync(file, [&calls, &results, file](Texture2D* t) {
                // No lock is needed around the maps, because callbacks run inside runPending on
                // this thread.
                ++calls[file];
                results[file] = t;
            });
    LogCapture log;
    cache.waitForQueuedLoads();
    FrameThread::runPending();
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(calls[file], 2);
        const bool bad = file == "truncated.png" || file == "missing.png";
        EXPECT_EQ(results[file] == nullptr, bad);
        // The callback and the cache must agree: the same texture for a good file, null in both
        // for a bad one.
        EXPECT_EQ(cache.getTextureForKey(file), results[file]);
    }
}

}  // namespace
}  // namespace engine
