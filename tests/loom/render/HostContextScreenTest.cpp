// The screen over a context the host owns: the test plays the Android host, making and losing
// contexts itself through EGL without a display.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <string>

#include "RenderFixture.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Sprite.h"

namespace loom::test {
namespace {

// Plays the host's part in EGL: it opens the display once, then makes and destroys contexts on
// request, leaving each one current on the calling thread. Tests ask usable() first, then one of
// the make methods, and print why() when either says no. The make methods overwrite the stored
// handles, so loseContext() has to come between two of them. The destructor calls it too, so a
// test that ends early still gives its context back.
class FakeHost {
public:
    FakeHost() {
        m_display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (m_display == EGL_NO_DISPLAY) {
            m_why = failed("eglGetPlatformDisplay");
            return;
        }
        if (!eglInitialize(m_display, nullptr, nullptr)) {
            m_why = failed("eglInitialize");
            // With the handle put back to EGL_NO_DISPLAY, usable() answers false for this failure
            // just as for a display that was not found.
            m_display = EGL_NO_DISPLAY;
            return;
        }
        // EGL takes a missing EGL_SURFACE_TYPE to mean a window config, which a surfaceless
        // display need not offer. The explicit 0 asks for no kind of surface.
        const EGLint attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        EGLint count = 0;
        eglChooseConfig(m_display, attributes, &m_config, 1, &count);
        // eglCreateContext makes a context of the API bound on this thread, so this one call
        // serves both make methods.
        eglBindAPI(EGL_OPENGL_ES_API);
    }
    // The display is the process's one surfaceless display, shared with the engine's own
    // screens: it stays initialised.
    ~FakeHost() { loseContext(); }
    // Makes a context current with no surface at all, so there is no framebuffer 0 to show
    // anything in, and drawing has to go to framebuffer objects. If only eglMakeCurrent fails, the
    // new context stays in m_context for loseContext() to destroy.
    bool makeContext() {
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, attributes);
        if (m_context == EGL_NO_CONTEXT) {
            m_why = failed("eglCreateContext");
            return false;
        }
        if (eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context) != EGL_TRUE) {
            m_why = failed("eglMakeCurrent");
            return false;
        }
        return true;
    }
    // A context drawing into a surface of its own, as a phone's window: framebuffer 0 exists.
    bool makeContextWithSurface(int width, int height) {
        // The constructor's config was chosen without regard to surfaces, so a pbuffer needs a
        // config of its own. The sizes are minimums: with fewer than 8 bits a channel the surface
        // would round colours, and a byte-for-byte comparison with the frame would fail.
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                           EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig also succeeds when no config matches and then reports a count of 0, so
        // both answers are checked.
        if (!eglChooseConfig(m_display, configAttributes, &config, 1, &count) || count == 0) {
            m_why = failed("eglChooseConfig (an 8-bit RGB pbuffer config)");
            return false;
        }
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttributes);
        if (m_surface == EGL_NO_SURFACE) {
            m_why = failed("eglCreatePbufferSurface");
            return false;
        }
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        // Context and surface are made from the same config, because eglMakeCurrent refuses a pair
        // that is not compatible.
        m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, attributes);
        if (m_context == EGL_NO_CONTEXT) {
            m_why = failed("eglCreateContext");
            return false;
        }
        if (eglMakeCurrent(m_display, m_surface, m_surface, m_context) != EGL_TRUE) {
            m_why = failed("eglMakeCurrent");
            return false;
        }
        return true;
    }
    // Unbinds before destroying, since EGL puts off the destruction of a surface or context for as
    // long as it is current. The second unbinding matters after makeContext(), where there is no
    // surface and the first block is skipped. Clearing each handle makes a repeated call do
    // nothing, as when the destructor runs after a test has already lost its context.
    void loseContext() {
        if (m_surface != EGL_NO_SURFACE) {
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroySurface(m_display, m_surface);
            m_surface = EGL_NO_SURFACE;
        }
        if (m_context != EGL_NO_CONTEXT) {
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(m_display, m_context);
            m_context = EGL_NO_CONTEXT;
        }
    }
    // Tells only that the display was opened and initialised; whether a context can be had shows
    // when one is made.
    bool usable() const { return m_display != EGL_NO_DISPLAY; }
    // Which EGL call failed last, with its error.
    const std::string& why() const { return m_why; }

