/*
 * Drives the privacy notice on a running scene and checks its layout, link, accept button,
 * scrolling text and hold on touches. Apart from the layout test, the tests get a settled notice
 * from showOver, act on it with taps, drags and stepped time, then read the node tree, the
 * recorded openURL calls or the stored settings. The tests step time themselves, so a position is
 * read only after the step that should produce it. Accepting stores a flag, after which
 * showPrivacyPolicy returns null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loom/nodes/Label.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/ScrollView.h"
#include "overlays/PindlePrivacyPolicyX.h"
#include "scenes/MainScene.h"
#include "shell/BuildSettings.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;
using loom::Size;

class PindlePrivacyPolicyXTest : public game::test::SceneFixture {
protected:
    // The notice over a running scene, dropped in and settled.
    PindlePrivacyPolicyX* showOver(loom::Scene* scene) {
        // The scene has to run first, because the notice is attached to running(). A refused
        // notice comes back as null without a step, which is why callers assert on the result
        // before using it.
        run(scene);
        PindlePrivacyPolicyX* notice = PindlePrivacyPolicyX::showPrivacyPolicy(running());
        if (notice != nullptr) {
            // The extra tenth of a second carries time past the end of the drop, so later taps and
            // positions refer to the resting place and not to a moving panel.
            stepSeconds(PindlePrivacyPolicyX::kDropInSeconds + 0.1);
        }
        return notice;
    }
    std::vector<std::string> openedUrls() const {
        std::vector<std::string> out;
        // Keeps call order and repeats, so a test can count openings as well as compare them. A
        // call without a first argument, or with one that is not a string, throws and fails the
        // test.
        for (const auto& call : m_host->callsTo("openURL")) {
            out.push_back(std::get<std::string>(call.args.at(0)));
        }
        return out;
    }
};

// Does without showOver because it needs the first frame of the drop as well as its end. Positions
// inside the panel are worked out from the sizes of the nodes, so those checks do not depend on
// the exact size of the pictures.
TEST_F(PindlePrivacyPolicyXTest, TheNoticeDropsInWithItsTextItsLinkAndItsButton) {
    run(loom::Scene::create());
    PindlePrivacyPolicyX* notice = PindlePrivacyPolicyX::showPrivacyPolicy(running());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getParent(), running());
    EXPECT_EQ(notice->getZOrder(), 0);
    // One frame only, so the notice is still near its start. With a window 768 points high, the
    // limit of 700 leaves 68 points for the fall in this frame.
    step();
    EXPECT_GT(notice->getPositionY(), 700.0f);  // starts a screen above
    stepSeconds(PindlePrivacyPolicyX::kDropInSeconds);
    EXPECT_EQ(notice->getPosition(), Point(0, 0));

    loom::Sprite* panel = notice->getNoticeBackground();
    ASSERT_NE(panel, nullptr);
    const Size p = panel->getContentSize();
    EXPECT_EQ(panel->getPosition(), Point(683, 384));
    loom::Sprite* header = findPicture("PindleParentalControls/ppx_header.png");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getParent(), panel);
    EXPECT_FLOAT_EQ(worldBox(header).getMaxY(), worldBox(panel).getMaxY());  // flush with the top
    loom::Sprite* icon = findPicture("Icon@2x.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), header);
    EXPECT_EQ(icon->getPosition(), Point(0.9f * icon->getContentSize().width, 0.5f * header->getContentSize().height));

    loom::MenuItemImage* accept = notice->getAcceptButton();
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(findPicture("PindleParentalControls/ppx_accept.png"), accept->getNormalImage());
    // Half the button's height plus ten points: a button 60 points high would be expected at y =
    // 0.5 * 60 + 10 = 40.
    EXPECT_EQ(accept->getPosition(), Point(0.5f * p.width, 0.5f * accept->getContentSize().height + 10.0f));
    loom::MenuItemLabel* link = notice->getLinkButton();
    ASSERT_NE(link, nullptr);
    auto* linkText = dynamic_cast<loom::Label*>(link->getLabel());
    ASSERT_NE(linkText, nullptr);
    EXPECT_EQ(linkText->getString(), "Privacy Policy");
    EXPECT_EQ(linkText->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(linkText->getFontSize(), 20.0f);
    EXPECT_EQ(linkText->getColor(), loom::Color3B(0, 0, 255));
    const Size l = link->getContentSize();
    EXPECT_EQ(link->getPosition(), Point(0.6f * l.width, 0.8f * l.height));
    EXPECT_EQ(accept->getParent(), link->getParent());
    EXPECT_EQ(accept->getParent()->getZOrder(), 1);

    loom::ScrollView* scroll = notice->getScrollView();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getParent(), panel);
    EXPECT_EQ(scroll->getViewSize(), Size(0.94f * p.width, 0.4f * p.height));
    // The content is 0.9 panel heights tall and the view 0.4, so half a panel height is out of
    // sight at a time.
    EXPECT_EQ(scroll->getContentSize(), Size(0.94f * p.width, 0.9f * p.height));
    EXPECT_EQ(scroll->getDirection(), loom::ScrollViewDirection::Vertical);
    EXPECT_TRUE(scroll->isBounceable());
    EXPECT_EQ(scroll->getPosition(), Point(0.1f * accept->getContentSize().width, 1.9f * accept->getContentSize().height));
    EXPECT_EQ(scroll->getContentOffset(), Point(0, scroll->minContainerOffset().y));  // the top line shows
    ASSERT_EQ(scroll->getContainer()->getChildren().size(), 1u);
    auto* text = dynamic_cast<loom::Label*>(scroll->getContainer()->getChildren().front());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(text->getFontSize(), 20.0f);
    EXPECT_EQ(text->getColor(), loom::Color3B(0, 0, 0));
    EXPECT_EQ(text->getHorizontalAlignment(), loom::TextHAlignment::Left);
    // The label is a full panel height, more than the 0.9 of the content. Its top edge is
    // therefore the one that must line up; with the bottoms aligned the first line would stick out
    // above the content.
    EXPECT_EQ(text->getDimensions(), Size(0.9f * p.width, p.height));
    // The top of the text is the top of the content.
    EXPECT_FLOAT_EQ(worldBox(text).getMaxY(), worldBox(scroll->getContainer()).getMaxY());
    const std::string page = std::string(buildsettings::kPrivacyPolicyUrl).substr(std::string("https://").size());
    EXPECT_EQ(text->getString(),
              "PRIVACY POLICY:\n"
              "As a designer of kids games, we understand how important privacy is in this modern, digital world. "
              "You can read our privacy policy here: " + page + ".\n"
              "\n"
              "ADVERTISEMENT:\n"
              "This app contains advertisements which may take you outside of our app.\n"
              "\n"
              "NEED HELP?\n"
              "Contact us with any questions or comments: " + std::string(buildsettings::kSupportMailAddress));
}

TEST_F(PindlePrivacyPolicyXTest, TheLinkOpensThePageAndTheNoticeStays) {
    PindlePrivacyPolicyX* notice = showOver(loom::Scene::create());
    ASSERT_NE(notice, nullptr);
    // Two taps must give two openings: the first tap neither uses up the link nor closes the
    // notice.
    tap(notice->getLinkButton());
    tap(notice->getLinkButton());
    EXPECT_EQ(openedUrls(), (std::vector<std::string>(2, buildsettings::kPrivacyPolicyUrl)));
    stepSeconds(2.0);
    EXPECT_EQ(notice->getParent(), running());
    EXPECT_EQ(notice->getPosition(), Point(0, 0));
    EXPECT_FALSE(loom::Settings::getInstance().hasKey(PindlePrivacyPolicyX::kAcceptedKey));
}

TEST_F(PindlePrivacyPolicyXTest, AcceptingStoresTheFlagAndTheNoticeLeavesAndNeverShowsAgain) {
    PindlePrivacyPolicyX* notice = showOver(loom::Scene::create());
    ASSERT_NE(notice, nullptr);
    // Keeps the object alive after it leaves the tree, so its parent can still be read at the end
    // of the departure.
    loom::RefPtr<PindlePrivacyPolicyX> held = notice;
    std::vector<std::string> flushed;
    // Each flushed pair becomes one entry, so a second tap that stored the flag again would show
    // up as a second element.
    loom::Settings::getInstance().setFlushObserver(
        [&flushed](const std::string& key, const std::string& value) { flushed.push_back(key + "=" + value); });
    // Taken before the first tap, because the button moves away with the notice. The second tap
    // lands on the same spot of the window, not on the button's new place.
    const Point acceptAt = worldCentre(notice->getAcceptButton());
    tapAt(acceptAt);
    tapAt(acceptAt);  // again, while it leaves
    EXPECT_EQ(flushed, std::vector<std::string>{"PindlePrivacyPolicy=true"});
    EXPECT_TRUE(notice->isAccepted());
    // Stops a tenth of a second before the end, when the panel is already above the window but the
    // notice still exists. The next step of 0.2 passes the end by a tenth.
    stepSeconds(PindlePrivacyPolicyX::kLeaveSeconds - 0.1);
    EXPECT_GT(worldBox(notice->getNoticeBackground()).getMinY(), 768.0f);  // out of view
    stepSeconds(0.2);
    EXPECT_EQ(held->getParent(), nullptr);  // gone, menu and text with it

    // The notice has no parent any more, so this null comes from the accepted flag and not from a
    // notice that is still up.
    EXPECT_EQ(PindlePrivacyPolicyX::showPrivacyPolicy(running()), nullptr);
    // The next start, on the same data directory.
    loom::Settings::resetInstance();
    director()->reset();
    run(MainScene::scene());
    EXPECT_EQ(PindlePrivacyPolicyX::showPrivacyPolicy(running()), nullptr);
}

TEST_F(PindlePrivacyPolicyXTest, ASecondShowWhileOneIsUpAddsNothing) {
    PindlePrivacyPolicyX* notice = showOver(loom::Scene::create());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(PindlePrivacyPolicyX::showPrivacyPolicy(running()), nullptr);
    // The null result alone would not reveal a second panel left in the tree, hence the count of
    // background pictures.
    EXPECT_EQ(allPictures(running(), "PindleParentalControls/ppx_background.png").size(), 1u);
    EXPECT_EQ(PindlePrivacyPolicyX::showPrivacyPolicy(nullptr), nullptr);
}

// The play button of the main menu lies under the panel: a tap on the panel must not start the
// game, while the scene around the panel stays live.
TEST_F(PindlePrivacyPolicyXTest, TouchesOnThePanelDoNotReachTheSceneBeneath) {
    int pressed = 0;
    loom::MenuItem* under = loom::MenuItem::create([&pressed](loom::Ref*) { ++pressed; });
    // Centred at (683, 384), the button fills the 1366 by 768 window, so a tap that the notice
    // lets through presses it wherever it lands.
    under->setContentSize(Size(1366, 768));
    under->setPosition(683, 384);
    loom::Menu* menu = loom::Menu::create({under});
    menu->setPosition(0, 0);
    loom::Scene* scene = loom::Scene::create();
    scene->addChild(menu);
    PindlePrivacyPolicyX* notice = showOver(scene);
    ASSERT_NE(notice, nullptr);
    const loom::Rect panel = worldBox(notice->getNoticeBackground());
    tapAt(Point(panel.getMidX(), panel.getMidY()));                   // on the text
    tapAt(Point(panel.getMinX() + 40, panel.getMaxY() - 20));         // on the header
    EXPECT_EQ(pressed, 0);
    // The counter-check: a press here proves the button does work, so the zero above is due to the
    // panel.
    tapAt(Point(panel.getMinX() - 50, panel.getMidY()));              // beside the panel
    EXPECT_EQ(pressed, 1);
    // The panel holds back touches for the scene only; its own link still receives them and opens
    // the page.
    tap(notice->getLinkButton());
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(openedUrls().size(), 1u);
}

TEST_F(PindlePrivacyPolicyXTest, TheTextScrollsFromItsTopLine) {
    PindlePrivacyPolicyX* notice = showOver(loom::Scene::create());
    ASSERT_NE(notice, nullptr);
    loom::ScrollView* scroll = notice->getScrollView();
    const Point top = scroll->getContentOffset();
    // Without hidden text the drag below would have nothing to move, so the test stops here in
    // that case.
    ASSERT_LT(scroll->minContainerOffset().y, 0.0f);  // more text than the view shows
    const Point centre = worldCentre(scroll);
    // Dragging up by 150 raises the offset from its negative minimum towards 0, where the end of
    // the content is reached. The half second lets the movement settle before both limits are
    // checked.
    drag(centre, centre + Point(0, 150));
    stepSeconds(0.5);
    EXPECT_GT(scroll->getContentOffset().y, top.y + 100.0f);
    EXPECT_LE(scroll->getContentOffset().y, 0.0f);
}

}  // namespace
