#include "Common/Autoreleased.h"

#include <gtest/gtest.h>

#include "engine/ref.h"

namespace {

// A layer-like object whose init takes or refuses as the test says.
class Screen : public engine::Ref {
public:
    static Screen* create(bool takes) { return autoreleasedAfterInit(new Screen(takes)); }
    bool init() { return takes_; }

private:
    explicit Screen(bool takes) : takes_(takes) {}
    bool takes_;
};

// A screen that init accepts lives until the pool drains; one it refuses is
// gone at once, and the factory hands out nothing.
TEST(Autoreleased, AcceptedLivesUntilTheDrainRefusedIsFreedAtOnce) {
    engine::AutoreleasePool& pool = engine::AutoreleasePool::current();
    pool.drain();
    const std::size_t before = engine::Ref::liveObjectCount();

    Screen* refused = Screen::create(false);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
    EXPECT_EQ(pool.size(), 0u);

    Screen* accepted = Screen::create(true);
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->getReferenceCount(), 1u);
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before + 1);
    pool.drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

}  // namespace
