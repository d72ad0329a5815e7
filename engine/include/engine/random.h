// The random source: uniform 32-bit numbers, seedable for tests.
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
public:
    // Seeded from the system's entropy unless seed() is called.
    static RandomSource& shared();
    void seed(uint64_t value);
    uint32_t next32();
    // Uniform in [0, upperBound) without modulo bias; 0 when upperBound is 0.
    uint32_t uniform(uint32_t upperBound);

private:
    RandomSource();
    uint64_t state_[2];
};

}  // namespace engine
