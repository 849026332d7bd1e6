#pragma once
// A running scene to put nodes on, and a sprite stand-in that records the frames it shows.

#include <string>
#include <vector>

#include "loom/actions/ActionTargets.h"
#include "loom/base/Ref.h"
#include "loom/nodes/Node.h"
#include "loom/nodes/Scene.h"
#include "support/DirectorFixture.h"

namespace loom::test {

// What a sprite implements for the frame animation and the flip.
class FrameSprite : public Node, public FrameDisplay, public FlipXTarget {
public:
    static FrameSprite* create(const std::string& frame) {
        auto* sprite = createAutoreleased<FrameSprite>();
        sprite->m_frame = frame;
        return sprite;
    }
    void showFrame(const std::string& path) override {
        m_frame = path;
        shown.push_back(path);
    }
    std::string currentFrame() const override { return m_frame; }
    void setFlipX(bool flipped) override { m_flipped = flipped; }
    bool isFlipX() const override { return m_flipped; }

    std::vector<std::string> shown;  // every showFrame, in order

private:
    std::string m_frame;
    bool m_flipped = false;
};

class ActionTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        m_scene = Scene::create();
        director()->runWithScene(m_scene);
        step();  // the scene starts at the end of the first frame
        m_liveAtStart = Ref::liveCount();
    }

    Node* addNode(const Point& position = Point()) {
        Node* node = Node::create();
        node->setPosition(position);
        m_scene->addChild(node);
        return node;
    }
    // Every object made since SetUp is gone (after a frame has drained the pool).
    void expectNothingLeaked() {
        step();
        EXPECT_EQ(Ref::liveCount(), m_liveAtStart);
    }

    Scene* m_scene = nullptr;  // owned by the director
    std::int64_t m_liveAtStart = 0;
};

}  // namespace loom::test
