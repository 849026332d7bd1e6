/*
 * Runs a particle emitter as a node: a configuration, loaded from a description file or passed in,
 * yields particles that are emitted, moved and drawn as textured quads. All changes over time
 * happen in update(), which emits first, then ages and moves the list, then may remove the node;
 * draw() just reads the result. Particle positions are relative to the emitter, and the node
 * position at birth is kept with them so that draw() can cancel later moves. Ending emission
 * leaves the living particles to run out, while a reset drops them.
 */
#include "loom/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "ParticleSystemLoader.h"
#include "loom/base/Log.h"

namespace loom {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    return createAutoreleased<ParticleSystem>(plistPath);
}

ParticleSystem* ParticleSystem::create(const ParticleConfig& config, Texture2D* texture) {
    return createAutoreleased<ParticleSystem>(config, texture);
}

bool ParticleSystem::init(const std::string& plistPath) {
    std::optional<LoadedParticleDescription> loaded = loadParticleDescription(plistPath);
    if (!loaded) {
        return false;
    }
    // `loaded` keeps its reference to the texture until this call returns, by which time the other
    // overload has stored it. A null texture is passed on as well and does not make init fail.
    return init(loaded->config, loaded->texture.get());
}

bool ParticleSystem::init(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) {
        return false;
    }
    m_config = config;
    // The cap comes before the reserve and the emission rate because both are derived from it. A
    // description file asking for too many arrives as kMaxParticles + 1, so the number logged may
    // be lower than the one in the file.
    if (m_config.maxParticles > ParticleConfig::kMaxParticles) {
        log("ParticleSystem: %u particles asked, limited to %u", m_config.maxParticles,
            ParticleConfig::kMaxParticles);
        m_config.maxParticles = ParticleConfig::kMaxParticles;
    }
    m_texture = texture;
    m_particles.reserve(m_config.maxParticles);
    // A lifespan of zero would show nothing; it emits nothing rather than dividing by zero.
    m_emissionRate = m_config.lifespan > 0.0f ? static_cast<float>(m_config.maxParticles) / m_config.lifespan : 0.0f;
    setPosition(m_config.sourcePosition);
    // Held in 64 bits because shifting a 32-bit value by 32 is undefined.
    const std::uint64_t high = random32();
    m_random.seed64((high << 32) | random32());
    m_active = true;
    scheduleUpdate();
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A system taken off with cleanup and put back must run again.
    scheduleUpdate();
}

// Ends emission but leaves the list alone; update() goes on ageing the particles until none is
// left.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_config.duration;
    m_emitCounter = 0.0f;
}

// Starts the same configuration over. The random generator is not reseeded, so the new run differs
// from the last one. Ticks come from init() or onEnter(), not from here.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

// Both ends are included: 0 gives -1 and 4294967295 gives 1. The division is done in double
// because a float cannot hold all 32 bits.
float ParticleSystem::randomMinus1To1() {
    return static_cast<float>(static_cast<double>(m_random.next32()) / 4294967295.0 * 2.0 - 1.0);
}

