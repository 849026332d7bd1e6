// Real frames of the dress-up, drawn offscreen: the child in the home-made garments in their
// cloths, grid garments on the body, a costume's back part behind it. With MENDORA_SHOT_DIR set,
// every frame taken is also written there as a PNG to look at.

#include <gtest/gtest.h>

#include <string>

#include "DressupFixture.h"
#include "support/ScreenFixture.h"

namespace {

using loom::Point;
using namespace game::test;
using Tab = DressupScene::Tab;

class DressupRenderTest : public ScreenFixture<DressupFixture> {
protected:
    DressupRenderTest() : ScreenFixture(Drawn::ShotsOnly) {}

    DressupScene* restartFor(int character) {
        restart();
        return openFor(character);
    }

    // The child as shot once the sparkles of the last change have died down.
    void settledShot(const std::string& name) {
        stepSeconds(1.0);
        shot("dressup_" + name);
    }
    Rgb onChild(const DressupScene* scene, const Point& fraction) const { return at(onBody(scene, fraction)); }
};

// A tint of (r, g, b) over white and light grey folds: the channel the tint keeps is far above
// the ones it takes away.
void expectTinted(const Rgb& got, const loom::Color3B& tint, const char* what) {
    const int channels[] = {got.r, got.g, got.b};
    const int wanted[] = {tint.r, tint.g, tint.b};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(channels[i], wanted[i], 70) << what << " channel " << i << " (" << got.r << ", " << got.g << ", "
                                                << got.b << ")";
    }
}

TEST_P(DressupRenderTest, EachChildWearsTheHomeMadeGarmentsInTheChosenCloths) {
    Clothe* cloth = item<Clothe>(game()->m_clothes, 1);  // green
    const loom::Color3B trousers(0, 30, 255);           // blue
    for (int character : {1, 2, 3}) {
        SCOPED_TRACE(character);
        player()->m_shirtCloth = cloth;
        player()->m_trouserColor = trousers;
        DressupScene* scene = restartFor(character);
        settledShot("home_made_" + std::to_string(character));
        // The chest and a trouser leg, clear of seams and folds.
        expectTinted(onChild(scene, Point(0.5f, 0.37f)), cloth->getColor(), "shirt");
        expectTinted(onChild(scene, Point(0.42f, 0.17f)), trousers, "trousers");
    }
}

void expectNear(const Rgb& got, const Rgb& want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST_P(DressupRenderTest, GridGarmentsCoverTheHomeMadeOnesAndACostumesBackStaysBehindTheChild) {
    const Rgb kSkin[] = {{0x8a, 0x54, 0x33}, {0xe9, 0xb4, 0x8a}, {0xfd, 0xdc, 0xc6}};
    player()->m_shirtCloth = item<Clothe>(game()->m_clothes, 1);  // green
    for (int character : {1, 2, 3}) {
        SCOPED_TRACE(character);
        DressupScene* scene = restartFor(character);
        wearItem(scene, Tab::ShirtsTab, 0);      // red, with a star in the middle
        wearItem(scene, Tab::CostumesTab, 8);    // the lion: a mane all round the head, behind it
        wearItem(scene, Tab::AdOnsTab, 0);       // a yellow star, dragged onto the hair
        drag(onBody(scene, Point(0.5f, 0.4f)), onBody(scene, Point(0.3f, 0.8f)));
        settledShot("lion_" + std::to_string(character));
        // The face shows through the mane; beside the head the mane shows.
        expectNear(onChild(scene, Point(0.4f, 0.625f)), kSkin[character - 1], 40, "the face");
        expectNear(onChild(scene, Point(0.893f, 0.703f)), Rgb{0xe6, 0x51, 0x00}, 50, "the mane");
        expectNear(onChild(scene, Point(0.3f, 0.8f)), Rgb{0xff, 0xd2, 0x3f}, 40, "the sticker where it was left");

        // Without the costume the grid shirt shows where the home-made one was.
        DressupScene* plain = restartFor(character);
        wearItem(plain, Tab::ShirtsTab, 0);
        settledShot("red_shirt_" + std::to_string(character));
        expectNear(onChild(plain, Point(0.383f, 0.344f)), Rgb{0xe5, 0x39, 0x35}, 50, "the grid shirt");
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DressupRenderTest, bothWindows(), windowName);

}  // namespace
