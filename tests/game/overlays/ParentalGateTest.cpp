/*
 * Drives the arithmetic gate through its keypad and checks the questions, the layout, the verdicts
 * and the calls its opener receives. Each gate is seeded just before it is created, which makes
 * its question predictable. A recording caller lies underneath and logs "done", "cancel" and
 * "button" in the order they come, so the tests check order as well as number. A right answer
 * calls done at once and cancel a second later, a wrong one leads to cancel alone, and afterwards
 * the gate removes itself. The fixture holds references to the gates so they can still be examined
 * then.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "loom/base/Random.h"
#include "loom/nodes/Label.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "overlays/PindleParentalGateX.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;
using loom::Rect;
using namespace game::test;

// Touching edges count as inside.
bool inside(const Rect& outer, const Rect& inner) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// Questions the engine's source gives with these seeds (kind, then the two numbers).
constexpr std::uint64_t kSeedAddition = 1;         // 9 + 44 = 53
constexpr std::uint64_t kSeedSubtraction = 6;      // drawn 8 and 34: the larger goes first
constexpr std::uint64_t kSeedEqualNumbers = 41;    // drawn 19 and 19, then again: 53 - 35 = 18
constexpr std::uint64_t kSeedThreeDigits = 12;     // 76 + 25 = 101

// The caller: a layer with a button under where the gate stands, recording what it hears.
class Caller : public loom::Layer {
public:
    static Caller* create() { return loom::createAutoreleased<Caller>(); }
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        // The button's place comes from the window size at this moment, so a test that changes the
        // frame must do so before it makes a caller.
        const loom::Size win = loom::Director::getInstance()->getWinSize();
        button = loom::MenuItemImage::create("Images/BaseScene/button_home.png", "Images/BaseScene/button_home.png",
                                             [this](loom::Ref*) { heard.push_back("button"); });
        // The middle of the window is where the panel comes to stand, so a tap that leaked through
        // the gate would show up as "button".
        button->setPosition(0.5f * win.width, 0.5f * win.height);
        loom::Menu* menu = loom::Menu::create({button});
        menu->setPosition(0, 0);
        addChild(menu, 100);
        return true;
    }
    // Done and cancel both expect a null object, so each test that triggers one of them checks the
    // argument as well.
    void done(loom::Ref* object) {
        EXPECT_EQ(object, nullptr);
        heard.push_back("done");
    }
    void cancel(loom::Ref* object) {
        EXPECT_EQ(object, nullptr);
        heard.push_back("cancel");
    }
    std::vector<std::string> heard;
    loom::MenuItemImage* button = nullptr;
};

class ParentalGateTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        startCaller();
    }
    void TearDown() override {
        // The gates kept here are released before the base fixture takes the rest down.
        m_gates.clear();
        SceneFixture::TearDown();
    }
    // Separate from SetUp because a test that resets the director needs a new caller. The heard
    // list is then the new caller's and starts empty.
    void startCaller() {
        loom::Scene* scene = loom::Scene::create();
        m_caller = Caller::create();
        scene->addChild(m_caller);
        run(scene);
    }
    // A gate as the finale opens it: on the caller at depth 60, 1.18 times its size. Kept
    // alive here so a test can look at it after it has removed itself.
    PindleParentalGateX* open(std::uint64_t seed) {
        // The question is drawn while the gate is created, so the seed has to be set before that
        // and nothing may draw a random number in between.
        loom::seedRandom(seed);
        PindleParentalGateX* gate = PindleParentalGateX::create(m_caller, &Caller::done, &Caller::cancel);
        EXPECT_NE(gate, nullptr);
        m_gates.emplace_back(gate);
        gate->setScale(1.18f);
        m_caller->addChild(gate, 60);
        return gate;
    }
    PindleParentalGateX* openAndLand(std::uint64_t seed) {
        PindleParentalGateX* gate = open(seed);
        // The extra tenth of a second makes sure the drop has ended, so positions can be measured.
        stepSeconds(PindleParentalGateX::kDropSeconds + 0.1);
        return gate;
    }
    void type(PindleParentalGateX* gate, const std::string& keys) {
        for (char key : keys) {
            // Turns the character into its digit: '5' - '0' is 5.
            tap(gate->getDigitButton(key - '0'));
        }
    }
    static std::string shown(const PindleParentalGateX* gate) { return gate->getAnswerLabel()->getString(); }
    static std::string question(const PindleParentalGateX* gate) { return gate->getQuestionLabel()->getString(); }
    std::vector<std::string>& heard() { return m_caller->heard; }

    Caller* m_caller = nullptr;
    std::vector<loom::RefPtr<PindleParentalGateX>> m_gates;
};

TEST_F(ParentalGateTest, AsksTheSeededQuestionWithTheLargerNumberFirst) {
    struct Case {
        std::uint64_t seed;
        const char* question;
        // 0 stands for an addition and 1 for a subtraction, as the cases below show.
        int kind;
        int answer;
    };
    const Case cases[] = {
        {kSeedAddition, "9 + 44 =", 0, 53},
        {kSeedSubtraction, "34 - 8 =", 1, 26},
        {kSeedEqualNumbers, "53 - 35 =", 1, 18},
        {kSeedThreeDigits, "76 + 25 =", 0, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        PindleParentalGateX* gate = open(c.seed);
        EXPECT_EQ(question(gate), c.question);
        EXPECT_EQ(gate->getQuestionKind(), c.kind);
        EXPECT_EQ(gate->getAnswer(), c.answer);
        EXPECT_EQ(gate->getQuestionLabel()->getColor(), loom::Color3B(255, 0, 0));
        // The box shows "0" before any key is pressed, though no digit has been entered.
        EXPECT_EQ(shown(gate), "0");
        EXPECT_EQ(gate->getAnswerLabel()->getColor(), loom::Color3B(0, 0, 0));
        // Takes the gate off the caller so that the next case starts without it; m_gates still
        // holds it.
        gate->removeFromParentAndCleanup(true);
    }
}

TEST_F(ParentalGateTest, TheKeypadReadsLikeAPhoneAndEveryKeyShowsInTheWindow) {
    // A wide and a narrower window of the same height, since the keys must fit the panel and the
    // panel the window in both.
    for (const loom::Size frame : {loom::Size(1366, 768), loom::Size(1024, 768)}) {
        SCOPED_TRACE(frame.width);
        // The order matters: the old scene goes first, then the frame changes, and then the caller
        // is made, which reads the new size.
        director()->reset();
        useFrame(frame.width, frame.height);
        startCaller();
        PindleParentalGateX* gate = openAndLand(kSeedAddition);
        const Rect window(0, 0, frame.width, frame.height);
        const Rect panel = worldBox(gate->getPanel());
        EXPECT_NEAR(panel.getMidX(), 0.5f * frame.width, 1.0f);
        // With a height of 768 this is 422.4, which is 38.4 above the middle.
        EXPECT_NEAR(panel.getMidY(), 0.55f * frame.height, 2.0f);  // 0.05 of the screen above the middle
        EXPECT_TRUE(inside(window, panel));

        std::vector<loom::MenuItem*> keys;
        for (int d = 0; d <= 9; ++d) {
            loom::MenuItem* key = gate->getDigitButton(d);
            ASSERT_NE(key, nullptr);
            ASSERT_FALSE(key->getChildren().empty());
            // The digit is drawn by the last child added to the key.
            auto* label = dynamic_cast<loom::Label*>(key->getChildren().back());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), std::to_string(d));
            keys.push_back(key);
        }
        keys.push_back(gate->getCancelButton());
        keys.push_back(gate->getDoneButton());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_TRUE(inside(panel, worldBox(keys[i]))) << "key " << i;
            // Starting at i + 1 compares each pair once and no key with itself.
            for (std::size_t j = i + 1; j < keys.size(); ++j) {
                EXPECT_FALSE(worldBox(keys[i]).intersectsRect(worldBox(keys[j]))) << i << " and " << j;
            }
        }
        auto centre = [&](int d) { return worldCentre(gate->getDigitButton(d)); };
        // 1 2 3 on top, 7 8 9 above the bottom row, "0" alone under 8, Cancel and Done beside it.
        EXPECT_GT(centre(1).y, centre(4).y);
        EXPECT_GT(centre(4).y, centre(7).y);
        EXPECT_GT(centre(7).y, centre(0).y);
        // Half a unit of tolerance, since the zero has to line up with the 8 but rounding may
        // shift it slightly.
        EXPECT_NEAR(centre(0).x, centre(8).x, 0.5f);
        EXPECT_LT(centre(1).x, centre(2).x);
        EXPECT_LT(centre(2).x, centre(3).x);
        EXPECT_NEAR(worldCentre(gate->getCancelButton()).y, centre(0).y, 0.5f);
        EXPECT_LT(worldCentre(gate->getCancelButton()).x, centre(0).x);
        EXPECT_GT(worldCentre(gate->getDoneButton()).x, centre(0).x);
        // Question, answer and verdict sit above the keys.
        const float keysTop = worldBox(gate->getDigitButton(1)).getMaxY();
        EXPECT_GT(worldBox(gate->getQuestionLabel()).getMinY(), keysTop);
        EXPECT_GT(worldBox(gate->getAnswerLabel()).getMinY(), keysTop);
        EXPECT_FALSE(worldBox(gate->getQuestionLabel()).intersectsRect(worldBox(gate->getAnswerLabel())));
    }
}

TEST_F(ParentalGateTest, ARightAnswerCallsDoneAtOnceAndCancelOneSecondLater) {
    struct Case {
        std::uint64_t seed;
        const char* keys;
    };
    for (const Case c : {Case{kSeedAddition, "53"}, Case{kSeedSubtraction, "26"}, Case{kSeedThreeDigits, "101"},
                         Case{kSeedEqualNumbers, "18"}}) {
        SCOPED_TRACE(c.seed);
        // The caller is shared by all the cases, so what the previous gate reported has to be
        // cleared.
        heard().clear();
        PindleParentalGateX* gate = openAndLand(c.seed);
        type(gate, c.keys);
        // Typing the full answer is not enough; the gate judges it when Done is pressed.
        EXPECT_TRUE(heard().empty());
        tap(gate->getDoneButton());
        EXPECT_EQ(heard(), std::vector<std::string>{"done"});
        ASSERT_NE(gate->getVerdictLabel(), nullptr);
        EXPECT_EQ(gate->getVerdictLabel()->getString(), "Verification Successful!");
        EXPECT_EQ(gate->getVerdictLabel()->getColor(), loom::Color3B(0, 255, 0));
        // 0.9 seconds is still short of the delay and the next 0.15 bring it to 1.05, so cancel
        // must fall between the two checks.
        stepSeconds(0.9);
        EXPECT_EQ(heard(), std::vector<std::string>{"done"});
        stepSeconds(0.15);
        EXPECT_EQ(heard(), (std::vector<std::string>{"done", "cancel"}));
        stepSeconds(PindleParentalGateX::kLeaveSeconds);
        EXPECT_EQ(gate->getParent(), nullptr);
    }
}

TEST_F(ParentalGateTest, AWrongAnswerFailsForGoodAndCancelComesAfterTheBlink) {
    struct Case {
        std::uint64_t seed;
        const char* firstDigit;  // of the right answer: typed alone it is wrong
        const char* secondDigit;
    };
    for (const Case c : {Case{kSeedAddition, "5", "3"}, Case{kSeedSubtraction, "2", "6"}}) {
        SCOPED_TRACE(c.seed);
        heard().clear();
        PindleParentalGateX* gate = openAndLand(c.seed);
        // For 53 this types just the 5, a wrong answer that the next digit would turn into the
        // right one.
        type(gate, c.firstDigit);
        tap(gate->getDoneButton());
        ASSERT_NE(gate->getVerdictLabel(), nullptr);
        EXPECT_EQ(gate->getVerdictLabel()->getString(), "Verification Failed!");
        EXPECT_EQ(gate->getVerdictLabel()->getColor(), loom::Color3B(255, 0, 0));
        // No second try: mending the answer during the blink and pressing Done again passes nothing.
        type(gate, c.secondDigit);
        tap(gate->getDoneButton());
        EXPECT_EQ(shown(gate), c.firstDigit);
        EXPECT_TRUE(heard().empty());
        stepSeconds(1.0);
        EXPECT_EQ(heard(), std::vector<std::string>{"cancel"});
        stepSeconds(PindleParentalGateX::kLeaveSeconds + 0.1);
        EXPECT_EQ(gate->getParent(), nullptr);
        // Checked again after the gate has left: cancel came once and done did not come at all.
        EXPECT_EQ(heard(), std::vector<std::string>{"cancel"});
    }
}

TEST_F(ParentalGateTest, CancelCallsOnlyCancelAtOnceAndTheGateLeavesUpwards) {
    PindleParentalGateX* gate = openAndLand(kSeedAddition);
    // The right answer stands in the box, so this also shows that Cancel does not judge it.
    type(gate, "53");
    const float before = worldBox(gate->getPanel()).getMinY();
    tap(gate->getCancelButton());
    EXPECT_EQ(heard(), std::vector<std::string>{"cancel"});
    // No verdict is shown on this way out.
    EXPECT_EQ(gate->getVerdictLabel(), nullptr);
    tap(gate->getDoneButton());  // the keypad is off now
    EXPECT_EQ(heard(), std::vector<std::string>{"cancel"});
    stepSeconds(0.5);
    EXPECT_GT(worldBox(gate->getPanel()).getMinY(), before);
    stepSeconds(PindleParentalGateX::kLeaveSeconds);
    EXPECT_EQ(gate->getParent(), nullptr);
    EXPECT_EQ(heard(), std::vector<std::string>{"cancel"});
}

TEST_F(ParentalGateTest, ALeadingZeroIsNoDigitAndAFourthDigitIsIgnored) {
    PindleParentalGateX* gate = openAndLand(kSeedThreeDigits);
    // A zero typed first leaves the count at 0, so it does not use up one of the three places.
    type(gate, "00");
    EXPECT_EQ(shown(gate), "0");
    EXPECT_EQ(gate->getDigitCount(), 0);
    // The 1, 0 and 1 are taken and the last 0 is dropped. A zero after another digit is an
    // ordinary digit.
    type(gate, "1010");
    EXPECT_EQ(shown(gate), "101");
    EXPECT_EQ(gate->getDigitCount(), 3);
    type(gate, "9");
    EXPECT_EQ(shown(gate), "101");
    // 101 is the right answer here, so passing proves that the ignored keys left the stored number
    // alone as well as the text.
    tap(gate->getDoneButton());
    EXPECT_EQ(heard(), std::vector<std::string>{"done"});
}

TEST_F(ParentalGateTest, DropsInFromAboveWithItsKeysAlreadyWorking) {
    PindleParentalGateX* gate = open(kSeedAddition);
    step();
    const loom::Size win = director()->getWinSize();
    // Even the lower edge of the panel is in the top tenth of the window or above it.
    EXPECT_GT(worldBox(gate->getPanel()).getMinY(), 0.9f * win.height);  // above the screen at first
    stepSeconds(0.3);
    type(gate, "53");  // while it still falls
    EXPECT_EQ(shown(gate), "53");
    stepSeconds(PindleParentalGateX::kDropSeconds);
    // Taking off the anchor gives the offset of the gate's own corner, which rests 5 percent of
    // the window's height up: 38.4 in a window 768 high.
    EXPECT_NEAR(gate->getPositionY() - gate->getAnchorPointInPoints().y, 0.05f * win.height, 0.5f);
    tap(gate->getDoneButton());
    EXPECT_EQ(heard(), std::vector<std::string>{"done"});
}

TEST_F(ParentalGateTest, NothingUnderTheGateTakesATouchWhileItStands) {
    const Point under = worldCentre(m_caller->button);
    const loom::Size win = director()->getWinSize();
    const Point aside(0.02f * win.width, 0.02f * win.height);  // off the panel, over nothing of it
    // Without a gate the button does answer, which gives the silence in the checks below its
    // meaning.
    tapAt(under);
    ASSERT_EQ(heard(), std::vector<std::string>{"button"});
    heard().clear();

    // Not openAndLand, because touches have to be held back during the drop as well.
    PindleParentalGateX* gate = open(kSeedAddition);
    step();
    tapAt(under);  // dropping in
    tapAt(aside);
    stepSeconds(PindleParentalGateX::kDropSeconds);
    tapAt(under);  // standing
    tapAt(aside);
    const loom::Size panel = gate->getPanel()->getContentSize();
    // A point on the panel but beside the keys. The conversion takes the gate's scale and position
    // into account.
    tapAt(gate->getPanel()->convertToWorldSpace(Point(0.08f * panel.width, 0.5f * panel.height)));  // no key there
    EXPECT_TRUE(heard().empty());
    // Once it leaves, the screen answers again.
    tap(gate->getCancelButton());
    EXPECT_EQ(heard(), std::vector<std::string>{"cancel"});
    // No time is stepped after Cancel, so the button is free again while the gate is still on its
    // way out.
    tapAt(under);
    EXPECT_EQ(heard(), (std::vector<std::string>{"cancel", "button"}));
}

// The answer box starts at "0", so a question whose answer is 0 would pass on Done alone.
TEST_F(ParentalGateTest, NoQuestionPassesOnDoneAlone) {
    int subtractions = 0;
    // Many seeds are tried because a zero answer would turn up only for some draws.
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        SCOPED_TRACE(seed);
        heard().clear();
        PindleParentalGateX* gate = openAndLand(seed);
        int a = 0;
        int b = 0;
        char op = 0;
        // Reads "34 - 8 =" as 34, '-' and 8. The equals sign is matched but not counted, hence 3.
        ASSERT_EQ(std::sscanf(question(gate).c_str(), "%d %c %d =", &a, &op, &b), 3) << question(gate);
        if (op == '-') {
            ++subtractions;
            // Strictly greater: equal numbers would give 0, which is what the untouched box
            // already shows.
            EXPECT_GT(a, b) << question(gate);
        }
        tap(gate->getDoneButton());
        EXPECT_EQ(gate->getVerdictLabel()->getString(), "Verification Failed!") << question(gate);
        // Cancel follows the failed verdict only after a delay, and no time is stepped here.
        EXPECT_TRUE(heard().empty()) << question(gate);
        // Removed before its cancel is due, and the reference is dropped below, so the gates do
        // not pile up over 600 rounds.
        gate->removeFromParentAndCleanup(true);
        m_gates.clear();
    }
    // At least a third of the rounds must be subtractions, or the comparison above would have
    // tested little.
    EXPECT_GT(subtractions, 200);  // both kinds were asked
}

TEST_F(ParentalGateTest, AGateWithoutATargetOrCallbacksStillAsksAndLeaves) {
    loom::seedRandom(kSeedAddition);
    // Made without the open helper, which passes a target and both callbacks. It therefore needs
    // its own seed and its own reference.
    loom::RefPtr<PindleParentalGateX> gate(PindleParentalGateX::create());
    ASSERT_NE(gate, nullptr);
    m_caller->addChild(gate.get(), 60);
    stepSeconds(PindleParentalGateX::kDropSeconds);
    type(gate.get(), "53");
    tap(gate->getDoneButton());
    EXPECT_EQ(gate->getVerdictLabel()->getString(), "Verification Successful!");
    // Covers the verdict and the leaving in full, with a small margin. Having nobody to call must
    // not stop the gate from removing itself.
    stepSeconds(PindleParentalGateX::kVerdictSeconds + PindleParentalGateX::kLeaveSeconds + 0.1);
    EXPECT_EQ(gate->getParent(), nullptr);
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace
