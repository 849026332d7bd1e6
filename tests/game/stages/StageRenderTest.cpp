// Real frames of the cutting and sewing stations, drawn offscreen: what the child sees of the
// garment, the pieces and the seams. With MENDORA_SHOT_DIR set, every frame taken is also
// written there as a PNG to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "loom/platform/Image.h"
#include "loom/render/Screen.h"
#include "stages/CuttingTrouser.h"
#include "stages/SewingTrouser.h"
#include "stages/ShirtCuttingScene.h"
#include "stages/ShirtSewingScene.h"
#include "MakingFixture.h"

namespace {

using loom::Point;
using namespace game::test;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class StageRenderTest : public MakingFixture, public ::testing::WithParamInterface<loom::Size> {
protected:
    void SetUp() override {
        MakingFixture::SetUp();
        useFrame(GetParam().width, GetParam().height);
        m_screen = loom::Screen::createHeadless(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height));
        if (!m_screen) {
            GTEST_SKIP() << "EGL could not make an offscreen OpenGL ES 2.0 context on this machine";
        }
        director()->setRenderer(m_screen->frameRenderer());
    }
    void TearDown() override {
        MakingFixture::TearDown();
        m_screen.reset();
    }
    void restart() {
        director()->reset();
        director()->setRenderer(m_screen->frameRenderer());
    }

    void shot(const std::string& name) {
        step();
        ASSERT_TRUE(m_screen->readPixels(m_image));
        if (const char* dir = std::getenv("MENDORA_SHOT_DIR")) {
            const std::string file = std::string(dir) + "/" + name + "_" +
                                     std::to_string(static_cast<int>(GetParam().width)) + "x" +
                                     std::to_string(static_cast<int>(GetParam().height)) + ".png";
            EXPECT_TRUE(m_image.saveToPNG(file)) << file;
        }
    }
    Rgb at(const Point& p) const {
        const int x = static_cast<int>(p.x);
        const int y = m_image.getHeight() - 1 - static_cast<int>(p.y);
        const std::size_t i = (static_cast<std::size_t>(y) * m_image.getWidth() + x) * 4;
        const auto& d = m_image.getData();
        return Rgb{d[i], d[i + 1], d[i + 2]};
    }

    std::unique_ptr<loom::Screen> m_screen;
    loom::Image m_image;
};

TEST_P(StageRenderTest, ShotsOfTheCuttingStations) {
    player()->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(3));
    player()->m_trouserColor = loom::Color3B(234, 255, 0);
    for (auto make : {&ShirtCuttingScene::scene, &CuttingTrouser::scene}) {
        restart();
        CuttingStage* stage = open<CuttingStage>(make);
        ASSERT_NE(stage, nullptr);
        const std::string name = stage->twin().className;
        stepSeconds(1.0);
        shot(name + "_start");
        bringScissors(stage);
        shot(name + "_scissors");
        touchPiece(stage, Quarter::TopLeft);
        stepSeconds(1.2);
        shot(name + "_cutting");
        stepSeconds(3.0);
        shot(name + "_one_cut");
        for (Quarter q : {Quarter::TopRight, Quarter::BottomLeft, Quarter::BottomRight}) {
            cut(stage, q);
        }
        stepSeconds(1.0);
        shot(name + "_done");
    }
}

TEST_P(StageRenderTest, ShotsOfTheSewingStations) {
    player()->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(3));
    player()->m_trouserColor = loom::Color3B(234, 255, 0);
    for (auto make : {&ShirtSewingScene::scene, &SewingTrouser::scene}) {
        restart();
        SewingStage* stage = open<SewingStage>(make);
        ASSERT_NE(stage, nullptr);
        const std::string name = stage->twin().className;
        stepSeconds(2.0);
        shot(name + "_start");
        pickThread(stage, 0);
        pressMachine(stage);
        stepSeconds(1.5);
        shot(name + "_sewing");
        stepSeconds(3.0);
        shot(name + "_one_seam");
        for (int i = 0; i < 3; ++i) {
            sewOnce(stage);
        }
        stepSeconds(1.0);
        shot(name + "_done");
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, StageRenderTest, ::testing::Values(loom::Size(1024, 768), loom::Size(1366, 768)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
