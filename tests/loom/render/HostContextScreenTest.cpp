// The screen over a context the host owns: the test plays the Android host, making and losing
// contexts itself through EGL without a display.

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "RenderFixture.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Sprite.h"

namespace loom::test {
namespace {

class FakeHost {
public:
    FakeHost() {
        m_display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, nullptr, nullptr)) {
            m_display = EGL_NO_DISPLAY;
            return;
        }
        const EGLint attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        EGLint count = 0;
        eglChooseConfig(m_display, attributes, &m_config, 1, &count);
        eglBindAPI(EGL_OPENGL_ES_API);
    }
    // The display is the process's one surfaceless display, shared with the engine's own
    // screens: it stays initialised.
    ~FakeHost() { loseContext(); }
    bool makeContext() {
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, attributes);
        return m_context != EGL_NO_CONTEXT &&
               eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context) == EGL_TRUE;
    }
    void loseContext() {
        if (m_context != EGL_NO_CONTEXT) {
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(m_display, m_context);
            m_context = EGL_NO_CONTEXT;
        }
    }
    bool usable() const { return m_display != EGL_NO_DISPLAY; }

private:
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLConfig m_config = nullptr;
    EGLContext m_context = EGL_NO_CONTEXT;
};

class HostContextScreenTest : public DirectorFixture {
protected:
    void TearDown() override {
        DirectorFixture::TearDown();
        TextureCache::getInstance().removeAllTextures();
    }
};

TEST_F(HostContextScreenTest, DrawsInTheHostsContextAndSurvivesItsLoss) {
    FakeHost host;
    if (!host.usable() || !host.makeContext()) {
        GTEST_SKIP() << "EGL could not make an offscreen OpenGL ES 2.0 context on this machine";
    }
    EXPECT_EQ(Screen::createForCurrentContext(0, 64), nullptr);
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
    EXPECT_EQ(before.getData()[(47 * 64 + 16) * 4 + 2], 255);  // the sprite, 16 rows above the bottom

    // The host's surface goes away with its context and comes back with a new one.
    host.loseContext();
    ASSERT_TRUE(host.makeContext());
    ASSERT_TRUE(screen->recreateSurface());
    step();
    Image after;
    ASSERT_TRUE(screen->readPixels(after));
    EXPECT_EQ(after.getData(), before.getData());
    director()->reset();
    screen.reset();
}

TEST_F(HostContextScreenTest, RefusedWithoutACurrentContext) {
    EXPECT_EQ(Screen::createForCurrentContext(64, 64), nullptr);
    // The refusal leaves no screen open behind it.
    auto headless = Screen::createHeadless(8, 8);
    EXPECT_NE(headless, nullptr);
}

}  // namespace
}  // namespace loom::test
