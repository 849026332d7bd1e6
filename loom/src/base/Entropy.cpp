/*
 * Gathers 64 bits of system entropy and seeds the shared random source with them. The getrandom
 * callback is tried first and the file path second; if both fail, the seed is left untouched and
 * the failure is logged.
 */
#include "loom/base/Entropy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "loom/base/Log.h"
#include "loom/base/Random.h"

namespace loom {

namespace {

// Every byte asked for, or false; interrupted calls are repeated.
template <class Read>
bool fillAll(std::uint8_t* out, std::size_t size, Read&& read) {
    std::size_t got = 0;
    while (got < size) {
        const long n = read(out + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the source has ended, for example a file shorter than the request; treating
        // it as failure also keeps the loop from spinning.
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// A device (or, in tests, a file); a FIFO put in its place must not hold the start for ever.
bool fromFile(const std::string& path, std::uint8_t* out, std::size_t size) {
    // O_NONBLOCK lets the open of a FIFO return without waiting for a writer; the type check below
    // then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISREG(info.st_mode))) {
        ::close(fd);
        return false;
    }
    const bool ok = fillAll(out, size, [fd](void* buffer, std::size_t n) { return static_cast<long>(::read(fd, buffer, n)); });
    ::close(fd);
    return ok;
}

}  // namespace

EntropySources EntropySources::system() {
    EntropySources sources;
#ifdef SYS_getrandom
    sources.getrandom = [](void* buffer, std::size_t size) {
        return static_cast<long>(::syscall(SYS_getrandom, buffer, size, 0));
    };
#endif
    return sources;
}

std::optional<std::uint64_t> entropy64(const EntropySources& sources) {
    std::uint8_t bytes[8] = {};
    // A getrandom that fails part way does no harm, since the file read starts again at the first
    // byte. An empty callback or path skips that source.
    const bool got = (sources.getrandom && fillAll(bytes, sizeof bytes, sources.getrandom)) ||
                     (!sources.urandomPath.empty() && fromFile(sources.urandomPath, bytes, sizeof bytes));
    if (!got) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    // Byte order does not matter here, as the bytes are only a seed.
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

bool seedRandomFromEntropy(const EntropySources& sources) {
    const std::optional<std::uint64_t> seed = entropy64(sources);
    if (!seed) {
        log("random: no entropy from getrandom or %s; the random source keeps its fixed seed",
            sources.urandomPath.c_str());
        return false;
    }
    seedRandom(*seed);
    return true;
}

}  // namespace loom
