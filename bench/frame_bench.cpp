// Frame time of the game's own screens at 1366x768, offscreen (llvmpipe on machines without a
// GPU); run with LP_NUM_THREADS=1 to see one core of a slow phone. See bench/README.md.
//
//   BM_Frame/<moment>/shortcuts:1|0  a frame (input, timers, actions, drawing, GL finished) at
//                                    the home screen or a station's busiest moment, with the
//                                    renderer's shortcuts on (as shipped: only what changed is
//                                    redrawn) or off (as before: all of it, blended and filtered)
//   BM_Frame/<moment>/whole_frames   as shipped, but every pixel redrawn every frame
//   BM_UpdateOnly/<moment>           the same frames with nothing drawn
//   BM_StartToFirstFrame             a new surface, the game's start-up and its first frame
//   BM_CoveredArea/<screen>/<way>    one still frame of a screen drawn by the game's renderer or
//                                    by a bare hand-written GLES2 batch of the same quads; the
//                                    counter ns_per_covered_px divides by the true area of the
//                                    quads clipped to the screen
//
// Each frame is one iteration timed by hand. The time is the process's CPU time (the game thread
// and the rasteriser's thread together: what one core would have to do), so a busy machine
// does not inflate it the way it does the wall clock; median_ms is the median frame by it,
// wall_ms the median by the wall clock. A moment lasts a fixed number of frames; then it is
// played again from a new scene, untimed.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dressup/EndGame.h"
#include "loom/base/AutoreleasePool.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/director/View.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/AudioEngine.h"
#include "loom/platform/AudioRecorder.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HostCallRecorder.h"
#include "loom/platform/Image.h"
#include "loom/platform/Settings.h"
#include "loom/platform/Texture2D.h"
#include "loom/platform/TextureCache.h"
#include "loom/render/DrawContext.h"
#include "loom/render/Screen.h"
#include "scenes/CharacterSelection.h"
#include "scenes/ClotheSelection.h"
#include "scenes/MainScene.h"
#include "shell/AppDelegate.h"
#include "shell/GameManager.h"
#include "shell/SharedState.h"
#include "stages/CuttingStage.h"
#include "stages/OutlineStage.h"
#include "stages/ShirtOutlineScene.h"
#include "stages/IroningScene.h"
#include "stages/IroningStage.h"
#include "stages/SewingStage.h"
#include "stages/ShirtCuttingScene.h"
#include "stages/ShirtSewingScene.h"

namespace {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr float kFrame = 1.0f / 60.0f;
// Drawn but not timed after each new start of a moment: the pictures' first upload.
constexpr int kWarmFrames = 2;

using loom::Point;

loom::Director* director() { return loom::Director::getInstance(); }

// Times one piece of work by the process's CPU clock and by the wall clock, in milliseconds.
class FrameClock {
public:
    FrameClock() : m_wall(std::chrono::steady_clock::now()), m_cpu(cpuNow()) {}
    double cpuMs() const { return (cpuNow() - m_cpu) * 1000.0; }
    double wallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_wall).count();
    }

private:
    static double cpuNow() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    std::chrono::steady_clock::time_point m_wall;
    double m_cpu;
};

// Collects frame times and hands their medians to the benchmark.
struct FrameTimes {
    std::vector<double> cpu;
    std::vector<double> wall;
    void add(benchmark::State& state, const FrameClock& clock) {
        const double ms = clock.cpuMs();
        const double wallMs = clock.wallMs();
        state.SetIterationTime(ms / 1000.0);
        cpu.push_back(ms);
        wall.push_back(wallMs);
    }
    void report(benchmark::State& state, double scale = 1.0, const char* unit = "ms") const;
};

