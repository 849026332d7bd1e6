// The back button of every station, garment by garment, as a child uses it mid-action: one
// click, the station before comes in from the left and stays, and what the station was doing
// neither sounds on nor ends in praise there.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "loom/nodes/Menu.h"
#include "stages/CuttingTrouser.h"
#include "stages/IroningScene.h"
#include "stages/IroningTrouser.h"
#include "stages/OutlineTrouser.h"
#include "stages/SewingTrouser.h"
#include "stages/ShirtCuttingScene.h"
#include "stages/ShirtOutlineScene.h"
#include "stages/ShirtSewingScene.h"
#include "MakingFixture.h"
#include "scenes/BaseScene.h"

namespace {

using loom::Point;
using namespace game::test;

class StationsBackTest;

struct BackRow {
    const char* station;
    loom::Scene* (*make)();
    const char* back;                    // the scene the back button leads to
    void (StationsBackTest::*midAction)();  // what the child is in the middle of
    const char* quiet;                   // a sound that must not go on there, or none
    loom::Size frame;
};
// A failing row names itself rather than its bytes.
void PrintTo(const BackRow& row, std::ostream* os) { *os << row.station << " at " << row.frame.width << "x" << row.frame.height; }

class StationsBackTest : public MakingFixture, public ::testing::WithParamInterface<BackRow> {
public:
    // A spray is under way.
    void spraying() {
        stepSeconds(0.5);
        tap(layer<IroningStage>()->getSprayBottle());
    }
    // The chalk is half way along a quarter's path.
    void chalking() {
        OutlineStage* stage = layer<OutlineStage>();
        bringChalk(stage);
        ASSERT_TRUE(dragChalkTo(stage, centreOf(stage->targetRect(3))));
        stepSeconds(1.0);
    }
    // The scissors are half way along a piece's route.
    void cutting() {
        CuttingStage* stage = layer<CuttingStage>();
        bringScissors(stage);
        touchPiece(stage, Quarter::TopLeft);
        stepSeconds(1.0);
    }
    // The thread board has bounced in, no thread picked yet.
    void boardShowing() { stepSeconds(1.6); }
};

const loom::Size kWide(1366, 768);
const loom::Size kSquare(1024, 768);

const BackRow kRows[] = {
    {"IroningScene", &IroningScene::scene, "ClotheSelection", &StationsBackTest::spraying, "Sounds/shower.wav", kWide},
    {"IroningTrouser", &IroningTrouser::scene, "ClotheTrouser", &StationsBackTest::spraying, "Sounds/shower.wav", kWide},
    {"ShirtOutlineScene", &ShirtOutlineScene::scene, "IroningScene", &StationsBackTest::chalking, nullptr, kWide},
    {"OutlineTrouser", &OutlineTrouser::scene, "IroningTrouser", &StationsBackTest::chalking, nullptr, kWide},
    {"ShirtCuttingScene", &ShirtCuttingScene::scene, "ShirtOutlineScene", &StationsBackTest::cutting, "Sounds/cutting.wav", kWide},
    {"CuttingTrouser", &CuttingTrouser::scene, "OutlineTrouser", &StationsBackTest::cutting, "Sounds/cutting.wav", kWide},
    {"ShirtSewingScene", &ShirtSewingScene::scene, "ShirtCuttingScene", &StationsBackTest::boardShowing, nullptr, kWide},
    {"ShirtSewingScene", &ShirtSewingScene::scene, "ShirtCuttingScene", &StationsBackTest::boardShowing, nullptr, kSquare},
    {"SewingTrouser", &SewingTrouser::scene, "CuttingTrouser", &StationsBackTest::boardShowing, nullptr, kWide},
    {"SewingTrouser", &SewingTrouser::scene, "CuttingTrouser", &StationsBackTest::boardShowing, nullptr, kSquare},
};

TEST_P(StationsBackTest, MidActionBackLeadsToTheStationBeforeFromTheLeftAndLeavesNothingBehind) {
    const BackRow& row = GetParam();
    useFrame(row.frame.width, row.frame.height);
    run(row.make());
    ASSERT_EQ(runningName(), row.station);
    BaseScene* stage = layer<BaseScene>();
    ASSERT_NE(stage, nullptr);
    (this->*row.midAction)();
    if (HasFatalFailure()) {
        return;
    }
    // Over whatever the station shows, the button is the back picture.
    EXPECT_EQ(findPicture("Images/BaseScene/button_back.png"), stage->getPrevButton()->getNormalImage());

    m_audio->clearCalls();
    tap(stage->getPrevButton());
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), row.back);
    EXPECT_EQ(incomingDirection(), Point(-1, 0));
    EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
    if (row.quiet != nullptr) {
        for (const std::string& name : m_audio->soundingEffectNames()) {
            EXPECT_NE(name, row.quiet);
        }
    }
    finishTransition();
    EXPECT_EQ(runningName(), row.back);
    stepSeconds(4.0);
    EXPECT_EQ(runningName(), row.back);
    // The station's action, cut short, gives no praise and no more of its sound.
    EXPECT_EQ(praiseSounds(), 0u);
    if (row.quiet != nullptr) {
        EXPECT_EQ(timesPlayed(row.quiet), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStation, StationsBackTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<BackRow>& info) {
                             return std::string(info.param.station) + "At" + std::to_string(int(info.param.frame.width));
                         });

}  // namespace
