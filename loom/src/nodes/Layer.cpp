/*
 * Scenes and layers are nodes the size of the window, and a layer can also listen for touches and
 * keys. The setters store what the layer wants, but it sits in the touch and keypad dispatchers
 * only while it is running: onEnter registers it, onExit takes it out, and a change made in
 * between is applied at once. LayerColor adds a filled rectangle, drawn in the node's colour with
 * the opacity that the drawing walk hands down.
 */
#include "loom/nodes/Layer.h"

#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"
#include "loom/render/DrawContext.h"

namespace loom {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    // With the anchor ignored, position (0, 0) puts the lower-left corner on the parent's origin.
    // The centre anchor still counts in the AR conversions.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::~Layer() {
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->removeDelegate(this);
    director->getKeypadDispatcher()->removeDelegate(this);
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    // The swallow flag goes along only in one-by-one mode; a standard registration carries none.
    if (m_touchMode == TouchMode::OneByOne) {
        dispatcher->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
    } else {
        dispatcher->addStandardDelegate(this, m_touchPriority);
    }
}

void Layer::reregister() {
    // The dispatcher is given mode, priority and swallowing at registration, so a running layer
    // has to leave and join again for a new value to count. Otherwise the value waits for onEnter.
    if (m_touchEnabled && m_running) {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) {
        return;
    }
    m_touchEnabled = enabled;
    // Outside a running tree the flag is enough, because onEnter reads it.
    if (!m_running) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode != mode) {
        m_touchMode = mode;
        reregister();
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority != priority) {
        m_touchPriority = priority;
        reregister();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallowsTouches != swallows) {
        m_swallowsTouches = swallows;
        reregister();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) {
        return;
    }
    m_keypadEnabled = enabled;
    if (!m_running) {
        return;
    }
    KeypadDispatcher* dispatcher = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

void Layer::onEnter() {
    // Among equal priorities the dispatcher goes by draw order, so children drawn over the
    // layer hear before it whatever the order of registration.
    if (m_touchEnabled) {
        registerWithTouchDispatcher();
    }
    if (m_keypadEnabled) {
        Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->removeDelegate(this);
    director->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) { return createAutoreleased<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B{0, 0, 0, 0}); }

bool LayerColor::init(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // The alpha is kept apart as the node's opacity, so it is multiplied with the parent's on the
    // way to draw.
    m_color = Color3B{color.r, color.g, color.b};
    m_opacity = color.a;
    // Replaces the window size that Layer::init has just set, so it must come after it.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawContext& context, const AffineTransform& transform, float opacity) {
    if (opacity <= 0.0f) {
        return;
    }
    // Adding 0.5 rounds to the nearest step instead of cutting off: an opacity of 0.5 gives 127.5
    // + 0.5 = 128.
    context.drawSolidRect(Rect(0, 0, m_contentSize.width, m_contentSize.height), transform,
                          toColor4F(m_color, static_cast<std::uint8_t>(opacity * 255.0f + 0.5f)));
}

}  // namespace loom
