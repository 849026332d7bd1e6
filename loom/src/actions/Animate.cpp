/*
 * Plays a list of frames, each named by a string, on a node over time. An Animation only holds the
 * data, while Animate copies it when built and derives its whole duration from it. Starting finds
 * the target's FrameDisplay side and notes the frame on show, updates turn elapsed time into a
 * frame index, and stopping may put the noted frame back. The values are checked in Animate, not
 * in Animation.
 */
#include "loom/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "loom/actions/ActionTargets.h"
#include "loom/base/Log.h"
#include "loom/nodes/Node.h"

namespace loom {

// ---- Animation

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<std::string>& frames, float delayPerFrame, unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerFrame, loops);
}

bool Animation::init() { return true; }

bool Animation::init(const std::vector<std::string>& frames, float delayPerFrame, unsigned loops) {
    m_frames = frames;
    m_delay = delayPerFrame;
    m_loops = loops;
    return true;
}

float Animation::getDuration() const {
    return static_cast<float>(static_cast<double>(m_delay) * m_frames.size() * m_loops);
}

// ---- Animate

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (animation == nullptr) {
        log("Animate: no animation");
        return false;
    }
    return initWith(animation->getFrames(), animation->getDelayPerUnit(), animation->getLoops(),
                    animation->getRestoreOriginalFrame());
}

bool Animate::initWith(const std::vector<std::string>& frames, float delay, unsigned loops, bool restore) {
    if (frames.empty() || loops == 0 || !std::isfinite(delay) || delay < 0.0f) {
        log("Animate: bad animation (%zu frames, %u loops, %f s a frame)", frames.size(), loops,
            static_cast<double>(delay));
        return false;
    }
    m_frames = frames;
    m_delay = delay;
    m_loops = loops;
    m_restoreOriginalFrame = restore;
    // The product of all three: 0.25 s a frame, 4 frames and 2 loops last 2 s. A delay of 0 passes
    // the check above and gives a duration of 0.
    return initWithDuration(static_cast<float>(static_cast<double>(delay) * frames.size() * loops));
}

Animate* Animate::clone() const { return make(m_frames); }

Animate* Animate::reverse() const { return make(std::vector<std::string>(m_frames.rbegin(), m_frames.rend())); }

// Shared by clone and reverse, which differ only in frame order. Going through a new Animation
// sends the copy through the same checks as any other Animate.
Animate* Animate::make(const std::vector<std::string>& frames) const {
    Animation* animation = Animation::create(frames, m_delay, m_loops);
    if (animation == nullptr) {
        return nullptr;
    }
    animation->setRestoreOriginalFrame(m_restoreOriginalFrame);
    return create(animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_display = dynamic_cast<FrameDisplay*>(target);
    // Forces the first update of a new run to show its frame, even if its index equals the last
    // one shown by the run before.
    m_anyShown = false;
    if (m_display == nullptr) {
        log("Animate: the target (\"%s\") cannot show frames; nothing is animated", target->getName().c_str());
        return;
    }
    m_originalFrame = m_display->currentFrame();
}

void Animate::stop() {
    // An empty name means there was no frame to go back to, so the last one shown stays.
    if (m_display && m_restoreOriginalFrame && !m_originalFrame.empty()) {
        m_display->showFrame(m_originalFrame);
    }
    m_display = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) { updateTime(static_cast<double>(t) * m_duration); }

void Animate::updateTime(double time) {
    if (m_display == nullptr) {
        return;
    }
    const std::size_t count = m_frames.size();
    std::size_t index = count - 1;  // the last frame stands at the end
    // At the full duration the index would wrap round to 0, so the last frame is kept instead; a
    // delay of 0 must also stay out of the division. With 0.25 s, 4 frames and 2 loops, time 1.3
    // gives unit 5 and index 1.
    if (time < m_duration && m_delay > 0.0f) {
        const double unit = std::floor(std::max(0.0, time) / m_delay);
        index = static_cast<std::size_t>(std::fmod(unit, static_cast<double>(count)));
    }
    // Many updates fall within one frame, so the display is called only when the index changes.
    if (!m_anyShown || index != m_shown) {
        m_display->showFrame(m_frames[index]);
        m_shown = index;
        m_anyShown = true;
    }
}

}  // namespace loom

