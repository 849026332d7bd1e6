#pragma once
// Easing wrappers: run an interval action with its normalised time passed through a curve
// (see Easing.h). The reverse of a wrapper eases the reversed action with the mirrored
// curve (bounce in <-> out, and so on).

#include "loom/actions/FiniteTimeAction.h"
#include "loom/base/RefPtr.h"

namespace loom {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

protected:
    virtual float ease(float t) const = 0;
    // Clone and reverse of the inner action, as intervals (null if it has no reverse).
    ActionInterval* innerClone() const;
    ActionInterval* innerReverse() const;

    RefPtr<ActionInterval> m_inner;
};

// A wrapper whose curve has a parameter (a rate or a period).
class ActionEaseWithParameter : public ActionEase {
public:
    bool init(ActionInterval* action, float parameter);

protected:
    float m_parameter = 0.0f;
};

#define LOOM_DECLARE_EASE(Name)                          \
    class Name : public ActionEase {                     \
    public:                                              \
        static Name* create(ActionInterval* action);     \
        Name* clone() const override;                    \
        ActionEase* reverse() const override;            \
        Name() = default;                                \
                                                         \
    protected:                                           \
        float ease(float t) const override;              \
    };

#define LOOM_DECLARE_EASE_WITH(Name, Parameter)                                   \
    class Name : public ActionEaseWithParameter {                                 \
    public:                                                                       \
        static Name* create(ActionInterval* action, float Parameter);             \
        Name* clone() const override;                                             \
        ActionEase* reverse() const override;                                     \
        float get##Parameter() const { return m_parameter; }                      \
        Name() = default;                                                         \
                                                                                  \
    protected:                                                                    \
        float ease(float t) const override;                                       \
    };

LOOM_DECLARE_EASE(EaseBounceIn)
LOOM_DECLARE_EASE(EaseBounceOut)
LOOM_DECLARE_EASE(EaseBounceInOut)
LOOM_DECLARE_EASE(EaseBackIn)
LOOM_DECLARE_EASE(EaseBackOut)
LOOM_DECLARE_EASE(EaseBackInOut)
LOOM_DECLARE_EASE(EaseExponentialIn)
LOOM_DECLARE_EASE(EaseExponentialOut)
// The rate is the power of t.
LOOM_DECLARE_EASE_WITH(EaseIn, Rate)
LOOM_DECLARE_EASE_WITH(EaseOut, Rate)
LOOM_DECLARE_EASE_WITH(EaseInOut, Rate)

#undef LOOM_DECLARE_EASE
#undef LOOM_DECLARE_EASE_WITH

// The period of the oscillation, in normalised time (0.3 unless given).
class EaseElasticOut : public ActionEaseWithParameter {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
    float getPeriod() const { return m_parameter; }
    EaseElasticOut() = default;

protected:
    float ease(float t) const override;
};

class EaseElasticIn : public ActionEaseWithParameter {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;
    float getPeriod() const { return m_parameter; }
    EaseElasticIn() = default;

protected:
    float ease(float t) const override;
};

}  // namespace loom
