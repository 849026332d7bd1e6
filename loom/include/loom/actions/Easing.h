#pragma once
// Easing curves: maps of normalised time t in [0, 1] that start at 0 and end at 1 (some
// overshoot or undershoot on the way). The standard (Penner) forms; both ends are exact.

namespace loom::easing {

float bounceOut(float t);
float bounceIn(float t);
float bounceInOut(float t);

constexpr float kDefaultElasticPeriod = 0.3f;
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticIn(float t, float period = kDefaultElasticPeriod);

// Overshoot 1.70158 (about 10 %); the in-out form uses 1.70158 * 1.525.
float backIn(float t);
float backOut(float t);
float backInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);

// Powers of t with the given rate: in t^rate, out its mirror 1 - (1 - t)^rate, in-out the
// two halves joined at 0.5.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

}  // namespace loom::easing
