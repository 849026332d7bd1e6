// Real frames of the cutting and sewing stations, drawn offscreen: what the child sees of the
// pieces, their chalk and the seams, by probe pixels. With MENDORA_SHOT_DIR set, every frame
// taken is also written there as a PNG to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "loom/platform/Image.h"
#include "loom/platform/Texture2D.h"
#include "stages/CuttingTrouser.h"
#include "stages/SewingTrouser.h"
#include "stages/ShirtCuttingScene.h"
#include "stages/ShirtSewingScene.h"
#include "MakingFixture.h"
#include "support/ScreenFixture.h"

namespace {

using loom::Point;
using namespace game::test;

class StageRenderTest : public ScreenFixture<MakingFixture> {
protected:
    // Window points where `sprite` draws its picture's solid middle (nearly opaque in the file), on
    // every `stride`-th such texel, outside the given covering nodes.
    static std::vector<Point> solidPoints(const loom::Sprite* sprite, int stride,
                                          const std::vector<const loom::Node*>& covering = {}) {
        loom::Image picture;
        const loom::Texture2D* texture = sprite->getTexture();
        EXPECT_TRUE(picture.initWithImageFile(texture->getSourcePath().empty() ? texture->getKey()
                                                                               : texture->getSourcePath()));
        const loom::Size size = sprite->getContentSize();
        const float sx = size.width / picture.getWidth();
        const float sy = size.height / picture.getHeight();
        std::vector<Point> out;
        int seen = 0;
        const auto& d = picture.getData();
        for (int y = 0; y < picture.getHeight(); ++y) {
            for (int x = 0; x < picture.getWidth(); ++x) {
                if (d[(static_cast<std::size_t>(y) * picture.getWidth() + x) * 4 + 3] < 240 || seen++ % stride != 0) {
                    continue;
                }
                const Point local((x + 0.5f) * sx, size.height - (y + 0.5f) * sy);
                const Point p = sprite->convertToWorldSpace(local);
                bool hidden = p.x < 1 || p.y < 1 || p.x > GetParam().width - 2 || p.y > GetParam().height - 2;
                for (const loom::Node* node : covering) {
                    hidden = hidden || worldBox(node).containsPoint(p);
                }
                if (!hidden) {
                    out.push_back(p);
                }
            }
        }
        return out;
    }
    // The share of `points` whose pixel is within `tolerance` of `colour` on every channel.
    double shareShowing(const std::vector<Point>& points, const loom::Color3B& colour, int tolerance = 14) const {
        if (points.empty()) {
            return 0.0;
        }
        int near = 0;
        for (const Point& p : points) {
            const Rgb c = at(p);
            near += std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                    std::abs(c.b - colour.b) <= tolerance;
        }
        return static_cast<double>(near) / static_cast<double>(points.size());
    }
};

TEST_P(StageRenderTest, ThePiecesShowTheClothColourUnderTheirChalkAndTheChalkGoesWithTheCut) {
    player()->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(3));  // (0, 30, 255)
    CuttingStage* stage = open<CuttingStage>(&ShirtCuttingScene::scene);
    ASSERT_NE(stage, nullptr);
    bringScissors(stage);
    shot("cutting_probe_start");
    const std::vector<Point> chalk = solidPoints(stage->getChalkLine(Quarter::BottomRight), 7);
    ASSERT_GT(chalk.size(), 20u);
    EXPECT_GT(shareShowing(chalk, loom::Color3B::white(), 20), 0.8);
    // The piece's weave-free middle shows the cloth colour (its white, tinted).
    const std::vector<Point> piece = solidPoints(stage->getPiece(Quarter::BottomRight), 23);
    ASSERT_GT(piece.size(), 20u);
    EXPECT_GT(shareShowing(piece, loom::Color3B(0, 30, 255), 40), 0.4);
    touchPiece(stage, Quarter::BottomRight);
    stepSeconds(3.1);
    shot("cutting_probe_cut");
    EXPECT_LT(shareShowing(chalk, loom::Color3B::white(), 20), 0.05);
}

TEST_P(StageRenderTest, EachSeamShowsInTheThreadChosenBeforeItsPress) {
    player()->m_trouserColor = loom::Color3B(234, 255, 0);
    SewingStage* stage = open<SewingStage>(&SewingTrouser::scene);
    ASSERT_NE(stage, nullptr);
    stepSeconds(1.6);
    pickThread(stage, 0);  // (255, 0, 0)
    pressMachine(stage);
    stepSeconds(1.0);
    pickThread(stage, 2);  // (0, 36, 255), while the first seam is sewn
    stepSeconds(3.5);
    pressMachine(stage);
    stepSeconds(5.0);  // both seams faded in and the garment at rest
    shot("sewing_probe_two_seams");
    // At rest the trousers lie below the machine's arm; only the needle and the wheel may cover
    // a stitch.
    const std::vector<const loom::Node*> covering = {stage->getNeedle(), stage->getMachineButton()};
    const std::vector<Point> first = solidPoints(stage->getThreadLine(Quarter::TopLeft), 3, covering);
    const std::vector<Point> second = solidPoints(stage->getThreadLine(Quarter::BottomLeft), 3, covering);
    ASSERT_GT(first.size(), 10u);
    ASSERT_GT(second.size(), 10u);
    EXPECT_GT(shareShowing(first, threadColor(0)), 0.6);
    EXPECT_LT(shareShowing(first, threadColor(2)), 0.05);
    EXPECT_GT(shareShowing(second, threadColor(2)), 0.6);
    EXPECT_LT(shareShowing(second, threadColor(0)), 0.05);
    // The seams still to come do not show.
    const std::vector<Point> third = solidPoints(stage->getThreadLine(Quarter::BottomRight), 3, covering);
    EXPECT_LT(shareShowing(third, threadColor(0)) + shareShowing(third, threadColor(2)), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Windows, StageRenderTest, bothWindows(), windowName);

}  // namespace
