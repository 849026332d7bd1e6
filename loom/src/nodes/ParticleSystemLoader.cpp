/*
 * Turns a property list describing a particle effect into a checked configuration and a texture.
 * loadParticleDescription() drives the steps: read the text, parse it to a dictionary, convert the
 * keys, then look for a picture. Failure in the first three is logged and gives null, while a
 * missing picture is logged and the configuration still returned. The texture comes from a named
 * file if one is found, otherwise from bytes embedded in the description, which pass through
 * base64, optional inflation and image decoding before they enter the texture cache.
 */
#include "ParticleSystemLoader.h"

#include <zlib.h>

#include <cmath>
#include <limits>

#include "loom/base/Log.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/Image.h"
#include "loom/platform/TextureCache.h"

namespace loom {

namespace {

// An embedded picture larger than the image decoder would ever accept is refused early.
constexpr std::size_t kMaxEmbeddedImageBytes = 64u * 1024u * 1024u;

// The exact comparison works because small whole numbers survive the trip through float unchanged.
// The default destination factor used by the caller is not 1, so a description without blend keys
// gets Alpha.
BlendMode blendFromGl(double source, double destination) {
    // GL_ONE as destination adds light, whatever the source factor; the rest blend over.
    (void)source;
    return destination == 1.0 ? BlendMode::Additive : BlendMode::Alpha;
}

// The slash is kept so a file name can be appended directly: "fx/fire.plist" gives "fx/", and a
// bare "fire.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Texture2D* textureFromFile(const std::string& name, const std::string& plistFullPath) {
    FileUtils& files = FileUtils::getInstance();
    // front() needs a name that is not empty, which loadParticleDescription() checks before
    // calling. A relative name is tried in the description's own folder first, so a picture beside
    // it wins over the same name looked up by itself.
    if (name.front() != '/') {
        const std::string beside = folderOf(plistFullPath) + name;
        if (!folderOf(plistFullPath).empty() && files.isFileExist(beside)) {
            return TextureCache::getInstance().addImage(beside);
        }
    }
    if (files.isFileExist(name)) {
        return TextureCache::getInstance().addImage(name);
    }
    return nullptr;
}

Texture2D* textureFromData(const std::string& base64, const std::string& key) {
    // A hit skips decoding and inflating altogether. The base64 text is not compared with what was
    // cached, so the key alone has to identify the picture.
    if (Texture2D* cached = TextureCache::getInstance().textureForKey(key)) {
        return cached;
    }
    std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(base64);
    if (!bytes) {
        log("ParticleSystem: textureImageData of \"%s\" is not base64", key.c_str());
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> picture = inflateIfCompressed(*bytes, kMaxEmbeddedImageBytes);
    if (!picture) {
        log("ParticleSystem: textureImageData of \"%s\" does not inflate", key.c_str());
        return nullptr;
    }
    Image image;
    if (!image.initWithImageData(*picture)) {
        log("ParticleSystem: textureImageData of \"%s\" is not a picture", key.c_str());
        return nullptr;
    }
    return TextureCache::getInstance().addImage(key, image);
}

}  // namespace

// Gathers six bits per character and emits a byte whenever eight are there. For "TW" the values 19
// and 22 give 1238 in 12 bits; dropping the low 4 leaves 77, the letter M. Empty text gives an
// empty vector, not a failure.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    bool padding = false;
    for (const char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '+') value = 62;
        else if (c == '/') value = 63;
        else if (c == '=') { padding = true; continue; }
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (value < 0 || padding) {
            return std::nullopt;  // a foreign character, or data after the padding
        }
        // Bits already written are pushed out at the top; that is harmless in an unsigned type, as
        // at most the low 12 bits are still wanted.
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xFF));
        }
    }
    // A last group of two characters leaves 4 bits over and one of three leaves 2, which are
    // dropped. Six left over means a single character, too few for a byte. The number of padding
    // signs is not checked, so unpadded text decodes too.
    if (bits >= 6) {
        return std::nullopt;  // a lone sixth of a byte cannot be valid
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> inflateIfCompressed(const std::vector<std::uint8_t>& data,
                                                             std::size_t limit) {
    // gzip is known by its two magic bytes. A zlib header has 8 in the low four bits and is, read
    // as a big-endian 16-bit number, a multiple of 31: 0x789C is 30876, or 31 * 996. PNG and JPEG
    // data starts with 0x89 and 0xFF, matches neither test and is returned unchanged.
    const bool gzip = data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
    const bool zlib = data.size() >= 2 && (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    if (!gzip && !zlib) {
        return data;
    }
    z_stream stream{};
    // 15 window bits, +32: tell gzip from zlib by the header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return std::nullopt;
    }
    // The first guess is four times the input, at least 4096 bytes and at most `limit`: 1000 bytes
    // in give 4096, 2000 give 8000.
    std::vector<std::uint8_t> out(std::min(limit, std::max<std::size_t>(data.size() * 4, 4096)));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    for (;;) {
        // Set afresh in each round, because the resize below may move the buffer; total_out is how
        // much of it is already filled.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            break;
        }
        // Z_BUF_ERROR means that no progress was possible, not that the data is bad. The checks
        // below tell whether room or input ran out.
        if (status != Z_OK && status != Z_BUF_ERROR) {
            break;
        }
        // Output room is tested first: with a full buffer, inflate may still hold data to write
        // even though all input was consumed. Growth doubles the buffer up to `limit`, and a
        // buffer full at that size ends in refusal.
        if (stream.avail_out == 0) {
            if (out.size() >= limit) {
                status = Z_MEM_ERROR;
                break;
            }
            out.resize(std::min(limit, out.size() * 2));
        } else if (stream.avail_in == 0) {
            status = Z_DATA_ERROR;  // the stream ended early
            break;
        }
    }
    const std::size_t produced = stream.total_out;
    // The loop is left by break alone, so the inflate state is freed on success and failure alike.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

std::optional<ParticleConfig> particleConfigFromDictionary(const PlistDictionary& dict, std::string* error) {
    const auto fail = [error](const std::string& why) -> std::optional<ParticleConfig> {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    // Tested separately because a key left out would otherwise read as 0, a valid count.
    if (!dict.contains("maxParticles")) {
        return fail("no maxParticles");
    }
    // Collects the verdict over all numbers read through `f`, so that one test at the end covers
    // them. A value that does not fit is replaced by 0 meanwhile, since casting a double beyond
    // the float range is undefined.
    bool finite = true;
    // The emitter keeps floats: a number past their range would turn infinite there.
    const auto f = [&dict, &finite](const char* key, double fallback = 0.0) {
        const double v = dict.number(key, fallback);
        const bool fits = std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
        finite = finite && fits;
        return fits ? static_cast<float>(v) : 0.0f;
    };
    ParticleConfig c;
    const float mode = f("emitterType");
    if (mode != 0.0f && mode != 1.0f) {
        return fail("emitterType " + std::to_string(mode) + " is neither 0 (gravity) nor 1 (radius)");
    }
    c.mode = mode == 0.0f ? EmitterMode::Gravity : EmitterMode::Radius;
    const float maxParticles = f("maxParticles");
    if (!(maxParticles >= 0.0f)) {
        return fail("maxParticles " + std::to_string(maxParticles) + " is negative");
    }
    // The large case is split off before the cast, because a float too big for unsigned makes the
    // cast undefined. Fractions are cut: 12.7 gives 12.
    c.maxParticles = maxParticles > static_cast<float>(ParticleConfig::kMaxParticles)
                         ? ParticleConfig::kMaxParticles + 1  // logged and limited by the system
                         : static_cast<unsigned>(maxParticles);
    c.duration = f("duration", ParticleConfig::kDurationInfinity);
    c.lifespan = f("particleLifespan");
    c.lifespanVariance = f("particleLifespanVariance");
    c.angle = f("angle");
    c.angleVariance = f("angleVariance");
    c.sourcePosition = Point(f("sourcePositionx"), f("sourcePositiony"));
    c.sourcePositionVariance = Point(f("sourcePositionVariancex"), f("sourcePositionVariancey"));
    c.startSize = f("startParticleSize");
    c.startSizeVariance = f("startParticleSizeVariance");
    c.finishSize = f("finishParticleSize", ParticleConfig::kSizeEqualToStart);
    c.finishSizeVariance = f("finishParticleSizeVariance");
    c.rotationStart = f("rotationStart");
    c.rotationStartVariance = f("rotationStartVariance");
    c.rotationEnd = f("rotationEnd");
    c.rotationEndVariance = f("rotationEndVariance");
    // A colour key left out is 0, as every other key left out.
    const auto color = [&f](const std::string& prefix) {
        // The joined key is a temporary that lives until the whole expression ends, so the pointer
        // stays valid during the call.
        return Color4F{f((prefix + "Red").c_str()), f((prefix + "Green").c_str()), f((prefix + "Blue").c_str()),
                       f((prefix + "Alpha").c_str())};
    };
    c.startColor = color("startColor");
    c.startColorVariance = color("startColorVariance");
    c.finishColor = color("finishColor");
    c.finishColorVariance = color("finishColorVariance");
    c.gravity = Point(f("gravityx"), f("gravityy"));
    c.speed = f("speed");
    c.speedVariance = f("speedVariance");
    c.radialAcceleration = f("radialAcceleration");
    // Two spellings are accepted and the shorter wins. The longer one is read first, as the
    // fallback argument, so a value out of range there fails the description even if the shorter
    // is present.
    c.radialAccelerationVariance = f("radialAccelVariance", f("radialAccelerationVariance"));
    c.tangentialAcceleration = f("tangentialAcceleration");
    c.tangentialAccelerationVariance = f("tangentialAccelVariance", f("tangentialAccelerationVariance"));
    c.maxRadius = f("maxRadius");
    c.maxRadiusVariance = f("maxRadiusVariance");
    c.minRadius = f("minRadius");
    c.minRadiusVariance = f("minRadiusVariance");
    c.rotatePerSecond = f("rotatePerSecond");
    c.rotatePerSecondVariance = f("rotatePerSecondVariance");
    c.blend = blendFromGl(f("blendFuncSource", 1.0), f("blendFuncDestination", 771.0));
    // Keys of both emitter modes have been read by now, so an unusable radius value also rejects a
    // gravity emitter.
    if (!finite) {
        return fail("a value is not a finite number within the emitter's range");
    }
    return c;
}

std::optional<LoadedParticleDescription> loadParticleDescription(const std::string& plistPath) {
    FileUtils& files = FileUtils::getInstance();
    const std::optional<std::string> text = files.getStringFromFile(plistPath);
    if (!text) {
        log("ParticleSystem: cannot read \"%s\"", plistPath.c_str());
        return std::nullopt;
    }
    std::string error;
    const std::optional<PlistDictionary> dict = parsePlistDictionary(*text, &error);
    if (!dict) {
        log("ParticleSystem: \"%s\" is not a property list: %s", plistPath.c_str(), error.c_str());
        return std::nullopt;
    }
    std::optional<ParticleConfig> config = particleConfigFromDictionary(*dict, &error);
    if (!config) {
        log("ParticleSystem: \"%s\" is not a particle description: %s", plistPath.c_str(), error.c_str());
        return std::nullopt;
    }
    LoadedParticleDescription loaded;
    loaded.config = *config;
    // The full path serves twice: it gives the folder in which to look for the picture, and it
    // keeps descriptions of the same name in different folders apart in the texture cache.
    const std::string fullPath = files.fullPathForFilename(plistPath);
    const std::string textureName = dict->string("textureFileName");
    if (!textureName.empty()) {
        loaded.texture = textureFromFile(textureName, fullPath);
    }
    const std::string embedded = dict->string("textureImageData");
    // Embedded data is the second choice, used if no file was named or the named one gave no
    // texture. The cache key has the form "particle-data:/fx/fire.plist#fire.png".
    if (!loaded.texture && !embedded.empty()) {
        loaded.texture = textureFromData(embedded, "particle-data:" + fullPath + "#" + textureName);
    }
    if (!loaded.texture) {
        log("ParticleSystem: \"%s\" has no usable texture (textureFileName \"%s\"); it draws nothing until given one",
            plistPath.c_str(), textureName.c_str());
    }
    return loaded;
}

}  // namespace loom
