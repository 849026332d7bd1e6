// Every button a child can press shows whole inside the window at 4:3 and at 16:9: the
// painted part of its picture (pictures may carry a transparent margin) lies in the window.

#include <gtest/gtest.h>

#include <map>

#include "loom/nodes/Menu.h"
#include "loom/nodes/ScrollView.h"
#include "loom/platform/Image.h"
#include "overlays/ExitDialog.h"
#include "overlays/GridLayer.h"
#include "scenes/CharacterSelection.h"
#include "scenes/ClotheSelection.h"
#include "scenes/ClotheTrouser.h"
#include "scenes/MainScene.h"
#include "stages/CuttingTrouser.h"
#include "stages/IroningScene.h"
#include "stages/IroningTrouser.h"
#include "stages/OutlineTrouser.h"
#include "stages/SewingTrouser.h"
#include "stages/ShirtCuttingScene.h"
#include "stages/ShirtOutlineScene.h"
#include "stages/ShirtSewingScene.h"
#include "support/SceneFixture.h"

namespace {

using loom::Rect;
using namespace game::test;

// The painted part of a picture in its own pixels, y upward as nodes see it.
Rect paintedBox(const loom::Texture2D* texture) {
    static std::map<std::string, Rect> cache;
    const std::string& path = texture->getSourcePath().empty() ? texture->getKey() : texture->getSourcePath();
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    loom::Image image;
    if (!image.initWithImageFile(path)) {
        ADD_FAILURE() << "cannot read " << path;
        return Rect();
    }
    const auto& data = image.getData();
    int minX = image.getWidth(), minY = image.getHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            if (data[(static_cast<std::size_t>(y) * image.getWidth() + x) * 4 + 3] > 16) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    const Rect box(static_cast<float>(minX), static_cast<float>(image.getHeight() - 1 - maxY),
                   static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1));
    cache[path] = box;
    return box;
}

bool shown(const loom::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool insideScrollView(const loom::Node* node) {
    for (node = node->getParent(); node != nullptr; node = node->getParent()) {
        if (dynamic_cast<const loom::ScrollView*>(node) != nullptr) {
            return true;
        }
    }
    return false;
}

// Thumbnails inside the picker's scroll view are clipped by design and are not checked.
void collectButtons(loom::Node* node, std::vector<loom::MenuItem*>& out) {
    if (auto* item = dynamic_cast<loom::MenuItem*>(node); item && shown(item) && !insideScrollView(item)) {
        out.push_back(item);
    }
    for (loom::Node* child : node->getChildren()) {
        collectButtons(child, out);
    }
}

class ButtonsInWindowTest : public SceneFixture, public ::testing::WithParamInterface<loom::Size> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        useFrame(GetParam().width, GetParam().height);
    }

    // The painted part of a picture a child grabs or taps (a tool) lies in the window.
    void expectPictureInside(const loom::Sprite* picture, const char* what) {
        ASSERT_NE(picture, nullptr) << what;
        const loom::Size win = director()->getWinSize();
        const Rect box = picture->nodeToWorldTransform().apply(paintedBox(picture->getTexture()));
        EXPECT_GE(box.getMinX(), -0.5f) << what;
        EXPECT_LE(box.getMaxX(), win.width + 0.5f) << what;
        EXPECT_GE(box.getMinY(), -0.5f) << what;
        EXPECT_LE(box.getMaxY(), win.height + 0.5f) << what;
    }

    // Checks every shown button of the running scene; answers how many were checked.
    int expectButtonsInside(const char* when) {
        SCOPED_TRACE(when);
        const loom::Size win = director()->getWinSize();
        std::vector<loom::MenuItem*> buttons;
        collectButtons(running(), buttons);
        int checked = 0;
        for (loom::MenuItem* item : buttons) {
            for (loom::Node* child : item->getChildren()) {
                auto* picture = dynamic_cast<loom::Sprite*>(child);
                if (picture == nullptr || !picture->isVisible() || picture->getTexture() == nullptr) {
                    continue;
                }
                const Rect box = picture->nodeToWorldTransform().apply(paintedBox(picture->getTexture()));
                EXPECT_GE(box.getMinX(), -0.5f) << picture->getTexture()->getKey();
                EXPECT_LE(box.getMaxX(), win.width + 0.5f) << picture->getTexture()->getKey();
                EXPECT_GE(box.getMinY(), -0.5f) << picture->getTexture()->getKey();
                EXPECT_LE(box.getMaxY(), win.height + 0.5f) << picture->getTexture()->getKey();
                ++checked;
            }
        }
        return checked;
    }
};