void ParticleSystem::addParticle() {
    const ParticleConfig& c = m_config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * randomMinus1To1());
    // In gravity mode the flight starts from this offset. In radius mode advance() replaces it in
    // the same update, before the particle is drawn.
    p.pos.x = c.sourcePositionVariance.x * randomMinus1To1();
    p.pos.y = c.sourcePositionVariance.y * randomMinus1To1();

    const auto randomColor = [this](const Color4F& base, const Color4F& variance) {
        Color4F out;
        out.r = clamp01(base.r + variance.r * randomMinus1To1());
        out.g = clamp01(base.g + variance.g * randomMinus1To1());
        out.b = clamp01(base.b + variance.b * randomMinus1To1());
        out.a = clamp01(base.a + variance.a * randomMinus1To1());
        return out;
    };
    const Color4F start = randomColor(c.startColor, c.startColorVariance);
    const Color4F end = randomColor(c.finishColor, c.finishColorVariance);
    // A particle born with no time left is dropped in the same update; the 1 merely keeps the
    // divisions below from dividing by zero. All deltas are per second, so a size going from 10 to
    // 30 over 2 s gets a delta of 10.
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
    if (c.finishSize == ParticleConfig::kSizeEqualToStart) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.rotationStart + c.rotationStartVariance * randomMinus1To1();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * randomMinus1To1();
    p.deltaRotation = (endRotation - p.rotation) / life;
    // draw() adds startPos - m_position. Born with the node at x = 100 and drawn with it at 130, a
    // particle is shifted by -30, which cancels the emitter's move.
    p.startPos = m_position;

    const float angle = (c.angle + c.angleVariance * randomMinus1To1()) * kDegreesToRadians;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVariance * randomMinus1To1();
        p.dir = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * randomMinus1To1();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * randomMinus1To1();
    } else {
        // The radius runs from the maximum at birth to the minimum at death, so particles close in
        // on the emitter when maxRadius is the larger.
        const float startRadius = c.maxRadius + c.maxRadiusVariance * randomMinus1To1();
        const float endRadius = c.minRadius + c.minRadiusVariance * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Despite its name the field holds radians per second, since advance() adds it to an angle
        // that goes straight into cos and sin.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1()) * kDegreesToRadians;
    }
    m_particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (m_config.mode == EmitterMode::Gravity) {
        Point radial;
        const float length = p.pos.length();
        // At the emitter's centre there is no outward direction, and dividing by a length of zero
        // would spoil the position for good.
        if (length > 0.0f) {
            radial = p.pos / length;
        }
        // The outward direction turned by a quarter: (1, 0) becomes (0, 1).
        const Point tangential(-radial.y, radial.x);
        const Point acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + m_config.gravity;
        // Velocity changes before position, so this tick's acceleration already counts: from rest,
        // 10 units/s² over 0.1 s gives a speed of 1 and a move of 0.1.
        p.dir += acceleration * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The signs put angle 0 on the negative x side, at (-radius, 0).
        p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    // Colour may drift slightly out of range here; draw() clamps it.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (m_active) {
        if (m_emissionRate > 0.0f) {
            const float interval = 1.0f / m_emissionRate;
            // Time is saved up just while there is room, so a full system does not release a burst
            // once a particle dies.
            if (m_particles.size() < m_config.maxParticles) {
                m_emitCounter += dt;
            }
            // With 100 particles and a lifespan of 2 s the interval is 0.02 s. A tick of 0.05 s
            // then emits two and carries 0.01 s over to the next tick.
            while (m_particles.size() < m_config.maxParticles && m_emitCounter > interval) {
                addParticle();
                m_emitCounter -= interval;
            }
        }
        m_elapsed += dt;
        if (m_config.duration != ParticleConfig::kDurationInfinity && m_config.duration < m_elapsed) {
            stopSystem();
        }
    }
    // Dead particles swap with the last one; order does not matter for additive or soft sprites.
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            advance(p, dt);
            ++i;
        } else {
            // `i` stays put so that the particle moved into this slot is aged in the next round.
            // If the dead one is itself the last, it is assigned to itself and popped.
            p = m_particles.back();
            m_particles.pop_back();
        }
    }
    // Checked after the ageing loop, so a stopped system leaves its parent in the same tick in
    // which its last particle dies.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && m_parent != nullptr) {
        unscheduleUpdate();
        // The scheduler keeps this node alive until the callback returns.
        m_parent->removeChild(this, true);
    }
}

void ParticleSystem::draw(DrawContext& context, const AffineTransform& transform, float opacity) {
    if (!m_texture || opacity <= 0.0f) {
        return;
    }
    Quad quad;
    // Corners run (-x, -y), (+x, -y), (-x, +y), (+x, +y); the two with the lower y take v = 1.
    quad.uv[0] = Point(0, 1);
    quad.uv[1] = Point(1, 1);
    quad.uv[2] = Point(0, 0);
    quad.uv[3] = Point(1, 0);
    for (const Particle& p : m_particles) {
        const float alpha = clamp01(p.color.a) * opacity;
        if (alpha <= 0.0f || p.size <= 0.0f) {
            continue;
        }
        // Drawn where it was emitted, whatever the emitter did since.
        const Point centre = p.pos + p.startPos - m_position;
        const float half = p.size * 0.5f;
        // A shortcut without sin and cos; the rotated form gives the same corners at angle 0.
        if (p.rotation == 0.0f) {
            quad.corners[0] = centre + Point(-half, -half);
            quad.corners[1] = centre + Point(half, -half);
            quad.corners[2] = centre + Point(-half, half);
            quad.corners[3] = centre + Point(half, half);
        } else {
            // Clockwise, as node rotations are.
            const float r = -p.rotation * kDegreesToRadians;
            const float cr = std::cos(r) * half;
            const float sr = std::sin(r) * half;
            // Each corner (x, y) turns to (x cos - y sin, x sin + y cos), with `half` already
            // multiplied into cr and sr. At a rotation of 90, cr is 0 and sr is -half, so corner 0
            // moves from (-half, -half) to (-half, half).
            quad.corners[0] = centre + Point(-cr + sr, -sr - cr);
            quad.corners[1] = centre + Point(cr + sr, sr - cr);
            quad.corners[2] = centre + Point(-cr - sr, -sr + cr);
            quad.corners[3] = centre + Point(cr - sr, sr + cr);
        }
        const Color4F color{clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), alpha};
        context.drawTexturedQuad(m_texture.get(), quad, transform, color, m_config.blend);
    }
}

}  // namespace loom
