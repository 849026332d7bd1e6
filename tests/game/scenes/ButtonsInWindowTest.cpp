// Every button a child can press shows whole inside the window at 4:3 and at 16:9: the
// painted part of its picture (pictures may carry a transparent margin) lies in the window.

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "loom/nodes/Menu.h"
#include "loom/nodes/ScrollView.h"
#include "loom/platform/Image.h"
#include "overlays/ExitDialog.h"
#include "overlays/GridLayer.h"
#include "dressup/DressupScene.h"
#include "dressup/EndGame.h"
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

// The painted part of a picture as fractions of its size, y upward as nodes see it.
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
    const float w = static_cast<float>(image.getWidth());
    const float h = static_cast<float>(image.getHeight());
    const Rect box(static_cast<float>(minX) / w, static_cast<float>(image.getHeight() - 1 - maxY) / h,
                   static_cast<float>(maxX - minX + 1) / w, static_cast<float>(maxY - minY + 1) / h);
    cache[path] = box;
    return box;
}

// The painted part of a picture in bands of 8 rows, each the box of what is painted in it, as
// fractions of the picture's size: close enough to its outline to tell a button beside a
// character's feet from one on her hair.
const std::vector<Rect>& paintedBands(const loom::Texture2D* texture) {
    static std::map<std::string, std::vector<Rect>> cache;
    const std::string& path = texture->getSourcePath().empty() ? texture->getKey() : texture->getSourcePath();
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    std::vector<Rect>& bands = cache[path];
    loom::Image image;
    if (!image.initWithImageFile(path)) {
        ADD_FAILURE() << "cannot read " << path;
        return bands;
    }
    constexpr int kRows = 8;
    const auto& data = image.getData();
    const int w = image.getWidth();
    const int h = image.getHeight();
    for (int top = 0; top < h; top += kRows) {
        int minX = w, maxX = -1, minY = h, maxY = -1;
        for (int y = top; y < std::min(h, top + kRows); ++y) {
            for (int x = 0; x < w; ++x) {
                if (data[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 16) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        if (maxX >= 0) {
            bands.emplace_back(static_cast<float>(minX) / w, static_cast<float>(h - 1 - maxY) / h,
                               static_cast<float>(maxX - minX + 1) / w, static_cast<float>(maxY - minY + 1) / h);
        }
    }
    return bands;
}

float gapBetween(const Rect& a, const Rect& b) {
    return std::max(std::max(a.getMinX() - b.getMaxX(), b.getMinX() - a.getMaxX()),
                    std::max(a.getMinY() - b.getMaxY(), b.getMinY() - a.getMaxY()));
}

// The painted part of a sprite's picture in the sprite's own points (a picture drawn for a
// 768-high frame is shown larger on a higher one).
Rect paintedPart(const loom::Sprite* picture) {
    const Rect box = paintedBox(picture->getTexture());
    const loom::Size size = picture->getContentSize();
    return Rect(box.origin.x * size.width, box.origin.y * size.height, box.size.width * size.width,
                box.size.height * size.height);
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

// Thumbnails inside the picker's scroll view are clipped by design and are not checked, nor are
// buttons that take no touch (a menu under a dialog).
void collectButtons(loom::Node* node, std::vector<loom::MenuItem*>& out) {
    auto* menu = node != nullptr ? dynamic_cast<const loom::Menu*>(node->getParent()) : nullptr;
    const bool pressable = menu == nullptr || menu->isEnabled();
    if (auto* item = dynamic_cast<loom::MenuItem*>(node);
        item && item->isEnabled() && pressable && shown(item) && !insideScrollView(item)) {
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

    // A reset director forgets the frame's content scale.
    void restart() {
        director()->reset();
        useFrame(GetParam().width, GetParam().height);
    }

    // The painted bands of a button's pictures, in the window.
    static std::vector<Rect> paintedBandsOf(const loom::MenuItem* item) {
        std::vector<Rect> all;
        for (loom::Node* child : item->getChildren()) {
            auto* picture = dynamic_cast<loom::Sprite*>(child);
            if (picture == nullptr || !picture->isVisible() || picture->getTexture() == nullptr) {
                continue;
            }
            const loom::Size size = picture->getContentSize();
            for (const Rect& band : paintedBands(picture->getTexture())) {
                const Rect local(band.origin.x * size.width, band.origin.y * size.height, band.size.width * size.width,
                                 band.size.height * size.height);
                all.push_back(picture->nodeToWorldTransform().apply(local));
            }
        }
        return all;
    }

    void expectApart(const std::vector<loom::MenuItem*>& buttons) {
        const float least = 8.0f * director()->getWinSize().height / 768.0f;
        std::vector<std::vector<Rect>> bands;
        for (const loom::MenuItem* item : buttons) {
            bands.push_back(paintedBandsOf(item));
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                float gap = std::numeric_limits<float>::max();
                for (const Rect& a : bands[i]) {
                    for (const Rect& b : bands[j]) {
                        gap = std::min(gap, gapBetween(a, b));
                    }
                }
                EXPECT_GE(gap, least) << describe(buttons[i]) << " and " << describe(buttons[j]);
            }
        }
    }

    static std::string describe(const loom::MenuItem* item) {
        for (loom::Node* child : item->getChildren()) {
            if (auto* picture = dynamic_cast<loom::Sprite*>(child); picture && picture->getTexture()) {
                return picture->getTexture()->getKey();
            }
        }
        return "a button without a picture";
    }

    // The painted part of a picture a child grabs or taps (a tool) lies in the window.
    void expectPictureInside(const loom::Sprite* picture, const char* what) {
        ASSERT_NE(picture, nullptr) << what;
        const loom::Size win = director()->getWinSize();
        const Rect box = picture->nodeToWorldTransform().apply(paintedPart(picture));
        EXPECT_GE(box.getMinX(), -0.5f) << what;
        EXPECT_LE(box.getMaxX(), win.width + 0.5f) << what;
        EXPECT_GE(box.getMinY(), -0.5f) << what;
        EXPECT_LE(box.getMaxY(), win.height + 0.5f) << what;
    }

    // Checks every shown button of the running scene: inside the window, and apart from every
    // other by at least 8 pixels of a 768-high frame. Answers how many pictures were checked.
    // While an entrance still moves them, buttons may pass over each other: `apart` false
    // checks only that they are inside.
    int expectButtonsInside(const char* when, bool apart = true) {
        SCOPED_TRACE(when);
        const loom::Size win = director()->getWinSize();
        std::vector<loom::MenuItem*> buttons;
        collectButtons(running(), buttons);
        if (apart) {
            expectApart(buttons);
        }
        int checked = 0;
        for (loom::MenuItem* item : buttons) {
            for (loom::Node* child : item->getChildren()) {
                auto* picture = dynamic_cast<loom::Sprite*>(child);
                if (picture == nullptr || !picture->isVisible() || picture->getTexture() == nullptr) {
                    continue;
                }
                const Rect box = picture->nodeToWorldTransform().apply(paintedPart(picture));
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
    EXPECT_EQ(expectButtonsInside("while built", false), 4);
    stepSeconds(2.5);
    EXPECT_EQ(expectButtonsInside("after the entrance"), 4);
    key(loom::KeyCode::Back);
    stepSeconds(1.0);
    // The menu under the dialog takes no touches: only yes and no count.
    EXPECT_EQ(expectButtonsInside("with the exit dialog"), 2);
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
        restart();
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
        expectPictureInside(scene->getPicker()->getBase(), "the cloth board");
        step(30);  // the next button sways to its far side
        EXPECT_EQ(expectButtonsInside("next button swayed"), 9);
    }
}

TEST_P(ButtonsInWindowTest, IroningStagesWithTheBottleAtEachSprayAndTheIronAtRest) {
    for (loom::Scene* (*make)() : {&IroningScene::scene, &IroningTrouser::scene}) {
        restart();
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
        restart();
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
        restart();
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
        restart();
        run(make());
        SewingStage* stage = layer<SewingStage>();
        ASSERT_NE(stage, nullptr);
        SCOPED_TRACE(stage->twin().className);
        stepSeconds(2.0);  // the board in, the wheel at its largest
        // camera, menu, back, the wheel and the board's two arrows
        EXPECT_EQ(expectButtonsInside("board in"), 6);
        expectPictureInside(stage->getThreadPicker()->getBase(), "the thread board");
        for (int i = 0; i < 4; ++i) {
            tap(stage->getMachineButton());
            stepSeconds(5.0);
        }
        ASSERT_TRUE(stage->getNextButton()->isVisible());
        stage->onMenuButtonClicked(nullptr);
        stepSeconds(0.5);
        // camera, menu, home, sound, replay, next, back and the two arrows (the wheel takes no
        // more touches once the last seam is sewn)
        EXPECT_EQ(expectButtonsInside("next shown, column out"), 9);
        step(30);
        EXPECT_EQ(expectButtonsInside("next button swayed"), 9);
    }
}

TEST_P(ButtonsInWindowTest, DressupWithTheColumnOut) {
    run(DressupScene::scene());
    DressupScene* scene = layer<DressupScene>();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);  // the columns slid in
    scene->onMenuButtonClicked(nullptr);
    stepSeconds(0.5);
    // camera, menu, home, sound, replay, next and back; the columns scroll and are left out
    EXPECT_EQ(expectButtonsInside("column out"), 7);
}

TEST_P(ButtonsInWindowTest, FinaleWithTheColumnOut) {
    run(EndGame::scene());
    EndGame* scene = layer<EndGame>();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);
    scene->onMenuButtonClicked(nullptr);
    stepSeconds(0.5);
    // camera, menu, home, sound, replay, rate, share and the next character
    EXPECT_EQ(expectButtonsInside("column out"), 8);
}

INSTANTIATE_TEST_SUITE_P(Windows, ButtonsInWindowTest,
                         ::testing::Values(loom::Size(1024, 768), loom::Size(1366, 768), loom::Size(2400, 1080),
                                           loom::Size(2560, 1080)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