private:
    // eglGetError reports on the latest EGL call of this thread and resets the error, so this has
    // to run straight after the call that failed. An error of 0x3009 from eglCreateContext gives
    // "eglCreateContext failed (EGL error 0x3009)". The longest code, "0x" with eight digits and
    // the closing null, takes 11 of the 16 characters.
    static std::string failed(const char* call) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%x", static_cast<unsigned>(eglGetError()));
        return std::string(call) + " failed (EGL error " + code + ")";
    }

    EGLDisplay m_display = EGL_NO_DISPLAY;
    // Used by makeContext() alone.
    EGLConfig m_config = nullptr;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
    std::string m_why;
};

class HostContextScreenTest : public DirectorFixture {
protected:
    // The texture cache is one for the whole process and two tests use the key "white", so it is
    // emptied before the next test makes a context of its own.
    void TearDown() override {
        DirectorFixture::TearDown();
        TextureCache::getInstance().removeAllTextures();
    }
};

TEST_F(HostContextScreenTest, DrawsInTheHostsContextAndSurvivesItsLoss) {
    FakeHost host;
    if (!host.usable() || !host.makeContext()) {
        MENDORA_NO_GPU("EGL could not make an offscreen OpenGL ES 2.0 context: " + host.why());
    }
    // A context is current here, so it is the width of 0 that is refused.
    EXPECT_EQ(Screen::createForCurrentContext(0, 64), nullptr);
    // The view is as large as the screen, so a position in the scene is also a pixel of the frame,
    // which the index into the pixels below relies on.
    View::getInstance()->setFrameSize(Size(64, 64));
    auto screen = Screen::createForCurrentContext(64, 64);
    ASSERT_NE(screen, nullptr);
    director()->setRenderer(screen->frameRenderer());
    Scene* scene = Scene::create();
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 255);
    Image image;
    ASSERT_TRUE(image.initWithRawRGBA(8, 8, rgba));
    Sprite* sprite = Sprite::createWithTexture(TextureCache::getInstance().addImage("white", image));
    sprite->setPosition(16, 16);
    sprite->setColor(Color3B{0, 200, 255});
    scene->addChild(LayerColor::create(Color4B{90, 0, 0, 255}));
    scene->addChild(sprite);
    director()->runWithScene(scene);

    step();
    screen->present();
    Image before;
    ASSERT_TRUE(screen->readPixels(before));
    // Rows run from the top, so row 47 of 64 is 63 - 47 = 16 rows above the bottom; the + 2 picks
    // blue. The sprite's tint has blue 255 and the layer behind it 0, so this byte tells the two
    // apart.
    EXPECT_EQ(before.getData()[(47 * 64 + 16) * 4 + 2], 255);  // the sprite, 16 rows above the bottom

    // The host's surface goes away with its context and comes back with a new one.
    host.loseContext();
    // The new context must be current before the screen rebuilds, because the GL objects it made
    // earlier went with the old one.
    ASSERT_TRUE(host.makeContext());
    ASSERT_TRUE(screen->recreateSurface());
    step();
    Image after;
    ASSERT_TRUE(screen->readPixels(after));
    // Compares every byte, so the sprite's texture has to be back in the new context as well, not
    // just the screen's own objects.
    EXPECT_EQ(after.getData(), before.getData());
    // The director was given this screen's renderer, so it is reset while the screen still exists,
    // and the screen goes while the host's context is still current.
    director()->reset();
    screen.reset();
}

