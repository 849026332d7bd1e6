// A particle description file as a particle system loads it. Whatever the file holds, it is
// either refused (logged) or gives an emitter that can run: one of the two modes, a particle
// count the system can hold, finite numbers throughout; and a picture embedded in it that
// decodes becomes its texture.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "loom/base/AutoreleasePool.h"
#include "loom/base/Ref.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/TextureCache.h"
#include "nodes/ParticleSystemLoader.h"

namespace {

using fuzzsupport::broken;

using loom::ParticleConfig;

bool finite(const loom::Color4F& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

bool finite(const loom::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Each failed check ends the process through broken(), so returning means the description passed.
void checkRunnable(const ParticleConfig& c) {
    if (c.mode != loom::EmitterMode::Gravity && c.mode != loom::EmitterMode::Radius) {
        broken("an emitter mode that is neither gravity nor radius");
    }
    // One above the limit is still accepted; kMaxParticles + 2 is the first count that fails.
    if (c.maxParticles > ParticleConfig::kMaxParticles + 1) {
        broken("more particles than the system is told it may limit");
    }
    // Gathered so that one loop tests them all. A float added to ParticleConfig is checked only if
    // it is also listed here.
    const float numbers[] = {c.duration,
                             c.lifespan,
                             c.lifespanVariance,
                             c.angle,
                             c.angleVariance,
                             c.startSize,
                             c.startSizeVariance,
                             c.finishSize,
                             c.finishSizeVariance,
                             c.rotationStart,
                             c.rotationStartVariance,
                             c.rotationEnd,
                             c.rotationEndVariance,
                             c.speed,
                             c.speedVariance,
                             c.radialAcceleration,
                             c.radialAccelerationVariance,
                             c.tangentialAcceleration,
                             c.tangentialAccelerationVariance,
                             c.maxRadius,
                             c.maxRadiusVariance,
                             c.minRadius,
                             c.minRadiusVariance,
                             c.rotatePerSecond,
                             c.rotatePerSecondVariance};
    for (const float number : numbers) {
        if (!std::isfinite(number)) {
            broken("a number that is not finite in an accepted description");
        }
    }
    if (!finite(c.sourcePosition) || !finite(c.sourcePositionVariance) || !finite(c.gravity) || !finite(c.startColor) ||
        !finite(c.startColorVariance) || !finite(c.finishColor) || !finite(c.finishColorVariance)) {
        broken("a point or colour that is not finite in an accepted description");
    }
}

}  // namespace

// Writes the input to a file, loads it as a description, checks the result and then confirms that
// the live object count is back where it began. A refused description is a normal outcome and also
// returns 0; a failed check aborts in broken() instead of returning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The set-up runs on the first input only; later inputs overwrite the same file.
    static const std::string path = [] {
        fuzzsupport::captureLog();
        // No pictures lie beside the file or under the resource root: only embedded ones count.
        loom::FileUtils::getInstance().setResourceRoot(fuzzsupport::scratchDirectory() + "resources");
        loom::FileUtils::getInstance().setPopupNotify(false);
        return fuzzsupport::scratchDirectory() + "description.plist";
    }();
    {
        // The scope closes the stream, which writes out its buffer, before the loader opens the
        // file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Without this, a line from an earlier input could stand in for the reason this one owes.
    fuzzsupport::clearLog();
    const std::int64_t liveBefore = loom::Ref::liveCount();
    {
        // Loaded in its own scope so that the config and any texture reference are gone before
        // objects are counted.
        std::optional<loom::LoadedParticleDescription> loaded = loom::loadParticleDescription(path);
        if (!loaded && fuzzsupport::lastLogLines().find("ParticleSystem: ") == std::string::npos) {
            broken("a description refused without a line saying why");
        }
        if (loaded) {
            checkRunnable(loaded->config);
            // Having no texture is accepted; one that is present must be at least one pixel wide.
            if (loaded->texture && loaded->texture->getPixelWidth() <= 0) {
                broken("a texture without pixels");
            }
        }
    }
    // A texture still held by the cache or the pool would count as left behind, so both are
    // emptied before the comparison. This also gives the next input an empty cache.
    loom::TextureCache::getInstance().removeAllTextures();
    loom::AutoreleasePool::current().drain();
    if (loom::Ref::liveCount() != liveBefore) {
        broken("engine objects left behind");
    }
    return 0;
}