TEST_P(ButtonsInWindowTest, MainMenuAndItsDialog) {
    run(MainScene::scene());
    EXPECT_EQ(expectButtonsInside("while built"), 4);
    stepSeconds(2.5);
    EXPECT_EQ(expectButtonsInside("after the entrance"), 4);
    key(loom::KeyCode::Back);
    stepSeconds(1.0);
    EXPECT_EQ(expectButtonsInside("with the exit dialog"), 6);
}

TEST_P(ButtonsInWindowTest, CharacterSelectionWithTheColumnOut) {
    run(CharacterSelection::scene());
    CharacterSelection* scene = layer<CharacterSelection>();
    ASSERT_NE(scene, nullptr);
    scene->onMenuButtonClicked(nullptr);
    stepSeconds(0.5);
    // camera, menu, home, sound, replay, back, the three children and the black boy's eyes
    EXPECT_EQ(expectButtonsInside("column out"), 10);
}

TEST_P(ButtonsInWindowTest, BothClothScenesWithTheBoardInAndTheNextButtonShown) {
    for (loom::Scene* (*make)() : {&ClotheSelection::scene, &ClotheTrouser::scene}) {
        director()->reset();
        run(make());
        ClotheScene* scene = layer<ClotheScene>();
        ASSERT_NE(scene, nullptr);
        SCOPED_TRACE(scene->twin().className);
        stepSeconds(2.0);
        scene->clotheSelected(game()->m_clothes->objectAtIndex(0));
        scene->onMenuButtonClicked(nullptr);
        stepSeconds(0.5);
        // camera, menu, home, sound, replay, next, back and the two arrows
        EXPECT_EQ(expectButtonsInside("board in, next shown, column out"), 9);
        step(30);  // the next button sways to its far side
        EXPECT_EQ(expectButtonsInside("next button swayed"), 9);
    }
}

TEST_P(ButtonsInWindowTest, IroningStagesWithTheBottleAtEachSprayAndTheIronAtRest) {
    for (loom::Scene* (*make)() : {&IroningScene::scene, &IroningTrouser::scene}) {
        director()->reset();
        run(make());
        IroningStage* stage = layer<IroningStage>();
        ASSERT_NE(stage, nullptr);
        SCOPED_TRACE(stage->twin().className);
        stage->onMenuButtonClicked(nullptr);
        stepSeconds(2.0);
        // camera, menu, home, sound, replay, back
        EXPECT_EQ(expectButtonsInside("column out"), 6);
        expectPictureInside(stage->getSprayBottle(), "the bottle, flown in");
        for (int i = 0; i < 3; ++i) {
            tap(stage->getSprayBottle());
            stepSeconds(1.6);
            expectPictureInside(stage->getSprayBottle(), "the bottle, spraying");
            stepSeconds(2.0);
        }
        stepSeconds(2.6);
        expectPictureInside(stage->getIron(), "the iron at rest");
        // Dragged away and let go, it glides back to a place inside the window too.
        const loom::Point grip = worldCentre(stage->getIron());
        director()->handleTouchesBegin({0}, {toPixels(grip)});
        step();
        director()->handleTouchesMove({0}, {toPixels(grip + loom::Point(200, 100))});
        step();
        director()->handleTouchesEnd({0}, {toPixels(grip + loom::Point(200, 100))});
        stepSeconds(1.0);
        expectPictureInside(stage->getIron(), "the iron glided back");
    }
}

