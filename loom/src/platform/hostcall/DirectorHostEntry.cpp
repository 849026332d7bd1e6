/*
 * Passes the host's window, frame, lifecycle and input events on to the Director singleton. init
 * belongs first, because it gives the director its view; each render call then runs mainLoop once
 * with the dt it was given.
 */
#include "loom/director/Director.h"
#include "loom/director/View.h"
#include "loom/platform/DirectorHostEntry.h"

namespace loom {

void DirectorHostEntry::init(int width, int height) {
    View* view = View::getInstance();
    // The view gets its size before it is handed to the director.
    view->setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    Director::getInstance()->setView(view);
    m_started = true;
}

void DirectorHostEntry::render(float dt) { Director::getInstance()->mainLoop(dt); }

void DirectorHostEntry::pause() { Director::getInstance()->pause(); }

void DirectorHostEntry::resume() { Director::getInstance()->resume(); }

void DirectorHostEntry::touch(TouchPhase phase, int id, float x, float y) {
    Director* director = Director::getInstance();
    // The director takes parallel lists, where ids[0] goes with pixels[0]. One touch arrives per
    // call, so both have one element.
    const std::vector<int> ids{id};
    const std::vector<Point> pixels{Point(x, y)};
    switch (phase) {
        case TouchPhase::Began: director->handleTouchesBegin(ids, pixels); break;
        case TouchPhase::Moved: director->handleTouchesMove(ids, pixels); break;
        case TouchPhase::Ended: director->handleTouchesEnd(ids, pixels); break;
        case TouchPhase::Cancelled: director->handleTouchesCancel(ids, pixels); break;
    }
}

bool DirectorHostEntry::key(int keyCode) {
    switch (keyCode) {
        case kKeyCodeBack: return Director::getInstance()->handleKey(KeyCode::Back);
        case kKeyCodeMenu: return Director::getInstance()->handleKey(KeyCode::Menu);
        // Other key codes are answered with false without asking the director.
        default: return false;
    }
}

}  // namespace loom
