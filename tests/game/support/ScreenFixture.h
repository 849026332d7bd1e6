#pragma once
// Real frames of game scenes, drawn offscreen at the window a test is made for: one of the
// scene fixtures (SceneFixture or one built on it) with a headless screen of that size, frames
// shot and read back, and pixels probed at window points. With MENDORA_SHOT_DIR set, every
// frame shot is also written there as a PNG to look at.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/Image.h"
#include "loom/render/Screen.h"
#include "common/RequiredGpu.h"
#include "support/SceneFixture.h"

namespace game::test {

// A pixel's colour, 0 to 255 a channel.
struct Rgb {
    int r = 0, g = 0, b = 0;
    int sum() const { return r + g + b; }
};

// The two shapes the game is drawn for, 4:3 and 16:9.
inline auto bothWindows() { return ::testing::Values(loom::Size(1024, 768), loom::Size(1366, 768)); }

// "1024x768": a window's part of a test's name.
inline std::string windowName(const ::testing::TestParamInfo<loom::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

// Which frames the screen draws.
enum class Drawn {
    EveryFrame,  // every frame stepped, as on a phone
    ShotsOnly,   // only the frames shot or drawn: the play between them costs no drawing
};

template <class Base>
class ScreenFixture : public Base, public ::testing::WithParamInterface<loom::Size> {
    static_assert(std::is_base_of_v<SceneFixture, Base>, "a screen is added to a scene fixture");

protected:
    explicit ScreenFixture(Drawn drawn = Drawn::EveryFrame) : m_drawn(drawn) {}

    void SetUp() override {
        Base::SetUp();
        this->useFrame(GetParam().width, GetParam().height);
        std::string why;
        m_screen = mendora::test::makeHeadlessScreen(static_cast<int>(GetParam().width),
                                                     static_cast<int>(GetParam().height), why);
        if (!m_screen) {
            MENDORA_NO_GPU(why);
        }
        drawEveryFrameIfAsked();
    }
    void TearDown() override {
        Base::TearDown();
        m_screen.reset();
    }

    // Resets the director and, where every frame is drawn, gives it the screen's renderer again
    // (a reset drops it).
    void restart() {
        Base::director()->reset();
        drawEveryFrameIfAsked();
    }
    // Runs the scene `make` makes after a restart: made only after the reset, whose drain of
    // what is pending release would free a scene made before it.
    void runFresh(const std::function<loom::Scene*()>& make) {
        restart();
        this->run(make());
    }

    // Draws the next frame, keeps it in m_image and writes it out when shots are asked for.
    void shot(const std::string& name) {
        if (m_drawn == Drawn::EveryFrame) {
            this->step();
        } else {
            Base::director()->setRenderer(m_screen->frameRenderer());
            this->step();
            Base::director()->setRenderer(nullptr);
        }
        ASSERT_TRUE(m_screen->readPixels(m_image));
        saveShot(m_image, name);
    }
    // Draws the running scene as it stands, without a step, into `image`.
    [[nodiscard]] bool drawNow(loom::Image& image) {
        m_screen->frameRenderer()->renderFrame(Base::running(), Base::director()->getNotificationNode());
        return m_screen->readPixels(image);
    }
    // Writes `image` to MENDORA_SHOT_DIR as "<name>_<width>x<height>.png" when it is set.
    void saveShot(const loom::Image& image, const std::string& name) const {
        if (const char* dir = std::getenv("MENDORA_SHOT_DIR")) {
            const std::string file = std::string(dir) + "/" + name + "_" +
                                     std::to_string(static_cast<int>(GetParam().width)) + "x" +
                                     std::to_string(static_cast<int>(GetParam().height)) + ".png";
            EXPECT_TRUE(image.saveToPNG(file)) << file;
        }
    }

    // The pixel of the last frame kept at a window point (y upward). A point off the frame (or
    // no frame kept) fails the test rather than reading past the pixels.
    Rgb at(const loom::Point& p) const {
        const int x = static_cast<int>(p.x);
        const int y = m_image.getHeight() - 1 - static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= m_image.getWidth() || y >= m_image.getHeight()) {
            ADD_FAILURE() << "the probe (" << p.x << ", " << p.y << ") is off the " << m_image.getWidth() << "x"
                          << m_image.getHeight() << " frame";
            return Rgb{};
        }
        const std::size_t i = (static_cast<std::size_t>(y) * m_image.getWidth() + x) * 4;
        const auto& d = m_image.getData();
        return Rgb{d[i], d[i + 1], d[i + 2]};
    }

    std::unique_ptr<loom::Screen> m_screen;
    loom::Image m_image;

private:
    void drawEveryFrameIfAsked() {
        if (m_drawn == Drawn::EveryFrame) {
            Base::director()->setRenderer(m_screen->frameRenderer());
        }
    }

    Drawn m_drawn;
};

}  // namespace game::test
