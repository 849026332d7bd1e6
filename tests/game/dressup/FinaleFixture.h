#pragma once
// The finale as a child meets it: the character dressed in the game state, the scene opened,
// and a grown-up who reads the gate's sum and taps the answer on its keys.

#include <string>

#include "dressup/EndGame.h"
#include "overlays/PindleParentalGateX.h"
#include "support/GateAnswers.h"
#include "support/SceneFixture.h"

namespace game::test {

class FinaleFixture : public SceneFixture {
protected:
    // The child chose `character`; the shirt was made of the third cloth and the trousers of
    // the fourth's colour. Nothing from the dress-up grids unless a test adds it.
    void dress(int character) {
        player()->m_character = character;
        player()->m_shirtCloth = static_cast<Clothe*>(game()->m_clothes->objectAtIndex(2));
        player()->m_trouserColor = static_cast<Clothe*>(game()->m_clothes->objectAtIndex(3))->getColor();
    }
    EndGame* openFinale() {
        run(EndGame::scene());
        return layer<EndGame>();
    }

    void typeOnGate(PindleParentalGateX* gate, const std::string& keys) {
        game::test::typeOnGate([this](const loom::Node* key) { tap(key); }, gate, keys);
    }
    void answerGate(PindleParentalGateX* gate, const std::string& keys) {
        game::test::answerGate([this](const loom::Node* key) { tap(key); }, gate, keys);
    }
};

}  // namespace game::test
