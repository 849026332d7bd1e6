// Everything a child touches in the dress-up lies inside the window at 4:3 and at 16:9: the
// base, back and next buttons, every category button and every grid box once scrolled to, and
// a sticker where it is placed.

#include <gtest/gtest.h>

#include "loom/nodes/Menu.h"
#include "loom/nodes/ScrollView.h"
#include "DressupFixture.h"

namespace {

using loom::Rect;
using namespace game::test;
using Tab = DressupScene::Tab;

class DressupInWindowTest : public DressupFixture, public ::testing::WithParamInterface<loom::Size> {
protected:
    void SetUp() override {
        DressupFixture::SetUp();
        useFrame(GetParam().width, GetParam().height);
    }
    void expectInside(const loom::Node* node, const std::string& what) {
        const loom::Size win = director()->getWinSize();
        const Rect box = worldBox(node);
        EXPECT_GE(box.getMinX(), -0.5f) << what;
        EXPECT_LE(box.getMaxX(), win.width + 0.5f) << what;
        EXPECT_GE(box.getMinY(), -0.5f) << what;
        EXPECT_LE(box.getMaxY(), win.height + 0.5f) << what;
    }
};

TEST_P(DressupInWindowTest, TheBaseAndNavigationButtons) {
    DressupScene* scene = openFor(2);
    ASSERT_NE(scene, nullptr);
    scene->onMenuButtonClicked(nullptr);
    stepSeconds(0.5);
    for (loom::Node* button : std::initializer_list<loom::Node*>{
             scene->getCameraButton(), scene->getMenuButton(), scene->getHomeButton(), scene->getSoundButton(),
             scene->getRefreshButton(), scene->getNextButton(), scene->getPrevButton()}) {
        ASSERT_TRUE(button->isVisible());
        expectInside(button, "a base or navigation button");
    }
}

TEST_P(DressupInWindowTest, EveryCategoryButtonAndEveryGridBoxOnceScrolledTo) {
    DressupScene* scene = openFor(1);
    for (Tab tab : {Tab::ShoesTab, Tab::ShirtsTab, Tab::PentsTab, Tab::CostumesTab, Tab::AdOnsTab}) {
        SCOPED_TRACE(tab);
        loom::MenuItem* button = scene->getCategoryButton(tab);
        scrollIntoView(scene->getCategoryScrollView(), button);
        // The part that shows is what the child can touch.
        const Rect shown = shownPart(button, scene->getCategoryScrollView());
        const loom::Size win = director()->getWinSize();
        EXPECT_GE(shown.getMinX(), -0.5f);
        EXPECT_LE(shown.getMaxX(), win.width + 0.5f);
        EXPECT_GE(shown.getMinY(), -0.5f);
        EXPECT_LE(shown.getMaxY(), win.height + 0.5f);
        EXPECT_GE(shown.size.height, 0.9f * worldBox(button).size.height);
        showCategory(scene, tab);
        const auto& boxes = scene->getGridButtons();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            scrollIntoView(scene->getItemsScrollView(), boxes[i].get());
            expectInside(boxes[i].get(), "grid box " + std::to_string(i));
        }
    }
    // A sticker (the last grid shown) lands on the child, inside the window.
    pick(scene, 0);
    ASSERT_EQ(scene->getPlacedAdOnSprites().size(), 1u);
    expectInside(scene->getPlacedAdOnSprites().front().get(), "a placed sticker");
}

INSTANTIATE_TEST_SUITE_P(Windows, DressupInWindowTest, ::testing::Values(loom::Size(1024, 768), loom::Size(1366, 768)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
