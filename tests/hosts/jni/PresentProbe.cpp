// The test library behind org.loom.test.android.PresentProbe: plays the phone's side of the
// surface. It makes an OpenGL ES 2.0 context current on the renderer thread over pbuffers that
// stand for the window's buffers, so libmendora.so draws over the host's context as on a phone;
// it swaps them in turn, tells the engine what the current one holds (the test hook in place of
// EGL's answer), and reads what a present copied and what the buffer then shows. It links
// against libmendora.so and keeps no engine of its own.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GameHostEntry.h"
#include "JniStrings.h"
#include "loom/platform/HostEntry.h"
#include "loom/platform/Image.h"
#include "loom/render/Screen.h"

namespace {

// What the buffers of the surface do, and what the engine is told of them.
enum class Kind {
    Preserved,  // one buffer that keeps its pixels; told EGL_BUFFER_PRESERVED
    Aged,       // buffers in turn, each keeping its pixels; told each one's true age
    AgeZero,    // one buffer that loses its pixels at each swap; told age 0
    Unknown,    // the same, and nothing is told
};

constexpr int kMostBuffers = 4;

struct Host {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::array<EGLSurface, kMostBuffers> buffers{};
    std::array<long long, kMostBuffers> presentedAt{};  // the swap that last showed it; -1: holds nothing
    int width = 0;
    int height = 0;
    Kind kind = Kind::Preserved;
    int inTurn = 1;  // how many of the buffers take turns
    int current = 0;
    long long swaps = 0;
    int askedAge = -1;  // the age the engine was last told; -1: not told one
    long long asked = 0;
};

// Only the renderer thread, where the engine presents, touches it.

Host g_host;

std::string eglFailed(const char* call) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%x", static_cast<unsigned>(eglGetError()));
    return std::string(call) + " failed (EGL error " + code + ")";
}

int ageOfCurrent() {
    const long long at = g_host.presentedAt[static_cast<std::size_t>(g_host.current)];
    return at < 0 ? 0 : static_cast<int>(g_host.swaps - at);
}

// What EGL would say of the current buffer.
loom::SurfaceMemory told() {
    ++g_host.asked;
    loom::SurfaceMemory memory;
    switch (g_host.kind) {
    case Kind::Preserved: memory.keeps = loom::SurfaceMemory::Keeps::Everything; break;
    case Kind::Aged:
    case Kind::AgeZero:
        memory.keeps = loom::SurfaceMemory::Keeps::Age;
        memory.age = ageOfCurrent();
        break;
    case Kind::Unknown: break;
    }
    g_host.askedAge = memory.keeps == loom::SurfaceMemory::Keeps::Age ? memory.age : -1;
    return memory;
}

// Runs `body` with framebuffer 0 bound, and leaves the engine's bindings as they were.
template <class F>
void onFramebufferZero(F&& body) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    body();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

// A buffer that keeps nothing holds anything: magenta, so that a pixel not copied shows.
void scribbleOnCurrent() {
    onFramebufferZero([] {
        GLfloat clear[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
        }
    });
    g_host.presentedAt[static_cast<std::size_t>(g_host.current)] = -1;
}

bool makeCurrent(int buffer) {
    g_host.current = buffer;
    const EGLSurface surface = g_host.buffers[static_cast<std::size_t>(buffer)];
    if (eglMakeCurrent(g_host.display, surface, surface, g_host.context) != EGL_TRUE) {
        return false;
    }
    if (g_host.kind == Kind::AgeZero || g_host.kind == Kind::Unknown) {
        scribbleOnCurrent();
    }
    return true;
}