// The game as it runs on a phone, minus the phone: the real resource tree, a host that only
// records the calls it gets, silent audio, a scratch data folder.
class GameWorld {
public:
    GameWorld() {
        director()->reset();
        loom::View::getInstance()->setFrameSize(loom::Size(kWidth, kHeight));
        director()->setView(loom::View::getInstance());
        director()->setContentScaleFactor(768.0f / kHeight);
        loom::FileUtils& files = loom::FileUtils::getInstance();
        files.setResourceRoot(MENDORA_RESOURCE_DIR);
        files.setResourceDirectory("Images");
        m_dataDir = std::filesystem::temp_directory_path() / ("mendora-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dataDir);
        files.setWritablePath(m_dataDir.string());
        loom::Settings::resetInstance();
        m_previousHost = loom::HostCalls::shared().setBackend(std::make_shared<loom::HostCallRecorder>());
        loom::AudioEngine::destroyInstance();
        loom::AudioEngine::getInstance()->setBackend(std::make_unique<loom::AudioRecorder>());
        resetSharedState();
        GameManager::sharedGameManager();
    }
    ~GameWorld() {
        director()->reset();
        resetSharedState();
        loom::AudioEngine::destroyInstance();
        loom::HostCalls::shared().setBackend(m_previousHost);
        loom::Settings::resetInstance();
        loom::TextureCache::getInstance().removeAllTextures();
        loom::AutoreleasePool::current().drain();
        std::error_code ignored;
        std::filesystem::remove_all(m_dataDir, ignored);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

private:
    std::filesystem::path m_dataDir;
    std::shared_ptr<loom::HostCallBackend> m_previousHost;
};

// What a child does, in window points; each call lets frames pass as the game's tests do.
struct Child {
    static Point toPixels(const Point& p) { return Point(p.x, static_cast<float>(kHeight) - p.y); }
    static Point centreOf(const loom::Node* node) {
        const loom::Size size = node->getContentSize();
        return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director()->mainLoop(kFrame);
        }
    }
    static void wait(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }
    static void press(const Point& p) { director()->handleTouchesBegin({0}, {toPixels(p)}); }
    static void move(const Point& p) { director()->handleTouchesMove({0}, {toPixels(p)}); }
    static void lift(const Point& p) { director()->handleTouchesEnd({0}, {toPixels(p)}); }
    static void tap(const loom::Node* node) {
        const Point p = centreOf(node);
        press(p);
        step();
        lift(p);
        step();
    }
    template <class T>
    static T* stage() {
        loom::Scene* scene = director()->getRunningScene();
        return scene == nullptr || scene->getChildren().empty() ? nullptr
                                                                : dynamic_cast<T*>(scene->getChildren().front());
    }
};

// A moment of play: the scene, how a child gets there (undrawn), what the child does in each
// frame of it, and how many frames it lasts.
struct Moment {
    const char* name;
    loom::Scene* (*make)();
    std::function<bool()> reach;
    std::function<void(int frame)> during;
    int frames;
};

Point g_ironGrip;

const std::vector<Moment>& moments() {
    static const std::vector<Moment> all = {
        {"home", &MainScene::scene, [] { Child::wait(2.5); return true; }, [](int) {}, 600},
        {"cloth_selection", &ClotheSelection::scene, [] { Child::wait(2.0); return true; }, [](int) {}, 600},
        // The drops of the spray in the air, from their first frames to the emitter's end.
        {"spray", &IroningScene::scene,
         [] {
             auto* ironing = Child::stage<IroningStage>();
             if (ironing == nullptr) {
                 return false;
             }
             Child::wait(1.0);
             Child::tap(ironing->getSprayBottle());
             Child::wait(0.3);
             return true;
         },
         [](int) {}, 80},
        // The iron held and pushed to and fro over the wet cloth.
        {"iron", &IroningScene::scene,
         [] {
             auto* ironing = Child::stage<IroningStage>();
             if (ironing == nullptr) {
                 return false;
             }
             for (int i = 0; i < 3; ++i) {
                 Child::tap(ironing->getSprayBottle());
                 Child::wait(3.6);
             }
             Child::wait(2.6);
             if (ironing->getIron() == nullptr) {
                 return false;
             }
             g_ironGrip = Child::centreOf(ironing->getIron());
             Child::press(g_ironGrip);
             Child::step();
             return true;
         },
         [](int frame) {
             const float t = static_cast<float>(frame % 40) / 40.0f;
             const float swing = t < 0.5f ? t * 2.0f : 2.0f - t * 2.0f;
             Child::move(g_ironGrip + Point(300.0f * swing, 60.0f * swing));
         },
         300},
        // The scissors on their route through the first piece, the piece falling, the chalk fading.
        {"scissors", &ShirtCuttingScene::scene,
         [] {
             auto* cutting = Child::stage<CuttingStage>();
             if (cutting == nullptr) {
                 return false;
             }
             Child::tap(cutting->getScissorsButton());
             Child::wait(0.8);
             const loom::Sprite* piece = cutting->getPiece(kQuarters[0]);
             const Point target = Child::centreOf(piece);
             Child::press(Child::centreOf(cutting->getScissors()));
             Child::step();
             Child::move(target);
             Child::step();
             Child::lift(target);
             Child::step();
             return cutting->isPieceCut(kQuarters[0]);
         },
         [](int) {}, 180},
        // The machine sewing the first seam: wheel, needle, thread.
        {"sewing", &ShirtSewingScene::scene,
         [] {
             auto* sewing = Child::stage<SewingStage>();
             if (sewing == nullptr) {
                 return false;
             }
             Child::wait(1.6);
             Child::tap(sewing->getMachineButton());
             return sewing->getStitchStep() == 1;
         },
         [](int) {}, 200},
        // The finale's stars rising over the dressed character.
        {"finale_stars", &EndGame::scene, [] { Child::wait(1.0); return true; }, [](int) {}, 240},
        // The finale after a photo: the frame shown whole, the camera's stars over the character.
        {"finale_after_photo", &EndGame::scene,
         [] {
             auto* finale = Child::stage<EndGame>();
             if (finale == nullptr || finale->getCameraButton() == nullptr) {
                 return false;
             }
             Child::wait(1.0);
             Child::tap(finale->getCameraButton());
             Child::wait(1.8);
             return true;
         },
         [](int) {}, 120},
        // A station handing over to the next: the cloth selection moving in over the character
        // selection for 0.5 s after a character is picked, so most of the screen changes.
        {"transition", &CharacterSelection::scene,
         [] {
             auto* selection = Child::stage<CharacterSelection>();
             if (selection == nullptr) {
                 return false;
             }
             Child::wait(1.0);
             Child::tap(selection->getGirlButton());
             return dynamic_cast<loom::TransitionScene*>(director()->getRunningScene()) != nullptr;
         },
         [](int) {}, 29},
        // The heaviest hand-over: the cutting stage moving in from the bottom over the chalk
        // outline. The outline's next handler is called straight away (its button shows once
        // the four quarters are chalked); the frames are the same.
        {"transition_to_cutting", &ShirtOutlineScene::scene,
         [] {
             auto* outline = Child::stage<OutlineStage>();
             if (outline == nullptr) {
                 return false;
             }
             Child::wait(1.0);
             outline->nextBtnPressed(nullptr);
             Child::step();
             return dynamic_cast<loom::TransitionScene*>(director()->getRunningScene()) != nullptr;
         },
         [](int) {}, 29},
    };
    return all;
}

void dressTheChild() {
    GameManager* manager = GameManager::sharedGameManager();
    Player* player = manager->m_player.get();
    player->m_character = 2;
    player->m_shirtCloth = dynamic_cast<Clothe*>(manager->m_clothes->objectAtIndex(2));
    player->m_trouserColor = loom::Color3B{0, 30, 255};
}

// Opens the moment's scene afresh and plays up to it with nothing drawn, then draws its first
// frames untimed; false when the game did not get there.
bool startMoment(const Moment& moment, loom::FrameRenderer* renderer) {
    director()->reset();
    dressTheChild();
    director()->runWithScene(moment.make());
    Child::step();
    if (!moment.reach()) {
        return false;
    }
    director()->setRenderer(renderer);
    for (int i = 0; i < kWarmFrames; ++i) {
        moment.during(i);
        Child::step();
    }
    return true;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void FrameTimes::report(benchmark::State& state, double scale, const char* unit) const {
    state.counters[std::string("median_") + unit] = median(cpu) * scale;
    state.counters[std::string("wall_") + unit] = median(wall) * scale;
}

enum class Drawing { AsShipped, WholeFrames, Plain };

void playMoment(benchmark::State& state, const Moment& moment, bool draw, Drawing drawing) {
    GameWorld world;
    std::unique_ptr<loom::Screen> screen;
    if (draw) {
        screen = loom::Screen::createHeadless(kWidth, kHeight);
        if (!screen) {
            state.SkipWithError("no offscreen OpenGL ES context");
            return;
        }
        screen->setRenderShortcuts(drawing != Drawing::Plain);
        screen->setPartialRedraw(drawing == Drawing::AsShipped);
    }
    loom::FrameRenderer* renderer = screen ? screen->frameRenderer() : nullptr;
    FrameTimes times;
    int frame = moment.frames;
    loom::RenderStats stats;
    std::vector<double> redrawn;  // each frame's share of the screen cleared and drawn
    for (auto _ : state) {
        if (frame >= moment.frames) {
            if (!startMoment(moment, renderer)) {
                state.SkipWithError("the game did not reach the moment");
                break;
            }
            frame = kWarmFrames;
        }
        const FrameClock clock;
        moment.during(frame);
        director()->mainLoop(kFrame);
        if (screen) {
            screen->present();
        }
        times.add(state, clock);
        // The counters describe the busiest frame seen.
        if (screen && screen->lastFrameStats().quads >= stats.quads) {
            stats = screen->lastFrameStats();
        }
        if (screen) {
            redrawn.push_back(static_cast<double>(screen->lastFrameStats().redrawnPixels) / (kWidth * kHeight));
        }
        ++frame;
    }
    if (draw) {
        times.report(state);
    } else {
        times.report(state, 1000.0, "us");
    }
    if (screen) {
        state.counters["quads"] = static_cast<double>(stats.quads);
        state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
        state.counters["unblended_quads"] = static_cast<double>(stats.unblendedQuads);
        state.counters["unfiltered_quads"] = static_cast<double>(stats.unfilteredQuads);
        state.counters["untinted_quads"] = static_cast<double>(stats.untintedQuads);
        state.counters["parted_quads"] = static_cast<double>(stats.partedQuads);
        state.counters["unseen_quads"] = static_cast<double>(stats.unseenQuads);
        state.counters["still_quads"] = static_cast<double>(stats.stillQuads);
        state.counters["redrawn_share"] = median(redrawn);
        state.counters["redrawn_share_max"] = redrawn.empty() ? 0.0 : *std::max_element(redrawn.begin(), redrawn.end());
    }
    director()->setRenderer(nullptr);
}

// ---- start to the first frame

void BM_StartToFirstFrame(benchmark::State& state) {
    FrameTimes times;
    for (auto _ : state) {
        GameWorld world;
        resetSharedState();  // no game state yet, as in a new process
        loom::TextureCache::getInstance().removeAllTextures();
        const FrameClock clock;
        std::unique_ptr<loom::Screen> screen = loom::Screen::createHeadless(kWidth, kHeight);
        if (!screen) {
            state.SkipWithError("no offscreen OpenGL ES context");
            break;
        }
        director()->setRenderer(screen->frameRenderer());
        AppDelegate::rendererStarted(kWidth, kHeight);
        director()->mainLoop(kFrame);
        screen->present();
        times.add(state, clock);
        director()->reset();
        director()->setRenderer(nullptr);
        loom::TextureCache::getInstance().removeAllTextures();
        loom::AutoreleasePool::current().drain();
    }
    times.report(state);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// ---- covered area against a bare batch

struct RecordedQuad {
    loom::Texture2D* texture;  // null: a solid colour
    Point corners[4];          // window points, bottom-left, bottom-right, top-left, top-right
    Point uv[4];
    std::uint8_t rgba[4];      // premultiplied
    loom::BlendMode blend;
    loom::Rect clip;           // window points
};

// Walks a frame as the renderer would and keeps every quad, in order, in window points.
class QuadRecorder : public loom::DrawContext {
public:
    std::vector<RecordedQuad> quads;

    void drawTexturedQuad(loom::Texture2D* texture, const loom::Quad& quad, const loom::AffineTransform& transform,
                          const loom::Color4F& color, loom::BlendMode blend) override {
        if (color.a <= 0.0f) {
            return;
        }
        RecordedQuad q{};
        q.texture = texture;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = transform.apply(quad.corners[i]);
            q.uv[i] = quad.uv[i];
        }
        const float a = std::clamp(color.a, 0.0f, 1.0f);
        const float channels[4] = {color.r * a, color.g * a, color.b * a, a};
        for (int i = 0; i < 4; ++i) {
            q.rgba[i] = static_cast<std::uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        q.blend = blend;
        q.clip = m_clips.empty() ? loom::Rect(0, 0, kWidth, kHeight) : m_clips.back();
        quads.push_back(q);
    }
    void drawSolidRect(const loom::Rect& rect, const loom::AffineTransform& transform,
                       const loom::Color4F& color) override {
        loom::Quad quad;
        quad.corners[0] = Point(rect.getMinX(), rect.getMinY());
        quad.corners[1] = Point(rect.getMaxX(), rect.getMinY());
        quad.corners[2] = Point(rect.getMinX(), rect.getMaxY());
        quad.corners[3] = Point(rect.getMaxX(), rect.getMaxY());
        for (Point& uv : quad.uv) {
            uv = Point(0.5f, 0.5f);
        }
        drawTexturedQuad(nullptr, quad, transform, color, loom::BlendMode::Alpha);
    }
    void pushClip(const loom::Rect& rect, const loom::AffineTransform& transform) override {
        loom::Rect box = transform.apply(rect);
        if (!m_clips.empty()) {
            const loom::Rect& outer = m_clips.back();
            const float x0 = std::max(box.getMinX(), outer.getMinX());
            const float y0 = std::max(box.getMinY(), outer.getMinY());
            const float x1 = std::min(box.getMaxX(), outer.getMaxX());
            const float y1 = std::min(box.getMaxY(), outer.getMaxY());
            box = loom::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        }
        m_clips.push_back(box);
    }
    void popClip() override {
        if (!m_clips.empty()) {
            m_clips.pop_back();
        }
    }

private:
    std::vector<loom::Rect> m_clips;
};

// The area of a quad's polygon clipped to a rectangle (Sutherland-Hodgman, then the shoelace).
double clippedArea(const RecordedQuad& q) {
    const loom::Rect screen(0, 0, kWidth, kHeight);
    const float x0 = std::max(screen.getMinX(), q.clip.getMinX());
    const float y0 = std::max(screen.getMinY(), q.clip.getMinY());
    const float x1 = std::min(screen.getMaxX(), q.clip.getMaxX());
    const float y1 = std::min(screen.getMaxY(), q.clip.getMaxY());
    // Corners in winding order round the quad.
    std::vector<Point> poly = {q.corners[0], q.corners[1], q.corners[3], q.corners[2]};
    auto clip = [&poly](auto inside, auto cross) {
        std::vector<Point> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Point a = poly[i];
            const Point b = poly[(i + 1) % poly.size()];
            const bool ina = inside(a);
            const bool inb = inside(b);
            if (ina) {
                out.push_back(a);
            }
            if (ina != inb) {
                out.push_back(cross(a, b));
            }
        }
        poly = std::move(out);
    };
    auto atX = [](float x) {
        return [x](const Point& a, const Point& b) {
            const float t = (x - a.x) / (b.x - a.x);
            return Point(x, a.y + t * (b.y - a.y));
        };
    };
    auto atY = [](float y) {
        return [y](const Point& a, const Point& b) {
            const float t = (y - a.y) / (b.y - a.y);
            return Point(a.x + t * (b.x - a.x), y);
        };
    };
    clip([x0](const Point& p) { return p.x >= x0; }, atX(x0));
    clip([x1](const Point& p) { return p.x <= x1; }, atX(x1));
    clip([y0](const Point& p) { return p.y >= y0; }, atY(y0));
    clip([y1](const Point& p) { return p.y <= y1; }, atY(y1));
    double twice = 0.0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2.0;
}

// A textured-quad batcher written straight against GLES2, sharing nothing with the engine:
// its own program, buffers, textures (uploaded from the same pictures) and framebuffer.
// Runs of quads with one texture, blend mode and clip are one draw call each. Plain, every quad
// is blended (premultiplied) and linear-filtered, as the engine drew before its shortcuts; with
// shortcuts, a run of opaque quads at full opacity is unblended and a run of quads drawn texel
// for pixel at whole pixels is sampled nearest and a run of opaque white quads takes its texels
// without the colour multiply, each judged here on its own terms.
class BareBatch {
public:
    bool build(const std::vector<RecordedQuad>& quads, bool shortcuts) {
        static const char* vertexSource =
            "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;"
            "void main() { gl_Position = vec4(p.x * 2.0 / 1366.0 - 1.0, p.y * 2.0 / 768.0 - 1.0, 0.0, 1.0);"
            " vt = t; vc = c; }";
        static const char* fragmentSource =
            "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;"
            "void main() { gl_FragColor = texture2D(s, vt) * vc; }";
        static const char* texelsSource =
            "precision mediump float; uniform sampler2D s; varying vec2 vt;"
            "void main() { gl_FragColor = texture2D(s, vt); }";
        m_program = link(vertexSource, fragmentSource);
        m_texelsProgram = link(vertexSource, texelsSource);
        if (m_program == 0 || m_texelsProgram == 0) {
            return false;
        }

        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glGenRenderbuffers(1, &m_colour);
        glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            return false;
        }

        std::vector<std::uint16_t> indices;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const auto b = static_cast<std::uint16_t>(i * 4);
            indices.insert(indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                           static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 1),
                                           static_cast<std::uint16_t>(b + 3)});
        }
        glGenBuffers(1, &m_indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m_vertices);

        for (const RecordedQuad& q : quads) {
            const GLuint texture = textureFor(q.texture);
            if (texture == 0) {
                return false;
            }
            const bool unblended = shortcuts && q.blend == loom::BlendMode::Alpha && q.rgba[3] == 255 &&
                                   (q.texture == nullptr || q.texture->isOpaque());
            const bool nearest = shortcuts && q.texture != nullptr && texelForPixel(q);
            const bool untinted = shortcuts && q.rgba[0] == 255 && q.rgba[1] == 255 && q.rgba[2] == 255 && q.rgba[3] == 255;
            if (m_runs.empty() || m_runs.back().texture != texture || m_runs.back().blend != q.blend ||
                !(m_runs.back().clip == q.clip)) {
                m_runs.push_back(
                    Run{texture, q.blend, unblended, nearest, untinted, q.clip, m_vertexData.size() / kFloatsPerVertex, 0});
            }
            Run& run = m_runs.back();
            run.unblended = run.unblended && unblended;
            run.nearest = run.nearest && nearest;
            run.untinted = run.untinted && untinted;
            ++run.quads;
            for (int i = 0; i < 4; ++i) {
                float c[4];
                for (int k = 0; k < 4; ++k) {
                    c[k] = q.rgba[k] / 255.0f;
                }
                m_vertexData.insert(m_vertexData.end(), {q.corners[i].x, q.corners[i].y, q.uv[i].x, q.uv[i].y,
                                                         c[0], c[1], c[2], c[3]});
            }
        }
        return quads.size() * 4 <= 65536;
    }

    void drawFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexData.size() * sizeof(float)), m_vertexData.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
        for (GLuint a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(a);
        }
        glEnable(GL_SCISSOR_TEST);
        for (const Run& run : m_runs) {
            glUseProgram(run.untinted ? m_texelsProgram : m_program);
            glBindTexture(GL_TEXTURE_2D, run.texture);
            const GLint filter = run.nearest ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            if (run.unblended) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
            }
            glBlendFunc(GL_ONE, run.blend == loom::BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glScissor(static_cast<GLint>(std::lround(run.clip.getMinX())), static_cast<GLint>(std::lround(run.clip.getMinY())),
                      static_cast<GLsizei>(std::lround(run.clip.size.width)),
                      static_cast<GLsizei>(std::lround(run.clip.size.height)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(run.firstVertex / 4 * 6 * sizeof(std::uint16_t)));
        }
        glDisable(GL_SCISSOR_TEST);
        glFinish();
    }

    // The last frame, rows bottom to top as GL keeps them.
    std::vector<std::uint8_t> readBack() const {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    ~BareBatch() {
        for (const auto& [texture, name] : m_textures) {
            glDeleteTextures(1, &name);
        }
        glDeleteBuffers(1, &m_vertices);
        glDeleteBuffers(1, &m_indices);
        glDeleteRenderbuffers(1, &m_colour);
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteProgram(m_program);
        glDeleteProgram(m_texelsProgram);
    }

private:
    static constexpr int kFloatsPerVertex = 8;
    struct Run {
        GLuint texture;
        loom::BlendMode blend;
        bool unblended;
        bool nearest;
        bool untinted;
        loom::Rect clip;
        std::size_t firstVertex;
        std::size_t quads;
    };

    static GLuint link(const char* vertexSource, const char* fragmentSource) {
        const GLuint program = glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertexSource}, std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program, 0, "p");
        glBindAttribLocation(program, 1, "t");
        glBindAttribLocation(program, 2, "c");
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            return 0;
        }
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "s"), 0);
        return program;
    }

    // An unturned quad whose pixels and texels match one for one, corners on whole pixels.
    static bool texelForPixel(const RecordedQuad& q) {
        auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
        const float tw = static_cast<float>(q.texture->getPixelWidth());
        const float th = static_cast<float>(q.texture->getPixelHeight());
        const Point* c = q.corners;
        const Point* t = q.uv;
        const bool square = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x &&
                            t[0].y == t[1].y && t[2].y == t[3].y && t[0].x == t[2].x && t[1].x == t[3].x;
        return square && std::fabs(std::fabs(c[1].x - c[0].x) - std::fabs(t[1].x - t[0].x) * tw) < 1e-3f &&
               std::fabs(std::fabs(c[2].y - c[0].y) - std::fabs(t[2].y - t[0].y) * th) < 1e-3f && whole(c[0].x) &&
               whole(c[0].y) && whole(c[3].x) && whole(c[3].y) && whole(t[0].x * tw) && whole(t[0].y * th);
    }

    GLuint textureFor(loom::Texture2D* texture) {
        for (const auto& [known, name] : m_textures) {
            if (known == texture) {
                return name;
            }
        }
        int width = 1;
        int height = 1;
        std::vector<std::uint8_t> pixels = {255, 255, 255, 255};
        if (texture != nullptr) {
            width = texture->getPixelWidth();
            height = texture->getPixelHeight();
            pixels = texture->getPixels();
            if (pixels.empty()) {
                // The engine may have let its copy go after the upload: decode the file again.
                loom::Image image;
                if (!image.initWithImageFile(texture->getSourcePath())) {
                    return 0;
                }
                pixels = loom::Texture2D::premultiplied(image.getData());
            }
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        m_textures.emplace_back(texture, name);
        return name;
    }

    GLuint m_program = 0;
    GLuint m_texelsProgram = 0;
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
    GLuint m_vertices = 0;
    GLuint m_indices = 0;
    std::vector<std::pair<loom::Texture2D*, GLuint>> m_textures;
    std::vector<Run> m_runs;
    std::vector<float> m_vertexData;
};

