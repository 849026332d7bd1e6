/*
 * Checks how queued SDL events turn into calls on a WindowEventSink. Each test pushes hand-built
 * events first and then calls pump, which drains them in order into the fixture's sink; the sink's
 * callbacks write one short string per call into m_seen, so a single vector comparison covers
 * kind, order and position. Tests that use a default WindowEvents expect positions unchanged,
 * while those that go through eventsInWindow expect them mapped from window units to a 1366x768
 * frame.
 */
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
    // SDL's queue belongs to the whole process, so whatever is waiting in it is flushed before a
    // test pushes its own events. The callbacks capture this, which is sound because the sink is a
    // member of the same fixture.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        m_sink.touchBegin = [this](loom::Point p) { record("down", p); };
        m_sink.touchMove = [this](loom::Point p) { record("move", p); };
        m_sink.touchEnd = [this](loom::Point p) { record("up", p); };
        // Two outcomes only: a key code other than Back is recorded as "menu".
        m_sink.key = [this](loom::KeyCode k) { m_seen.push_back(k == loom::KeyCode::Back ? "back" : "menu"); };
        m_sink.toggleFullScreen = [this] { m_seen.push_back("full screen"); };
        m_sink.focusLost = [this] { m_seen.push_back("background"); };
        m_sink.focusGained = [this] { m_seen.push_back("foreground"); };
        m_sink.closed = [this] { m_seen.push_back("closed"); };
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // The cast drops the fraction, so expected strings hold truncated coordinates: 0.15 reads as
    // 0, and 682.99 would read as 682, not 683.
    void record(const char* what, loom::Point p) {
        m_seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
    }
    // SDL copies the event into its queue, so a local is enough. A result of 0 means an event
    // filter dropped it and a negative one is an error; the assertion then leaves only this
    // helper, and the test carries on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void button(Uint32 type, Uint8 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = kWindow;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = kWindow;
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

    // Mouse events carry this id, and the lookup in eventsInWindow accepts only the same number,
    // written there as a literal. Change both together.
    static constexpr Uint32 kWindow = 7;

    WindowEventSink m_sink;
    std::vector<std::string> m_seen;
};

// A window of `size` (events count in it) drawing `drawable` pixels, for a 1366x768 frame.
WindowEvents eventsInWindow(loom::PixelSize size, loom::PixelSize drawable) {
    // The sizes are captured by value because the lookup lives on in the returned object, after
    // the parameters are gone.
    WindowEvents events([size, drawable](unsigned id, loom::PixelSize& outSize, loom::PixelSize& outDrawable) {
        outSize = size;
        outDrawable = drawable;
        return id == 7;
    });
    events.setFrameSize(loom::PixelSize{1366, 768});
    return events;
}

// The first and last motions lie outside the press and must leave no entry, as must the letter
// key, which has no host meaning.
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
    key(SDLK_F11);
    key(SDLK_a);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_CLOSE);
    WindowEvents events;
    events.pump(m_sink, true);
    EXPECT_EQ(m_seen, (std::vector<std::string>{"down 100,200", "move 110,210", "up 120,220", "back", "menu",
                                                "full screen", "background", "foreground", "closed"}));
}

// With false as pump's second argument the press, the key and the focus loss are swallowed, yet
// SDL_QUIT still arrives as "closed".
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

TEST_F(WindowEventsTest, ThePointerReachesTheFramePointDrawnUnderItInAnyWindow) {
    struct Case {
        loom::PixelSize window;
        loom::PixelSize drawable;
        int x;  // where the press is, in the window's own units
        int y;
        std::string touch;  // where it lands in the frame
    };
    // Worked for 1000x700: the scale is 1000/1366, about 0.732, so the frame is 562.2 high with
    // bars of 68.9. A press at y 69 is then 0.1 below the frame's top edge and reads as 0. At
    // 2732x768 the scale is 1 and the side bars are 683 wide, so x 693 becomes 10.
    const Case cases[] = {
        {.window = {1366, 768}, .drawable = {1366, 768}, .x = 100, .y = 200, .touch = "down 100,200"},
        // Bars above and below, or left and right.
        {.window = {1000, 700}, .drawable = {1000, 700}, .x = 500, .y = 350, .touch = "down 683,384"},
        {.window = {1000, 700}, .drawable = {1000, 700}, .x = 0, .y = 69, .touch = "down 0,0"},
        {.window = {2732, 768}, .drawable = {2732, 768}, .x = 693, .y = 10, .touch = "down 10,10"},
        // A high-density display: twice the pixels of the window's own units.
        {.window = {683, 384}, .drawable = {1366, 768}, .x = 50, .y = 100, .touch = "down 100,200"},
        {.window = {500, 350}, .drawable = {1000, 700}, .x = 250, .y = 175, .touch = "down 683,384"},
    };
    for (const Case& c : cases) {
        m_seen.clear();
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y);
        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y);
        WindowEvents events = eventsInWindow(c.window, c.drawable);
        events.pump(m_sink, true);
        ASSERT_EQ(m_seen.size(), 2u);
        EXPECT_EQ(m_seen[0], c.touch) << c.window.width << "x" << c.window.height;
    }
}

// One WindowEvents serves both pumps, so the ignored press must leave nothing behind that affects
// the next one. In the second drag the frame ends near row 631, so row 690 is held to 768, and x
// 1200 is held to 1366.
TEST_F(WindowEventsTest, APressOnABarIsNoTouchAndADragOntoOneFollowsTheFramesEdge) {
    WindowEvents events = eventsInWindow({1000, 700}, {1000, 700});
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 20);  // the bar above the picture
    motion(500, 300);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500, 300);
    events.pump(m_sink, true);
    // The streamed front() is evaluated only when the check fails, and then the vector has an
    // element.
    EXPECT_TRUE(m_seen.empty()) << m_seen.front();

    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 350);
    motion(500, 690);  // down into the bar below
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1200, 690);  // and off the window
    events.pump(m_sink, true);
    EXPECT_EQ(m_seen, (std::vector<std::string>{"down 683,384", "move 683,768", "up 1366,768"}));
}

}  // namespace
}  // namespace desktop