std::string makeHostContext(int width, int height) {
    g_host.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (g_host.display == EGL_NO_DISPLAY || !eglInitialize(g_host.display, nullptr, nullptr)) {
        return eglFailed("eglGetPlatformDisplay or eglInitialize");
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(g_host.display, configAttributes, &config, 1, &count) || count == 0) {
        return eglFailed("eglChooseConfig (an 8-bit RGB pbuffer config)");
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    for (EGLSurface& buffer : g_host.buffers) {
        buffer = eglCreatePbufferSurface(g_host.display, config, surfaceAttributes);
        if (buffer == EGL_NO_SURFACE) {
            return eglFailed("eglCreatePbufferSurface");
        }
    }
    g_host.presentedAt.fill(-1);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_host.context = eglCreateContext(g_host.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (g_host.context == EGL_NO_CONTEXT) {
        return eglFailed("eglCreateContext");
    }
    g_host.width = width;
    g_host.height = height;
    if (!makeCurrent(0)) {
        return eglFailed("eglMakeCurrent");
    }
    loom::Screen::setSurfaceMemoryQuery(told);
    return {};
}

loom::Screen* enginesScreen() {
    auto entry = std::dynamic_pointer_cast<mendora_jni::GameHostEntry>(loom::HostEntry::shared());
    return entry ? entry->screen() : nullptr;
}

// Pixels of the current buffer that differ from the engine's frame; -1 when either cannot be read.
long long pixelsUnlikeTheFrame(loom::Screen& screen) {
    loom::Image frame;
    if (!screen.readPixels(frame) || frame.getWidth() != g_host.width || frame.getHeight() != g_host.height) {
        return -1;
    }
    const std::size_t row = static_cast<std::size_t>(g_host.width) * 4;
    std::vector<std::uint8_t> shown(row * static_cast<std::size_t>(g_host.height));
    onFramebufferZero(
        [&] { glReadPixels(0, 0, g_host.width, g_host.height, GL_RGBA, GL_UNSIGNED_BYTE, shown.data()); });
    long long differing = 0;
    for (std::size_t y = 0; y < static_cast<std::size_t>(g_host.height); ++y) {
        // The frame's rows run top to bottom, GL's bottom to top.
        const std::uint8_t* want = frame.getData().data() + (static_cast<std::size_t>(g_host.height) - 1 - y) * row;
        const std::uint8_t* got = shown.data() + y * row;
        for (std::size_t x = 0; x < row; x += 4) {
            differing += want[x] != got[x] || want[x + 1] != got[x + 1] || want[x + 2] != got[x + 2] ||
                         want[x + 3] != got[x + 3];
        }
    }
    return differing;
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_org_loom_test_android_PresentProbe_makeHostContext(JNIEnv* env, jclass, jint width,
                                                                                 jint height) {
    const std::string why = makeHostContext(width, height);
    return why.empty() ? nullptr : loom::jni::newJavaString(env, why);
}

JNIEXPORT jboolean JNICALL Java_org_loom_test_android_PresentProbe_useSurface(JNIEnv* env, jclass, jstring kind,
                                                                              jint buffers) {
    const std::string name = loom::jni::readJavaString(env, kind).value_or("");
    if (name == "preserved") {
        g_host.kind = Kind::Preserved;
    } else if (name == "aged") {
        g_host.kind = Kind::Aged;
    } else if (name == "age-zero") {
        g_host.kind = Kind::AgeZero;
    } else if (name == "unknown") {
        g_host.kind = Kind::Unknown;
    } else {
        return JNI_FALSE;
    }
    if (buffers < 1 || buffers > kMostBuffers || (g_host.kind != Kind::Aged && buffers != 1)) {
        return JNI_FALSE;
    }
    g_host.inTurn = buffers;
    // The turns go on from the buffer shown last, so what the engine is told stays true.
    const auto shownAt = [](int buffer) { return g_host.presentedAt[static_cast<std::size_t>(buffer)]; };
    int last = 0;
    for (int i = 0; i < kMostBuffers; ++i) {
        last = shownAt(i) > shownAt(last) ? i : last;
    }
    if (g_host.kind == Kind::Preserved && shownAt(last) != g_host.swaps - 1) {
        return JNI_FALSE;  // no buffer holds the last present
    }
    return makeCurrent(last) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_loom_test_android_PresentProbe_swap(JNIEnv*, jclass) {
    g_host.presentedAt[static_cast<std::size_t>(g_host.current)] = g_host.swaps++;
    return makeCurrent((g_host.current + 1) % g_host.inTurn) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlongArray JNICALL Java_org_loom_test_android_PresentProbe_lastPresent(JNIEnv* env, jclass) {
    loom::Screen* screen = enginesScreen();
    if (screen == nullptr) {
        return nullptr;
    }
    const loom::RenderStats stats = screen->lastFrameStats();
    const jlong values[5] = {stats.presentedPixels, stats.redrawnPixels, pixelsUnlikeTheFrame(*screen),
                             g_host.askedAge, g_host.asked};
    jlongArray result = env->NewLongArray(5);
    if (result != nullptr) {
        env->SetLongArrayRegion(result, 0, 5, values);
    }
    return result;
}

}  // extern "C"
