/*
 * Generates pseudo-random numbers from four 32-bit state words, with one shared source behind the
 * free functions. The same seed gives the same sequence.
 */
#include "loom/base/Random.h"

namespace loom {

namespace {

// Advances x through the reference, so successive calls give different values.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must lie between 1 and 31, since a shift by 32 is undefined.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::seed64(std::uint64_t seed) {
    std::uint64_t x = seed;
    // The mixing maps distinct inputs to distinct outputs, so a and b cannot both be zero; an
    // all-zero state would yield zeros for ever.
    const std::uint64_t a = splitmix64(x);
    const std::uint64_t b = splitmix64(x);
    m_state[0] = static_cast<std::uint32_t>(a);
    m_state[1] = static_cast<std::uint32_t>(a >> 32);
    m_state[2] = static_cast<std::uint32_t>(b);
    m_state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::next32() {
    const std::uint32_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 11);
    return result;
}

std::uint32_t Random::uniform(std::uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Reject the low values that would make some results more likely.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    // For bound 10 the threshold is 2^32 mod 10 = 6. Dropping 0 to 5 leaves 4294967290 values, an
    // exact multiple of 10.
    for (;;) {
        const std::uint32_t r = next32();
        if (r >= threshold) {
            return r % bound;
        }
    }
}

Random& sharedRandom() {
    static Random source;
    return source;
}

std::uint32_t random32() { return sharedRandom().next32(); }

void seedRandom(std::uint64_t seed) { sharedRandom().seed64(seed); }

}  // namespace loom
