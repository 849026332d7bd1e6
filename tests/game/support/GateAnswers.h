#pragma once
// A grown-up at the parental gate: reads its sum, works it out and taps the keys.

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "loom/nodes/Label.h"
#include "overlays/PindleParentalGateX.h"

namespace game::test {

inline std::string answerTo(const PindleParentalGateX* gate) {
    int a = 0;
    int b = 0;
    char op = 0;
    if (std::sscanf(gate->getQuestionLabel()->getString().c_str(), "%d %c %d =", &a, &op, &b) != 3) {
        ADD_FAILURE() << "the gate asks '" << gate->getQuestionLabel()->getString() << "'";
        return "";
    }
    return std::to_string(op == '+' ? a + b : a - b);
}

// One more than the right answer.
inline std::string wrongAnswerTo(const PindleParentalGateX* gate) { return std::to_string(std::stoi(answerTo(gate)) + 1); }

using TapOn = std::function<void(const loom::Node*)>;

inline void typeOnGate(const TapOn& tap, PindleParentalGateX* gate, const std::string& keys) {
    for (char key : keys) {
        tap(gate->getDigitButton(key - '0'));
    }
}

// Types `keys` (a lone "0" is already shown, and typed it would be no digit) and presses Done.
inline void answerGate(const TapOn& tap, PindleParentalGateX* gate, const std::string& keys) {
    typeOnGate(tap, gate, keys == "0" ? "" : keys);
    tap(gate->getDoneButton());
}

}  // namespace game::test
