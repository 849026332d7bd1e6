// One frame of the director with a scene of 1,000 nodes, each rocking to and fro for ever.

#include <benchmark/benchmark.h>

#include <vector>

#include "loom/actions/Actions.h"
#include "loom/base/AutoreleasePool.h"
#include "loom/director/Director.h"
#include "loom/nodes/Node.h"
#include "loom/nodes/Scene.h"

namespace {

using namespace loom;

constexpr float kFrame = 1.0f / 60.0f;

// A tree rather than a flat list: 10 groups of 10 parents with 9 children each.
void buildScene(Scene* scene, int nodes) {
    int made = 0;
    for (int g = 0; g < 10 && made < nodes; ++g) {
        Node* group = Node::create();
        scene->addChild(group);
        ++made;
        for (int p = 0; p < 10 && made < nodes; ++p) {
            Node* parent = Node::create();
            group->addChild(parent);
            ++made;
            for (int c = 0; c < 9 && made < nodes; ++c) {
                Node* child = Node::create();
                parent->addChild(child);
                ++made;
            }
        }
    }
    // Every node, including the group and parent nodes, runs the same kind of action.
    std::vector<Node*> stack(scene->getChildren().begin(), scene->getChildren().end());
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        MoveBy* out = MoveBy::create(0.5f, {10, 0});
        node->runAction(RepeatForever::create(Sequence::create(out, out->reverse())));
        stack.insert(stack.end(), node->getChildren().begin(), node->getChildren().end());
    }
}

void BM_FrameOfRepeatingMoves(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kFrame);  // the scene starts running
    buildScene(scene, static_cast<int>(state.range(0)));
    director->mainLoop(kFrame);
    if (scene->getChildren().front()->getPositionX() == 0.0f) {
        state.SkipWithError("the actions do not run");
        return;
    }
    for (auto _ : state) {
        director->mainLoop(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    director->reset();
}

BENCHMARK(BM_FrameOfRepeatingMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
