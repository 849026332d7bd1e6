#include <gtest/gtest.h>

#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"
#include "shell/ActionHandler.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ActionHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        loom::Director::getInstance()->reset();
        scene = loom::Scene::create();
        loom::Director::getInstance()->runWithScene(scene);
        node = loom::Node::create();
        scene->addChild(node);
        step(1);
    }
    void TearDown() override { loom::Director::getInstance()->reset(); }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            loom::Director::getInstance()->mainLoop(kFrame);
        }
    }
    loom::Scene* scene = nullptr;
    loom::Node* node = nullptr;
};

TEST_F(ActionHandlerTest, ToFroAndUpDownOscillateAroundHomeForEver) {
    node->setPosition(100, 200);
    node->runAction(ActionHandler::getRepeatingToFroAction(100, 102, 200));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 102, 1e-3);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    step(60 * 59);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200);

    node->stopAllActions();
    node->setPosition(50, 300);
    node->runAction(ActionHandler::getRepeatingUpDownAction(300, 320, 50));
    step(30);
    EXPECT_NEAR(node->getPositionY(), 320, 1e-3);
    step(30);
    EXPECT_NEAR(node->getPositionY(), 300, 1e-3);
}

TEST_F(ActionHandlerTest, ScalePulsesBetweenItsTwoScales) {
    node->setScale(0.95f);
    node->runAction(ActionHandler::getRepeatingScaleAction(0.7f, 0.95f, 1.0f));
    step(42);  // 0.7 s
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-4);
    step(42);
    EXPECT_NEAR(node->getScale(), 0.95f, 1e-4);
}

TEST_F(ActionHandlerTest, RotationRocksPlusBackMinusBack) {
    node->runAction(ActionHandler::getRepeatingRotateAction(0.7f, 10));
    const float expected[] = {10, 0, -10, 0, 10, 0, -10, 0};
    for (float angle : expected) {
        step(42);
        EXPECT_NEAR(node->getRotation(), angle, 1e-3);
    }
}

}  // namespace
