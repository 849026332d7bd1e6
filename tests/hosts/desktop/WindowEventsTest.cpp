#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowEvents.h"

namespace desktop {
namespace {

// SDL's event queue alone, no window: events are pushed as a window system would send them.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        m_sink.touchBegin = [this](loom::Point p) { record("down", p); };
        m_sink.touchMove = [this](loom::Point p) { record("move", p); };
        m_sink.touchEnd = [this](loom::Point p) { record("up", p); };
        m_sink.key = [this](loom::KeyCode k) { m_seen.push_back(k == loom::KeyCode::Back ? "back" : "menu"); };
        m_sink.focusLost = [this] { m_seen.push_back("background"); };
        m_sink.focusGained = [this] { m_seen.push_back("foreground"); };
        m_sink.closed = [this] { m_seen.push_back("closed"); };
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    void record(const char* what, loom::Point p) {
        m_seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void button(Uint32 type, Uint8 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static void key(SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        push(e);
    }
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }

    WindowEventSink m_sink;
    std::vector<std::string> m_seen;
};

TEST_F(WindowEventsTest, MouseKeysFocusAndCloseBecomeHostInput) {
    motion(5, 5);  // no button down: not a touch
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    motion(110, 210);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);  // only the left button is a finger
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 220);
    motion(130, 230);
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, 1);  // auto-repeat is one press held, not many
    key(SDLK_F1);
    key(SDLK_a);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_CLOSE);
    WindowEvents events;
    events.pump(m_sink, true);
    EXPECT_EQ(m_seen, (std::vector<std::string>{"down 100,200", "move 110,210", "up 120,220", "back", "menu",
                                                "background", "foreground", "closed"}));
}

TEST_F(WindowEventsTest, AScriptedRunHearsOnlyTheClose) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    key(SDLK_ESCAPE);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    WindowEvents events;
    events.pump(m_sink, false);
    EXPECT_EQ(m_seen, (std::vector<std::string>{"closed"}));
}

}  // namespace
}  // namespace desktop