TEST_F(HostContextScreenTest, TheHostsSurfaceShowsTheFrameExactlyEitherWay) {
    FakeHost host;
    if (!host.usable() || !host.makeContextWithSurface(64, 64)) {
        MENDORA_NO_GPU("EGL could not make an ES 2.0 context with a surface: " + host.why());
    }
    View::getInstance()->setFrameSize(Size(64, 64));
    auto screen = Screen::createForCurrentContext(64, 64);
    ASSERT_NE(screen, nullptr);
    director()->setRenderer(screen->frameRenderer());
    // A picture of sharp edges between texels, turned so the frame holds in-between colours.
    std::vector<std::uint8_t> rgba;
    // The casts wrap at 256, so red runs 0, 37, 74 up to 222 and then 3 at i = 7. Neighbouring
    // texels differ strongly, and a copy shifted by a pixel would show.
    for (int i = 0; i < 16 * 16; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 11),
                                 static_cast<std::uint8_t>(i % 3 ? 240 : 10), 255});
    }
    Image image;
    ASSERT_TRUE(image.initWithRawRGBA(16, 16, rgba));
    Sprite* sprite = Sprite::createWithTexture(TextureCache::getInstance().addImage("edges", image));
    sprite->setPosition(30, 34);
    sprite->setRotation(20.0f);
    sprite->setScale(2.5f);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    director()->runWithScene(scene);

    for (bool shortcuts : {true, false}) {
        SCOPED_TRACE(shortcuts ? "shortcuts" : "plain");
        screen->setRenderShortcuts(shortcuts);
        step();
        screen->present();
        Image frame;
        ASSERT_TRUE(screen->readPixels(frame));
        std::vector<std::uint8_t> shown(64 * 64 * 4);
        // Framebuffer 0 is the host's pbuffer, so this reads what present() put there, while
        // readPixels() above gave the frame itself.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
        // Bytes are counted rather than each expected equal, so a bad copy gives one failure with
        // a number instead of up to 16384.
        std::size_t differing = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64 * 4; ++x) {
                // The frame's rows run top to bottom, GL's bottom to top.
                differing += frame.getData()[static_cast<std::size_t>(63 - y) * 256 + x] != shown[static_cast<std::size_t>(y) * 256 + x];
            }
        }
        EXPECT_EQ(differing, 0u);
    }
    director()->reset();
    screen.reset();
}

