#pragma once
// Actions on how a node looks: opacity fades, colour tints and blinking.

#include <cstdint>

#include "loom/actions/FiniteTimeAction.h"
#include "loom/base/Color.h"

namespace loom {

// Fades from the opacity the node has at the start to `opacity` (0..255).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    FadeTo() = default;  // public for the two-phase create

protected:
    std::uint8_t m_from = 255;
    std::uint8_t m_to = 255;
};

// To full opacity; its reverse is a fade-out of the same length.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

    FadeIn() = default;
};

// To zero opacity; its reverse is a fade-in of the same length.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

    FadeOut() = default;
};

// Tints from the node's colour at the start to `color`.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    bool init(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    TintTo() = default;

private:
    Color3B m_from;
    Color3B m_to;
};

// Hides and shows the node `times` times over the duration (each blink hidden for the first
// half of its slice); the visibility the node had at the start comes back when it stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Blink() = default;

private:
    int m_times = 1;
    bool m_originalVisible = true;
};

}  // namespace loom
