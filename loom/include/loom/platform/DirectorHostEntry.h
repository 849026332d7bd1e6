#pragma once
// The host's renderer and input calls on the director: the surface size on the view, each
// frame one mainLoop step, pause and resume, touches, and the back and menu keys. The shell
// extends it with what the game does around them (its start-up on the first init, the
// graphics reload on a later one, the music around pause and resume).

#include "loom/platform/HostEntry.h"

namespace loom {

class DirectorHostEntry : public HostEntry {
public:
    // Sets the view's frame size and hands the view to the director.
    void init(int width, int height) override;
    void render(float dt) override;
    void pause() override;
    void resume() override;
    void touch(TouchPhase phase, int id, float x, float y) override;
    // 4 is back and 82 menu; other keys are not the engine's.
    bool key(int keyCode) override;

protected:
    // Whether init ran before: a later init means the host re-created the surface.
    bool hasStarted() const { return m_started; }

private:
    bool m_started = false;
};

}  // namespace loom
