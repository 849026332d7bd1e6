#pragma once
// The platform's uniform 32-bit random source, seedable so runs repeat.

#include <cstdint>

namespace loom {

// xoshiro128** seeded through splitmix64: small, fast and uniform over all 32 bits.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x6d656e646f7261ULL) { seed64(seed); }

    void seed64(std::uint64_t seed);
    std::uint32_t next32();
    // Uniform in [0, bound) without modulo bias; bound 0 answers 0.
    std::uint32_t uniform(std::uint32_t bound);

private:
    std::uint32_t m_state[4] = {};
};

// The process-wide source (what the game calls for praise sounds and the gate's question).
Random& sharedRandom();
std::uint32_t random32();
void seedRandom(std::uint64_t seed);

}  // namespace loom
