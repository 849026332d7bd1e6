#pragma once
// A window-sized node that can take touches and the back and menu keys.

#include "loom/base/Color.h"
#include "loom/director/KeypadDispatcher.h"
#include "loom/director/TouchDispatcher.h"
#include "loom/nodes/Node.h"

namespace loom {

enum class TouchMode {
    AllAtOnce,  // set-based: touchesBegan/Moved/Ended with every unswallowed touch
    OneByOne,   // targeted: touchBegan claims one touch at a time
};

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    // Registered with the dispatchers while the layer is on stage.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    // Targeted mode only: a claimed touch goes to nobody else. On by default.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    // Hooks the layer into the touch dispatcher; subclasses may register differently.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    void onEnter() override;
    void onExit() override;

    // A cancelled touch ends like a lifted one (a grab lets go, a drag stops) unless a
    // subclass handles cancels itself, as menus do to drop a press without activating it.
    void touchCancelled(Touch* touch) override { touchEnded(touch); }
    void touchesCancelled(const std::vector<Touch*>& touches) override { touchesEnded(touches); }

    Ref* touchDelegateOwner() override { return this; }
    Node* keypadDelegateNode() override { return this; }

    // Public for the two-phase create; use create().
    Layer() = default;

protected:
    ~Layer() override;
    void reregister();

    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void draw(DrawContext& context, const AffineTransform& transform, float opacity) override;

    // Public for the two-phase create; use create().
    LayerColor() = default;

protected:
};

}  // namespace loom