// Each present copies into the host's surface only what it lacks of the frame: nothing on a still
// screen, this frame's boxes into a surface that keeps its pixels, the boxes of as many frames as
// its buffer's age, and all of it when nobody can tell.
TEST_F(HostContextScreenTest, APresentCopiesWhatTheSurfaceLacksOfTheFrame) {
    constexpr int kSide = 128;
    FakeHost host;
    if (!host.usable() || !host.makeContextWithSurface(kSide, kSide)) {
        MENDORA_NO_GPU("EGL could not make an ES 2.0 context with a surface: " + host.why());
    }
    SurfaceMemory memory;
    // The lambda holds a reference to the local, so assigning to memory in the loop changes what
    // the next query is told.
    Screen::setSurfaceMemoryQuery([&memory] { return memory; });
    View::getInstance()->setFrameSize(Size(kSide, kSide));
    auto screen = Screen::createForCurrentContext(kSide, kSide);
    ASSERT_NE(screen, nullptr);
    director()->setRenderer(screen->frameRenderer());
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 255);
    Image image;
    ASSERT_TRUE(image.initWithRawRGBA(8, 8, rgba));
    Sprite* sprite = Sprite::createWithTexture(TextureCache::getInstance().addImage("white", image));
    sprite->setPosition(10, 10);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{0, 90, 40, 255}));
    scene->addChild(sprite);
    director()->runWithScene(scene);

    constexpr std::int64_t kWhole = static_cast<std::int64_t>(kSide) * kSide;
    enum class Copied { Nothing, ThisFrame, MoreThanThisFrame, Whole };
    using Keeps = SurfaceMemory::Keeps;
    struct Case {
        const char* what;
        Point spriteAt;
        SurfaceMemory memory;
        Copied copied;
    };
    // The order matters, as each case builds on the frames before it. A buffer of age n holds the
    // frame of n presents ago and lacks what was drawn since. The fifth case, at age 2, lacks its
    // own small move and the long one before it. The sixth, also at age 2, lacks frames five and
    // six, but six drew nothing, so only the fifth's boxes are copied. The seventh reaches the
    // same boxes at age 3.
    const Case cases[] = {
        {"the first frame on a new surface", Point(10, 10), {Keeps::Everything, 0}, Copied::Whole},
        {"a still screen, the surface keeps its pixels", Point(10, 10), {Keeps::Everything, 0}, Copied::Nothing},
        {"the picture moves a little", Point(14, 12), {Keeps::Everything, 0}, Copied::ThisFrame},
        {"it moves across the screen", Point(100, 100), {Keeps::Everything, 0}, Copied::ThisFrame},
        {"it moves a little there, into a buffer two presents old", Point(104, 100), {Keeps::Age, 2},
         Copied::MoreThanThisFrame},
        // The buffer two presents old missed that last move; three presents old, it still did.
        {"a still screen, a buffer two presents old", Point(104, 100), {Keeps::Age, 2}, Copied::ThisFrame},
        {"a still screen, a buffer three presents old", Point(104, 100), {Keeps::Age, 3}, Copied::ThisFrame},
        {"a still screen, a buffer one present old", Point(104, 100), {Keeps::Age, 1}, Copied::Nothing},
        {"a buffer of age 0 holds nothing", Point(100, 100), {Keeps::Age, 0}, Copied::Whole},
        {"older than any frame drawn", Point(100, 100), {Keeps::Age, 9}, Copied::Whole},
        {"nobody can tell", Point(100, 100), {Keeps::Nothing, 0}, Copied::Whole},
    };
    std::int64_t lastMove = 0;  // pixels redrawn by the latest frame that drew anything (on a still
                                // screen, what the frames since the buffer's last present drew)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite->setPosition(c.spriteAt);
        memory = c.memory;
        step();
        const std::int64_t redrawn = screen->lastFrameStats().redrawnPixels;
        // A still frame redraws 0 pixels and leaves the earlier figure standing, which is what the
        // still cases with an old buffer are measured against.
        lastMove = redrawn > 0 ? redrawn : lastMove;
        screen->present();
        const std::int64_t copied = screen->lastFrameStats().presentedPixels;
        switch (c.copied) {
        case Copied::Nothing: EXPECT_EQ(copied, 0); break;
        case Copied::ThisFrame:
            EXPECT_GT(copied, 0);
            EXPECT_EQ(copied, redrawn > 0 ? redrawn : lastMove);
            break;
        case Copied::MoreThanThisFrame:
            // The boxes of two frames must come to more than the latest one's and still less than
            // the full 128 * 128 = 16384 pixels.
            EXPECT_GT(copied, redrawn > 0 ? redrawn : lastMove);
            EXPECT_LT(copied, kWhole);
            break;
        case Copied::Whole: EXPECT_EQ(copied, kWhole); break;
        }
        // The test's surface does keep its pixels: whatever was copied, it shows the frame.
        if (c.memory.keeps == Keeps::Everything) {
            Image frame;
            ASSERT_TRUE(screen->readPixels(frame));
            std::vector<std::uint8_t> shown(static_cast<std::size_t>(kWhole) * 4);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
            std::size_t differing = 0;
            const std::size_t row = static_cast<std::size_t>(kSide) * 4;
            for (std::size_t y = 0; y < static_cast<std::size_t>(kSide); ++y) {
                for (std::size_t x = 0; x < row; ++x) {
                    // Flips the rows as it compares: y = 0, the bottom row of the surface, is held
                    // against row 127 of the frame.
                    differing += frame.getData()[(kSide - 1 - y) * row + x] != shown[y * row + x];
                }
            }
            EXPECT_EQ(differing, 0u);
        }
    }
    // The query is set on the class, not on this screen, and refers to a local of this test, so it
    // is taken back before the test ends.
    Screen::setSurfaceMemoryQuery({});
    director()->reset();
    screen.reset();
}

TEST_F(HostContextScreenTest, RefusedWithoutACurrentContext) {
    // No host is made in this test, so no context is current. The same 64 by 64 is accepted in the
    // tests above, so the size is not the reason for the refusal.
    EXPECT_EQ(Screen::createForCurrentContext(64, 64), nullptr);
    // The refusal leaves no screen open behind it.
    auto headless = Screen::createHeadless(8, 8);
    EXPECT_NE(headless, nullptr);
}

}  // namespace
}  // namespace loom::test
