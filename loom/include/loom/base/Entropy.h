#pragma once
// Seeds from the system's entropy, for a random source that must differ from start to start
// (the parental gate's question). getrandom is called through syscall, since the C libraries
// of older phones lack its wrapper though their kernels have it; /dev/urandom serves when the
// call is missing or refused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace loom {

// The two ways, apart, so that a test can take each one out.
struct EntropySources {
    // Fills `size` bytes; answers how many it filled, or -1 (errno says why).
    std::function<long(void* buffer, std::size_t size)> getrandom;
    std::string urandomPath = "/dev/urandom";

    static EntropySources system();
};

// 64 bits from the first source that gives them all; nothing when neither does.
std::optional<std::uint64_t> entropy64(const EntropySources& sources = EntropySources::system());

// Seeds the shared random source (Random.h) from entropy64; answers false, logged, and leaves
// the source as it was, when no entropy could be had.
bool seedRandomFromEntropy(const EntropySources& sources = EntropySources::system());

}  // namespace loom
