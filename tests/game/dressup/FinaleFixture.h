#pragma once
// The finale as a child meets it: the character dressed in the game state, the scene opened,
// and a grown-up who reads the gate's sum and taps the answer on its keys.

#include <cstdio>
#include <string>

#include "dressup/EndGame.h"
#include "loom/nodes/Label.h"
#include "overlays/PindleParentalGateX.h"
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

    // What a grown-up reads on the gate and works out.
    static std::string answerTo(const PindleParentalGateX* gate) {
        int a = 0;
        int b = 0;
        char op = 0;
        if (std::sscanf(gate->getQuestionLabel()->getString().c_str(), "%d %c %d =", &a, &op, &b) != 3) {
            ADD_FAILURE() << "the gate asks '" << gate->getQuestionLabel()->getString() << "'";
            return "";
        }
        return std::to_string(op == '+' ? a + b : a - b);
    }
    // A wrong answer: one more than the right one.
    static std::string wrongAnswerTo(const PindleParentalGateX* gate) {
        return std::to_string(std::stoi(answerTo(gate)) + 1);
    }
    void typeOnGate(PindleParentalGateX* gate, const std::string& keys) {
        for (char key : keys) {
            tap(gate->getDigitButton(key - '0'));
        }
    }
    // Types `keys` (a typed "0" alone is no digit: the label already shows it) and presses Done.
    void answerGate(PindleParentalGateX* gate, const std::string& keys) {
        typeOnGate(gate, keys == "0" ? "" : keys);
        tap(gate->getDoneButton());
    }
};

}  // namespace game::test
