/*
 * Opens the exit dialog on a small recording layer, taps its Yes and No pictures and checks what
 * follows once the shrinking has ended. Each test gets a new scene with one opener in it, and the
 * dialog is put on that opener at depth 200. No answers through the opener's callback and removes
 * the dialog, while Yes pauses the music and ends the game. Since both act after the animation,
 * the tests press first, let about a quarter of a second pass and then look at the opener, the
 * director and the audio recorder.
 */
#include <gtest/gtest.h>

#include "loom/nodes/Label.h"
#include "loom/nodes/Layer.h"
#include "overlays/ExitDialog.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;
using namespace game::test;

// An opener that counts how often the dialog told it of a dismissal.
class Opener : public loom::Layer {
public:
    bool init() override { return Layer::init(); }
    void dismissed(loom::Ref* object) {
        ++calls;
        lastObject = object;
    }
    int calls = 0;
    // Starts as a non-null marker that is compared but not dereferenced. A null found here later
    // therefore proves that the callback ran and passed null.
    loom::Ref* lastObject = reinterpret_cast<loom::Ref*>(1);
};

class ExitDialogTest : public SceneFixture {
protected:
    // The opener must already be in the running scene when a test adds the dialog to it.
    void SetUp() override {
        SceneFixture::SetUp();
        m_opener = loom::createAutoreleased<Opener>();
        loom::Scene* scene = loom::Scene::create();
        scene->setName("DialogHost");
        scene->addChild(m_opener);
        run(scene);
    }
    ExitDialog* open(ExitDialog* dialog) {
        EXPECT_NE(dialog, nullptr);
        m_opener->addChild(dialog, 200);
        step();
        return dialog;
    }
    void press(ExitDialog* dialog, const char* picture) {
        // The item holds the picture twice (normal and selected); the normal one shows.
        const auto found = allPictures(dialog, picture);
        ASSERT_FALSE(found.empty()) << picture;
        ASSERT_TRUE(found[0]->isVisible()) << picture;
        tap(found[0]);
    }
    Opener* m_opener = nullptr;
};

TEST_F(ExitDialogTest, AsksTheQuestionOnAnInvisiblePanel) {
    ExitDialog* dialog = open(ExitDialog::create(m_opener, "kept title", &Opener::dismissed));
    const loom::Size win = director()->getWinSize();
    EXPECT_EQ(dialog->getOpacity(), 0);
    EXPECT_EQ(dialog->getContentSize(), win);
    EXPECT_EQ(dialog->getPosition(), Point(0, 0));
    EXPECT_TRUE(dialog->isTouchEnabled());
    EXPECT_EQ(dialog->getTitle(), "kept title");
    loom::LayerColor* panel = dialog->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(panel->getColor(), loom::Color3B(139, 119, 101));
    // Both sides derive from the window's width: a window 1000 wide gives a panel of 700 by 400,
    // whatever its height.
    EXPECT_EQ(panel->getContentSize(), loom::Size(0.7f * win.width, 0.4f * win.width));
    EXPECT_EQ(worldCentre(panel), Point(win.width / 2, win.height / 2));
    loom::Label* question = nullptr;
    // Keeps the first label among the children and ignores later ones.
    for (loom::Node* child : panel->getChildren()) {
        question = question ? question : dynamic_cast<loom::Label*>(child);
    }
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), "Do you want to quit ?");
    EXPECT_EQ(question->getFontName(), "Fonts/GROBOLD.ttf");
    EXPECT_EQ(question->getFontSize(), 40.0f);
    EXPECT_EQ(question->getColor(), loom::Color3B(0, 0, 0));
    const loom::Size p = panel->getContentSize();
    EXPECT_EQ(question->getPosition(), Point(0.5f * p.width, 0.65f * p.height));
    // The picture sits inside its menu item, so the position relative to the panel is the
    // parent's.
    EXPECT_EQ(allPictures(panel, "Images/Popup/yes.png").at(0)->getParent()->getPosition(),
              Point(0.6f * p.width, 0.45f * p.height));
    EXPECT_EQ(allPictures(panel, "Images/Popup/no.png").at(0)->getParent()->getPosition(),
              Point(0.4f * p.width, 0.45f * p.height));
}

TEST_F(ExitDialogTest, NoShrinksTellsTheOpenerWithNoObjectAndRemovesTheDialog) {
    ExitDialog* dialog = open(ExitDialog::create(m_opener, "", &Opener::dismissed));
    // The dialog removes itself, so this reference keeps it readable for the checks after that.
    loom::RefPtr<ExitDialog> keep(dialog);
    press(dialog, "Images/Popup/no.png");
    // The press alone tells the opener nothing; the call comes after the shrinking.
    EXPECT_EQ(m_opener->calls, 0);
    stepSeconds(0.25);
    EXPECT_EQ(m_opener->calls, 1);
    EXPECT_EQ(m_opener->lastObject, nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(dialog->getScale(), 0.0f);
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(ExitDialogTest, WithoutATargetNoSimplyRemovesTheDialog) {
    ExitDialog* dialog = open(ExitDialog::create(nullptr, "", ExitDialog::Selector()));
    press(dialog, "Images/Popup/no.png");
    stepSeconds(0.3);
    // Looks for the picture under the opener instead of asking the dialog, which nothing here
    // keeps alive after its removal.
    EXPECT_TRUE(allPictures(m_opener, "Images/Popup/no.png").empty());
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(ExitDialogTest, YesPausesTheMusicThenEndsTheGameEvenIfNoFollowsAtOnce) {
    // Music has to be playing first, or the paused state at the end would prove little.
    SoundManager::sharedSoundManager()->playBGMLoop();
    ExitDialog* dialog = open(ExitDialog::create(m_opener, "", &Opener::dismissed));
    press(dialog, "Images/Popup/yes.png");
    press(dialog, "Images/Popup/no.png");  // while it shrinks
    EXPECT_FALSE(director()->isEnded());
    stepSeconds(0.25);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Paused);
    const auto& calls = m_audio->calls();
    ASSERT_FALSE(calls.empty());
    // The pause is the last audio call, so no sound or music was started after it.
    EXPECT_EQ(calls.back().op, loom::AudioOp::Pause);
}

}  // namespace
