#pragma once
// A particle emitter drawn as one textured quad per live particle, described by a plist
// file of the common particle-designer keys.
//
// Emitters run in one of two modes: gravity (particles fly off at an angle and speed, pulled
// by gravity, radial and tangential acceleration) or radius (particles circle the source
// while their radius moves from a start to an end value). Particles stay in the parent's
// space where they were emitted: moving the emitter does not drag the live ones along.
// Randomness comes from a generator seeded from the shared random source at creation, so a
// run repeats under the same seed.

#include <cstdint>
#include <string>
#include <vector>

#include "loom/base/Random.h"
#include "loom/base/RefPtr.h"
#include "loom/nodes/Node.h"
#include "loom/platform/Texture2D.h"
#include "loom/render/DrawContext.h"

namespace loom {

class Texture2D;

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Everything a description file says. Angles in degrees, times in seconds, sizes in points,
// colours 0..1. A variance v makes the value uniform in [value - v, value + v].
struct ParticleConfig {
    static constexpr float kDurationInfinity = -1.0f;
    static constexpr float kSizeEqualToStart = -1.0f;
    static constexpr unsigned kMaxParticles = 10000;

    EmitterMode mode = EmitterMode::Gravity;
    unsigned maxParticles = 0;
    float duration = kDurationInfinity;
    float lifespan = 0.0f, lifespanVariance = 0.0f;
    float angle = 0.0f, angleVariance = 0.0f;
    Point sourcePosition;  // the node's own position as the file gives it
    Point sourcePositionVariance;
    float startSize = 0.0f, startSizeVariance = 0.0f;
    float finishSize = kSizeEqualToStart, finishSizeVariance = 0.0f;
    float rotationStart = 0.0f, rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f, rotationEndVariance = 0.0f;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    // Gravity mode
    Point gravity;
    float speed = 0.0f, speedVariance = 0.0f;
    float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;
    // Radius mode
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
    float minRadius = 0.0f, minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;

    BlendMode blend = BlendMode::Alpha;
};

class ParticleSystem : public Node {
public:
    // From a description file (a resource name). Null, logged, when the file is missing or
    // is not a particle description. Its texture is textureFileName (looked up beside the
    // file first, then as a resource name) or else the picture embedded in textureImageData.
    static ParticleSystem* create(const std::string& plistPath);
    // From a description already in hand; `texture` may be null and set later.
    static ParticleSystem* create(const ParticleConfig& config, Texture2D* texture);
    bool init(const std::string& plistPath);
    bool init(const ParticleConfig& config, Texture2D* texture);

    // Emitting time; kDurationInfinity emits until stopSystem.
    void setDuration(float seconds) { m_config.duration = seconds; }
    float getDuration() const { return m_config.duration; }
    // When on, the system leaves its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    void stopSystem();
    // Starts emitting afresh; live particles are dropped.
    void resetSystem();
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_particles.size(); }
    unsigned getTotalParticles() const { return m_config.maxParticles; }
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    const ParticleConfig& getConfig() const { return m_config; }

    void setTexture(Texture2D* texture) { m_texture = texture; }
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendMode(BlendMode mode) { m_config.blend = mode; }
    BlendMode getBlendMode() const { return m_config.blend; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawContext& context, const AffineTransform& transform, float opacity) override;

    ParticleSystem() = default;

protected:
    struct Particle {
        Point pos;       // relative to where it was emitted
        Point startPos;  // the emitter's position (parent space) at emission
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f, deltaSize = 0.0f;
        float rotation = 0.0f, deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // Gravity mode
        Point dir;
        float radialAccel = 0.0f, tangentialAccel = 0.0f;
        // Radius mode
        float angle = 0.0f, degreesPerSecond = 0.0f, radius = 0.0f, deltaRadius = 0.0f;
    };

    void addParticle();
    // Uniform in [-1, 1].
    float randomMinus1To1();
    void advance(Particle& p, float dt) const;

    ParticleConfig m_config;
    RefPtr<Texture2D> m_texture;
    std::vector<Particle> m_particles;
    Random m_random;
    float m_emissionRate = 0.0f;
    float m_emitCounter = 0.0f;
    float m_elapsed = 0.0f;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using Node::init;
};

}  // namespace loom