enum class Way { Engine, EnginePlain, BareBatch, BareBatchPlain };

void coveredArea(benchmark::State& state, const Moment& moment, Way way) {
    GameWorld world;
    std::unique_ptr<loom::Screen> screen = loom::Screen::createHeadless(kWidth, kHeight);
    if (!screen) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    if (!startMoment(moment, screen->frameRenderer())) {
        state.SkipWithError("the game did not reach the moment");
        return;
    }
    // One still frame: the same quads every iteration, for both drawers.
    QuadRecorder recorder;
    loom::Scene* scene = director()->getRunningScene();
    scene->visit(recorder, loom::AffineTransform::identity(), 1.0f);
    if (loom::Node* notification = director()->getNotificationNode()) {
        notification->visit(recorder, loom::AffineTransform::identity(), 1.0f);
    }
    double area = 0.0;
    for (const RecordedQuad& q : recorder.quads) {
        area += clippedArea(q);
    }
    BareBatch bare;
    const bool isBare = way == Way::BareBatch || way == Way::BareBatchPlain;
    if (isBare && !bare.build(recorder.quads, way == Way::BareBatch)) {
        state.SkipWithError("the bare batch could not be set up");
        return;
    }
    screen->setRenderShortcuts(way == Way::Engine || way == Way::BareBatch);
    // The same still frame again and again: the engine must draw all of it each time too.
    screen->setPartialRedraw(false);
    if (isBare) {
        // The bare batch must draw the game's frame, or its time says nothing: the share of
        // pixels off by more than a rounding step from the engine's picture.
        screen->frameRenderer()->renderFrame(scene, director()->getNotificationNode());
        loom::Image engine;
        screen->readPixels(engine);
        bare.drawFrame();
        const std::vector<std::uint8_t> mine = bare.readBack();
        std::size_t off = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t e = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
                const std::size_t m = (static_cast<std::size_t>(y) * kWidth + x) * 4;
                bool differs = false;
                for (int c = 0; c < 3; ++c) {
                    differs = differs || std::abs(engine.getData()[e + c] - mine[m + c]) > 2;
                }
                off += differs;
            }
        }
        state.counters["pixels_unlike_engine"] = static_cast<double>(off) / (static_cast<double>(kWidth) * kHeight);
    }
    FrameTimes times;
    for (auto _ : state) {
        const FrameClock clock;
        if (isBare) {
            bare.drawFrame();
        } else {
            screen->frameRenderer()->renderFrame(scene, director()->getNotificationNode());
            screen->present();
        }
        times.add(state, clock);
    }
    times.report(state);
    const double medianMs = median(times.cpu);
    state.counters["quads"] = static_cast<double>(recorder.quads.size());
    state.counters["covered_screens"] = area / (static_cast<double>(kWidth) * kHeight);
    state.counters["ns_per_covered_px"] = area > 0.0 ? medianMs * 1e6 / area : 0.0;
    director()->setRenderer(nullptr);
}

