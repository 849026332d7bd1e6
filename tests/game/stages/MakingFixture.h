#pragma once
// Drives the cutting and sewing stations as a child does: the scissors brought in and dragged
// onto a piece, threads picked on the board, the machine's wheel pressed.

#include <string>

#include "loom/nodes/Menu.h"
#include "loom/nodes/ScrollView.h"
#include "overlays/GridLayer.h"
#include "stages/CuttingStage.h"
#include "stages/SewingStage.h"
#include "PrepStageFixture.h"

namespace game::test {

class MakingFixture : public PrepStageFixture {
protected:
    template <class T>
    T* open(loom::Scene* (*make)()) {
        run(make());
        return layer<T>();
    }

    // Presses the scissors button and lets them land at their rest point.
    void bringScissors(CuttingStage* stage) {
        tap(stage->getScissorsButton());
        stepSeconds(0.8);
    }
    // A piece's box in the background's space, as the station tests it.
    static loom::Rect pieceBox(const CuttingStage* stage, Quarter q) {
        const loom::Rect box = stage->getPiece(q)->boundingBox();
        const loom::Point world = stage->getClothHolder()->convertToWorldSpace(box.origin);
        return loom::Rect(stage->getBackground()->convertToNodeSpace(world), box.size);
    }
    // A window point on `q`'s piece where the scissors, held there, touch no uncut piece the
    // station tests before it: a child aiming at `q` lands there.
    static loom::Point aimAt(const CuttingStage* stage, Quarter q) {
        const loom::Rect target = pieceBox(stage, q);
        const loom::Size scissors = stage->getScissors()->boundingBox().size;
        constexpr float kTries[] = {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.1f, 0.9f};
        for (float fy : kTries) {
            for (float fx : kTries) {
                const loom::Point p(target.origin.x + fx * target.size.width, target.origin.y + fy * target.size.height);
                const loom::Rect held(p.x - scissors.width / 2, p.y - scissors.height / 2, scissors.width, scissors.height);
                bool clear = true;
                for (Quarter earlier : kQuarters) {
                    if (earlier == q) {
                        break;
                    }
                    clear = clear && (stage->isPieceCut(earlier) || !pieceBox(stage, earlier).intersectsRect(held));
                }
                if (clear) {
                    return stage->getBackground()->convertToWorldSpace(p);
                }
            }
        }
        ADD_FAILURE() << "no place to cut the " << quarterName(q) << " piece alone";
        return worldCentre(stage->getPiece(q));
    }
    // Grabs the scissors and jumps the finger straight onto `q`'s piece: the cut starts at that
    // one move; the finger then lifts at once.
    void touchPiece(CuttingStage* stage, Quarter q, int finger = 0) {
        const loom::Point target = aimAt(stage, q);
        press(finger, worldCentre(stage->getScissors()));
        moveTo(finger, target);
        lift(finger, target);
    }
    // Cuts `q` and waits until its route has given touch back and its pose is settled.
    void cut(CuttingStage* stage, Quarter q) {
        touchPiece(stage, q);
        stepSeconds(4.0);
    }

    // Picks the thread at `index` on the board, first scrolling the column up until it shows.
    void pickThread(SewingStage* stage, std::size_t index) {
        GridLayer* board = stage->getThreadPicker();
        loom::MenuItem* button = board->getItemButtons().at(index).get();
        for (int i = 0; i < 20 && !board->getScrollView()->isNodeVisible(button); ++i) {
            tap(board->getUpButton());
        }
        ASSERT_TRUE(board->getScrollView()->isNodeVisible(button)) << "thread " << index;
        tap(button);
    }
    void pressMachine(SewingStage* stage) { tap(stage->getMachineButton()); }
    // Presses and waits until the wheel has stopped and the button has come back.
    void sewOnce(SewingStage* stage) {
        pressMachine(stage);
        stepSeconds(4.2);
    }
    static loom::Color3B threadColor(std::size_t index) {
        return dynamic_cast<ColoredItem*>(game()->m_threads->objectAtIndex(index))->getColor();
    }
};

}  // namespace game::test
