#pragma once

#include <memory>

#include "loom/platform/DirectorHostEntry.h"

namespace loom {
class Screen;
}

namespace mendora_jni {

class GameHostEntry : public loom::DirectorHostEntry {
public:
    GameHostEntry();
    ~GameHostEntry() override;

    // The first call starts the game; a later one re-creates the drawing surface first.
    void init(int width, int height) override;
    void render(float dt) override;
    void pause() override;
    void resume() override;

    // The screen the frames are drawn on (null before the start): the JVM tests read what each
    // present cost and what the host's surface shows.
    loom::Screen* screen() const { return m_screen.get(); }

private:
    std::unique_ptr<loom::Screen> m_screen;
};

}  // namespace mendora_jni
