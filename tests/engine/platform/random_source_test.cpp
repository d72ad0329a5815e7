/*
 * Checks that a seed fixes the shared generator's sequence and that bounded draws stay below their
 * bound; both tests seed first because the generator is state they share.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(RandomSource, SameSeedGivesTheSameSequence) {
    RandomSource& random = RandomSource::shared();
    auto draw = [&](uint64_t seed) {
        random.seed(seed);
        std::vector<uint32_t> values;
        for (int i = 0; i < 64; ++i) values.push_back(random.next32());
        return values;
    };
    const std::vector<uint32_t> first = draw(42);
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
}

TEST(RandomSource, UniformStaysInRangeAndReachesEveryValue) {
    RandomSource& random = RandomSource::shared();
    random.seed(7);
    for (uint32_t bound : {1u, 2u, 3u, 12u, 1000u, 0x80000001u}) {
        SCOPED_TRACE(bound);
        // Coverage is counted only for bounds under 64, where 2000 draws leave no value out; for
        // larger bounds the vector stays empty and only the range is checked.
        std::vector<int> seen(bound < 64 ? bound : 0, 0);
        for (int i = 0; i < 2000; ++i) {
            uint32_t value = random.uniform(bound);
            ASSERT_LT(value, bound);
            if (!seen.empty()) ++seen[value];
        }
        for (int count : seen) EXPECT_GT(count, 0);
    }
    EXPECT_EQ(random.uniform(0), 0u);
}

}  // namespace
}  // namespace engine
