// One frame of a full 500-particle system: simulation plus quad submission into a context
// that discards them, so the figure is the system's own cost.

#include <benchmark/benchmark.h>

#include "loom/base/AutoreleasePool.h"
#include "loom/base/Random.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Image.h"
#include "loom/platform/TextureCache.h"
#include "loom/render/DrawContext.h"

namespace {

// Only textured quads are counted and the other calls do nothing, so whatever is drawn through
// them costs next to nothing and does not show in the item count.
struct NullContext : loom::DrawContext {
    std::size_t quads = 0;
    void drawTexturedQuad(loom::Texture2D*, const loom::Quad&, const loom::AffineTransform&, const loom::Color4F&,
                          loom::BlendMode) override {
        ++quads;
    }
    void drawSolidRect(const loom::Rect&, const loom::AffineTransform&, const loom::Color4F&) override {}
    void pushClip(const loom::Rect&, const loom::AffineTransform&) override {}
    void popClip() override {}
};

void BM_Particles500UpdateAndDraw(benchmark::State& state) {
    // The seed is set before the system exists, so the random spread of the particles can repeat
    // from run to run.
    loom::seedRandom(1);
    loom::Image image;
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    image.initWithRawRGBA(8, 8, pixels);
    loom::Texture2D* texture = loom::TextureCache::getInstance().addImage("bench:particle", image);

    loom::ParticleConfig c;
    c.maxParticles = 500;
    c.lifespan = 1.0f;
    c.lifespanVariance = 0.2f;
    c.angle = 90.0f;
    c.angleVariance = 40.0f;
    c.speed = 120.0f;
    c.speedVariance = 30.0f;
    c.gravity = loom::Point(0, -60);
    c.radialAcceleration = 10.0f;
    c.tangentialAcceleration = 5.0f;
    c.startSize = 12.0f;
    c.startSizeVariance = 4.0f;
    c.finishSize = 2.0f;
    c.rotationEnd = 180.0f;
    c.rotationEndVariance = 90.0f;
    c.finishColor = {1, 0.5f, 0, 0};
    c.blend = loom::BlendMode::Additive;
    loom::ParticleSystem* system = loom::ParticleSystem::create(c, texture);
    // This reference keeps the system alive through the warm-up and the timed loop; the release at
    // the end pairs with it.
    system->retain();
    constexpr float kFrame = 1.0f / 60.0f;
    // 120 steps of 1/60 s make 2 s, longer than the longest life of 1.0 + 0.2 = 1.2 s, so the
    // first particles have already run out before timing starts and the timed frames are not part
    // of the initial ramp.
    for (int i = 0; i < 120; ++i) {
        system->update(kFrame);  // fill up to the steady state
    }
    NullContext context;
    for (auto _ : state) {
        system->update(kFrame);
        system->draw(context, loom::AffineTransform::identity(), 1.0f);
        benchmark::DoNotOptimize(context.quads);
    }
    state.counters["particles"] = static_cast<double>(system->getParticleCount());
    // The context outlives the loop, so its count is already the total over all iterations and
    // must not be multiplied by them: 1000 frames of 500 quads give 500,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(context.quads));
    // The system is let go before the texture it draws with leaves the cache.
    system->release();
    loom::TextureCache::getInstance().removeTextureForKey("bench:particle");
}
BENCHMARK(BM_Particles500UpdateAndDraw);

}  // namespace

BENCHMARK_MAIN();
