#pragma once
// Frame animation: a list of pictures shown one after the other on a FrameDisplay.

#include <string>
#include <vector>

#include "loom/actions/FiniteTimeAction.h"
#include "loom/base/Ref.h"

namespace loom {

class FrameDisplay;

// The description of a frame animation: pictures (resource paths), the time each shows,
// how many times the list plays, and whether the picture shown before comes back at the end.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<std::string>& frames, float delayPerFrame, unsigned loops = 1);
    bool init();
    bool init(const std::vector<std::string>& frames, float delayPerFrame, unsigned loops);

    void addFrame(const std::string& path) { m_frames.push_back(path); }
    const std::vector<std::string>& getFrames() const { return m_frames; }
    void setDelayPerUnit(float seconds) { m_delay = seconds; }
    float getDelayPerUnit() const { return m_delay; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    float getDuration() const;

    Animation() = default;  // public for the two-phase create

private:
    std::vector<std::string> m_frames;
    float m_delay = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

// Plays an animation on a target that is a FrameDisplay (a sprite); frame k of each loop
// shows from k * delay to (k + 1) * delay. The animation is copied when the action is made.
// A target that is no FrameDisplay is left alone (logged once at start).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animate* clone() const override;
    Animate* reverse() const override;  // the frames in reverse order
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;

    Animate() = default;

private:
    bool initWith(const std::vector<std::string>& frames, float delay, unsigned loops, bool restore);
    Animate* make(const std::vector<std::string>& frames) const;

    std::vector<std::string> m_frames;
    float m_delay = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
    FrameDisplay* m_display = nullptr;
    std::string m_originalFrame;
    std::size_t m_shown = 0;
    bool m_anyShown = false;
};

}  // namespace loom
