// A twin scene's assert box names the class that failed, not the twin it shares its code with.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenes/ClotheScene.h"
#include "scenes/ClotheSelection.h"
#include "scenes/ClotheTrouser.h"
#include "shell/BaseItem.h"
#include "stages/SewingStage.h"
#include "stages/SewingTrouser.h"
#include "stages/ShirtSewingScene.h"
#include "support/SceneFixture.h"

namespace game::test {
namespace {

class TwinAssertBoxTest : public SceneFixture {};

TEST_F(TwinAssertBoxTest, APickOfTheWrongKindNamesTheSceneItCameIn) {
    struct Case {
        loom::Scene* (*make)();
        std::function<void(BaseItem*)> pick;  // hands the running scene's picker handler an item
        std::string source;
    };
    const std::vector<Case> cases = {
        {&ClotheSelection::scene, [](BaseItem* i) { layer<ClotheScene>()->clotheSelected(i); },
         "jni/Classes/ClotheSelection function:clotheSelected line:"},
        {&ClotheTrouser::scene, [](BaseItem* i) { layer<ClotheScene>()->clotheSelected(i); },
         "jni/Classes/ClotheTrouser function:clotheSelected line:"},
        {&ShirtSewingScene::scene, [](BaseItem* i) { layer<SewingStage>()->threadSelected(i); },
         "jni/Classes/ShirtSewingScene function:threadSelected line:"},
        {&SewingTrouser::scene, [](BaseItem* i) { layer<SewingStage>()->threadSelected(i); },
         "jni/Classes/SewingTrouser function:threadSelected line:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        director()->reset();
        m_boxes.clear();
        run(c.make());
        // A sound is an item of the catalogue, but no cloth and no thread.
        c.pick(Sound::create("click", "sounds", "click", loom::Point()));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].title, "Assert error");
        EXPECT_TRUE(m_boxes[0].message.starts_with(c.source)) << m_boxes[0].message;
    }
}

}  // namespace
}  // namespace game::test
