/*
 * Produces pseudo-random 32-bit numbers from two 64-bit words of state. The shared source is
 * created on first use and seeded from the system's random device; seeding it with a fixed value
 * makes the sequence repeatable.
 */
#include "engine/random.h"

#include <random>

namespace engine {

namespace {
// Advances x through the reference, so the two calls in seed yield different words from one value.
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

RandomSource& RandomSource::shared() {
    static RandomSource source;
    return source;
}

RandomSource::RandomSource() {
    std::random_device device;
    seed((uint64_t(device()) << 32) ^ device());
}

void RandomSource::seed(uint64_t value) {
    state_[0] = splitmix(value);
    state_[1] = splitmix(value);
}

// xoroshiro128+; the high 32 bits are the well-mixed ones.
uint32_t RandomSource::next32() {
    uint64_t s0 = state_[0];
    uint64_t s1 = state_[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    return uint32_t(result >> 32);
}

uint32_t RandomSource::uniform(uint32_t upperBound) {
    if (upperBound < 2) return 0;
    // Reject the low values that would make some results more likely.
    uint32_t threshold = -upperBound % upperBound;
    for (;;) {
        uint32_t r = next32();
        // For a bound of 10 the threshold is 6, which leaves 4,294,967,290 accepted values, a
        // multiple of 10, so each remainder is equally likely.
        if (r >= threshold) return r % upperBound;
    }
}

}  // namespace engine
