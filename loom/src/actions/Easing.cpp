/*
 * Pure functions that map linear progress t to eased progress, with no shared state. The ends 0
 * and 1 are returned unchanged in every curve, and between them the work is done in double and
 * cast back to float. The elastic and back curves leave the range 0 to 1 on purpose, so whatever
 * uses the result must accept values outside it. Only the power curves clamp t, because only they
 * raise it to a fractional power.
 */
#include "loom/actions/Easing.h"

#include <cmath>

namespace loom::easing {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kBackOvershoot = 1.70158;

// The curves land on 0 and 1 only up to rounding; pin the ends so end states are exact.
bool atEnd(float t) { return t == 0.0f || t == 1.0f; }

// A fractional power of a negative number has no value; nested easings can pass t < 0.
double unit(double t) { return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t); }

// Four parabolas that all meet at height 1, the floor of the bounce. As 7.5625 is 2.75 squared,
// the first reaches 1 at t = 1 / 2.75; the others dip to 0.75, 0.9375 and 0.984375, so each
// rebound is a quarter as deep as the last.
double bounceOutOf(double t) {
    if (t < 1.0 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

}  // namespace

float bounceOut(float t) { return atEnd(t) ? t : static_cast<float>(bounceOutOf(t)); }

float bounceIn(float t) { return atEnd(t) ? t : static_cast<float>(1.0 - bounceOutOf(1.0 - t)); }

float bounceInOut(float t) {
    if (atEnd(t)) {
        return t;
    }
    const double d = t;
    if (d < 0.5) {
        // The first half is a bounce in at double speed and half height: t = 0.25 gives (1 -
        // 0.765625) * 0.5, about 0.117.
        return static_cast<float>((1.0 - bounceOutOf(1.0 - 2.0 * d)) * 0.5);
    }
    return static_cast<float>(bounceOutOf(2.0 * d - 1.0) * 0.5 + 0.5);
}

float elasticOut(float t, float period) {
    if (atEnd(t)) {
        return t;
    }
    const double p = period;
    const double d = t;
    // A sine whose swings shrink by 2 to the power of -10t around the goal 1. The shift by a
    // quarter period makes the curve start at 0. The period is measured in units of t, so 0.3 fits
    // about three swings, and it must not be 0.
    return static_cast<float>(std::pow(2.0, -10.0 * d) * std::sin((d - p / 4.0) * kTwoPi / p) + 1.0);
}

float elasticIn(float t, float period) {
    if (atEnd(t)) {
        return t;
    }
    const double p = period;
    const double d = static_cast<double>(t) - 1.0;
    return static_cast<float>(-std::pow(2.0, 10.0 * d) * std::sin((d - p / 4.0) * kTwoPi / p));
}

float backIn(float t) {
    if (atEnd(t)) {
        return t;
    }
    const double s = kBackOvershoot;
    const double d = t;
    // Negative while d is below s / (s + 1), about 0.63, which is the pull back before the move: t
    // = 0.5 gives about -0.088.
    return static_cast<float>(d * d * ((s + 1.0) * d - s));
}

float backOut(float t) {
    if (atEnd(t)) {
        return t;
    }
    const double s = kBackOvershoot;
    const double d = static_cast<double>(t) - 1.0;
    return static_cast<float>(d * d * ((s + 1.0) * d + s) + 1.0);
}

float backInOut(float t) {
    if (atEnd(t)) {
        return t;
    }
    // Each half is scaled by 0.5, which would also halve the overshoot. The larger factor brings
    // it back to about 0.1, the same as in backIn and backOut.
    const double s = kBackOvershoot * 1.525;
    double d = static_cast<double>(t) * 2.0;
    if (d < 1.0) {
        return static_cast<float>(0.5 * (d * d * ((s + 1.0) * d - s)));
    }
    d -= 2.0;
    return static_cast<float>(0.5 * (d * d * ((s + 1.0) * d + s) + 2.0));
}

float exponentialIn(float t) {
    // The formula alone gives 2 to the power of -10, about 0.001, at t = 0, so the pinned end
    // matters here.
    return atEnd(t) ? t : static_cast<float>(std::pow(2.0, 10.0 * (static_cast<double>(t) - 1.0)));
}

float exponentialOut(float t) {
    return atEnd(t) ? t : static_cast<float>(1.0 - std::pow(2.0, -10.0 * static_cast<double>(t)));
}

float powerIn(float t, float rate) { return atEnd(t) ? t : static_cast<float>(std::pow(unit(t), rate)); }

float powerOut(float t, float rate) {
    return atEnd(t) ? t : static_cast<float>(1.0 - std::pow(1.0 - unit(t), rate));
}

float powerInOut(float t, float rate) {
    if (atEnd(t)) {
        return t;
    }
    const double d = unit(t) * 2.0;
    // With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the
    // halves meet at 0.5.
    if (d < 1.0) {
        return static_cast<float>(0.5 * std::pow(d, rate));
    }
    return static_cast<float>(1.0 - 0.5 * std::pow(2.0 - d, rate));
}

}  // namespace loom::easing