[[maybe_unused]] const bool g_registered = [] {
    for (const Moment& moment : moments()) {
        for (auto [drawing, label] : {std::pair{Drawing::AsShipped, "shortcuts:1"},
                                      std::pair{Drawing::WholeFrames, "whole_frames"},
                                      std::pair{Drawing::Plain, "shortcuts:0"}}) {
            benchmark::RegisterBenchmark(
                (std::string("BM_Frame/") + moment.name + "/" + label).c_str(),
                [&moment, drawing = drawing](benchmark::State& state) { playMoment(state, moment, true, drawing); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0);
        }
    }
    for (const Moment& moment : moments()) {
        benchmark::RegisterBenchmark((std::string("BM_UpdateOnly/") + moment.name).c_str(),
                                     [&moment](benchmark::State& state) { playMoment(state, moment, false, Drawing::Plain); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1.0);
    }
    for (const Moment& moment : moments()) {
        const char* name = moment.name;
        for (auto [way, label] : {std::pair{Way::Engine, "engine"}, std::pair{Way::BareBatch, "bare_batch"},
                                  std::pair{Way::EnginePlain, "engine_plain"},
                                  std::pair{Way::BareBatchPlain, "bare_batch_plain"}}) {
            benchmark::RegisterBenchmark((std::string("BM_CoveredArea/") + name + "/" + label).c_str(),
                                         [&moment, way = way](benchmark::State& state) { coveredArea(state, moment, way); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0);
        }
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    // The game's log lines (the mediation's set-up at every start) would drown the table.
    loom::setLogSink([](std::string_view) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
