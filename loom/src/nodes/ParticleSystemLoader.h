#pragma once
// Turns a particle description file into a configuration and a texture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PlistReader.h"
#include "loom/base/RefPtr.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Texture2D.h"

namespace loom {

struct LoadedParticleDescription {
    ParticleConfig config;
    RefPtr<Texture2D> texture;  // null when the file names none that can be found or decoded
};

// Null, logged, when the file cannot be read or is not a particle description.
std::optional<LoadedParticleDescription> loadParticleDescription(const std::string& plistPath);

// Null with `error` set when a key has a value no emitter can run with.
std::optional<ParticleConfig> particleConfigFromDictionary(const PlistDictionary& dict, std::string* error);

// Base64 text to bytes; whitespace is skipped, anything else outside the alphabet fails.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);
// gzip or zlib streams inflated, refusing output beyond `limit` bytes; other data as it is.
std::optional<std::vector<std::uint8_t>> inflateIfCompressed(const std::vector<std::uint8_t>& data,
                                                             std::size_t limit);

}  // namespace loom