TEST_P(ButtonsInWindowTest, OutlineStagesWithTheChalkAtRestAndTheNextButtonSwaying) {
    for (loom::Scene* (*make)() : {&ShirtOutlineScene::scene, &OutlineTrouser::scene}) {
        director()->reset();
        run(make());
        OutlineStage* stage = layer<OutlineStage>();
        ASSERT_NE(stage, nullptr);
        SCOPED_TRACE(stage->twin().className);
        // camera, menu, back and the chalk button
        EXPECT_EQ(expectButtonsInside("at the start"), 4);
        tap(stage->getChalkButton());
        stepSeconds(1.2);
        expectPictureInside(stage->getChalk(), "the chalk at rest");
        for (int q = 0; q < 4; ++q) {
            const Rect target = stage->targetRect(q);
            const loom::Point to = stage->getBackground()->convertToWorldSpace(loom::Point(target.getMidX(), target.getMidY()));
            director()->handleTouchesBegin({0}, {toPixels(worldCentre(stage->getChalk()))});
            step();
            director()->handleTouchesMove({0}, {toPixels(to)});
            step();
            director()->handleTouchesEnd({0}, {toPixels(to)});
            stepSeconds(4.0);
        }
        ASSERT_TRUE(stage->getNextButton()->isVisible());
        stage->onMenuButtonClicked(nullptr);
        stepSeconds(0.5);
        // camera, menu, home, sound, replay, next, back and the chalk button
        EXPECT_EQ(expectButtonsInside("next shown, column out"), 8);
        step(30);
        EXPECT_EQ(expectButtonsInside("next button swayed"), 8);
    }
}

TEST_P(ButtonsInWindowTest, CuttingStagesWithTheScissorsAtEveryPlaceARouteLeavesThem) {
    for (loom::Scene* (*make)() : {&ShirtCuttingScene::scene, &CuttingTrouser::scene}) {
        director()->reset();
        run(make());
        CuttingStage* stage = layer<CuttingStage>();
        ASSERT_NE(stage, nullptr);
        SCOPED_TRACE(stage->twin().className);
        stepSeconds(0.7);  // the scissors button at the top of its pulse
        // camera, menu, back and the scissors button
        EXPECT_EQ(expectButtonsInside("at the start"), 4);
        tap(stage->getScissorsButton());
        stepSeconds(1.0);
        expectPictureInside(stage->getScissors(), "the scissors at rest");
        for (Quarter q : kQuarters) {
            SCOPED_TRACE(quarterName(q));
            // Touched on the piece's middle: the first uncut piece there is cut.
            const loom::Point to = worldCentre(stage->getPiece(q));
            director()->handleTouchesBegin({0}, {toPixels(worldCentre(stage->getScissors()))});
            step();
            director()->handleTouchesMove({0}, {toPixels(to)});
            step();
            director()->handleTouchesEnd({0}, {toPixels(to)});
            stepSeconds(4.0);
            expectPictureInside(stage->getScissors(), "the scissors where the route left them");
        }
        ASSERT_TRUE(stage->getNextButton()->isVisible());
        stage->onMenuButtonClicked(nullptr);
        stepSeconds(0.5);
        // camera, menu, home, sound, replay, next, back and the scissors button
        EXPECT_EQ(expectButtonsInside("next shown, column out"), 8);
        step(30);
        EXPECT_EQ(expectButtonsInside("next button swayed"), 8);
    }
}

TEST_P(ButtonsInWindowTest, SewingStagesWithTheWheelPulsingAndTheNextButtonSwaying) {
    for (loom::Scene* (*make)() : {&ShirtSewingScene::scene, &SewingTrouser::scene}) {
        director()->reset();
        run(make());
        SewingStage* stage = layer<SewingStage>();
        ASSERT_NE(stage, nullptr);
        SCOPED_TRACE(stage->twin().className);
        stepSeconds(2.0);  // the board in, the wheel at its largest
        // camera, menu, back, the wheel and the board's two arrows
        EXPECT_EQ(expectButtonsInside("board in"), 6);
        for (int i = 0; i < 4; ++i) {
            tap(stage->getMachineButton());
            stepSeconds(5.0);
        }
        ASSERT_TRUE(stage->getNextButton()->isVisible());
        stage->onMenuButtonClicked(nullptr);
        stepSeconds(0.5);
        // camera, menu, home, sound, replay, next, back, the wheel and the two arrows
        EXPECT_EQ(expectButtonsInside("next shown, column out"), 10);
        step(30);
        EXPECT_EQ(expectButtonsInside("next button swayed"), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ButtonsInWindowTest,
                         ::testing::Values(loom::Size(1024, 768), loom::Size(1366, 768), loom::Size(2400, 1080),
                                           loom::Size(2560, 1080)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
