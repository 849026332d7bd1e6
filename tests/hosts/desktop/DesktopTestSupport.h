#pragma once
// What the desktop host's tests share: a scratch directory, a screen that needs no GL, and a
// fixture that leaves the director, files, textures, engine hooks and the game's singletons as
// it found them.

#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "loom/base/AutoreleasePool.h"
#include "loom/base/Log.h"
#include "loom/base/MessageBox.h"
#include "loom/director/Director.h"
#include "loom/director/View.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/Image.h"
#include "loom/platform/Settings.h"
#include "loom/platform/TextureCache.h"
#include "loom/render/DrawContext.h"
#include "loom/render/Screen.h"
#include "shell/SharedState.h"

namespace desktop::test {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mendora-desktop-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& relative) const { return (std::filesystem::path(m_path) / relative).string(); }
    std::string write(const std::string& relative, const std::string& text) const {
        const std::string full = file(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static std::vector<std::string> readLines(const std::string& path) {
        std::vector<std::string> lines;
        std::istringstream in(read(path));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::string m_path;
};

// Each line of an event log read by a strict parser (jansson refuses bytes that are not
// UTF-8): an empty answer when every line is one JSON object, else what was wrong first.
inline std::string firstLineThatIsNotJson(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        json_error_t error;
        json_t* root = json_loadb(lines[i].data(), lines[i].size(), 0, &error);
        const bool object = json_is_object(root);
        json_decref(root);
        if (!object) {
            return "line " + std::to_string(i + 1) + ": " + (root ? "not an object" : error.text) + ": " + lines[i];
        }
    }
    return {};
}

// The music operations of an event log's audio lines, in order: "music", "pause", "resume",
// "stop-music".
inline std::vector<std::string> musicOps(const std::vector<std::string>& lines) {
    std::vector<std::string> ops;
    for (const std::string& line : lines) {
        if (line.find(R"("kind":"audio")") == std::string::npos) {
            continue;
        }
        for (const char* op : {"music", "pause", "resume", "stop-music"}) {
            if (line.find(std::string(R"("op":")") + op + "\"") != std::string::npos) {
                ops.emplace_back(op);
            }
        }
    }
    return ops;
}

// Draws nothing; counts how the scene would be drawn so that a frame's "pixels" depend on
// what is on screen and on how many frames have passed.
class FakeScreen : public loom::Screen {
public:
    struct Stats {
        int frames = 0;
        int quads = 0;
        int rects = 0;
        int presents = 0;
        int recreations = 0;
        bool shortcuts = true;  // as the host last set them
        bool partialRedraw = true;
    };

    FakeScreen(int width, int height, Stats* stats) : m_renderer(*this), m_width(width), m_height(height), m_stats(stats) {}

    loom::FrameRenderer* frameRenderer() override { return &m_renderer; }
    // Like a real surface, a new one holds no frame until the next is drawn.
    bool readPixels(loom::Image& out) override {
        if (m_stats->frames == m_framesAtRecreation) {
            return false;
        }
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(m_width) * m_height * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = static_cast<std::uint8_t>(m_stats->frames);
            rgba[i + 1] = static_cast<std::uint8_t>(m_lastQuads);
            rgba[i + 2] = static_cast<std::uint8_t>(m_lastRects);
            rgba[i + 3] = 255;
        }
        return out.initWithRawRGBA(m_width, m_height, rgba);
    }
    void present() override { ++m_stats->presents; }
    bool recreateSurface() override {
        ++m_stats->recreations;
        m_framesAtRecreation = m_stats->frames;
        return !m_failRecreate;
    }
    loom::Size frameSize() const override { return loom::Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    loom::RenderStats lastFrameStats() const override {
        loom::RenderStats stats;
        stats.quads = static_cast<std::size_t>(m_lastQuads);
        return stats;
    }
    void setRenderShortcuts(bool enabled) override { m_stats->shortcuts = enabled; }
    void setPartialRedraw(bool enabled) override { m_stats->partialRedraw = enabled; }
    void failRecreate() { m_failRecreate = true; }

private:
    class Counter : public loom::DrawContext {
    public:
        void drawTexturedQuad(loom::Texture2D*, const loom::Quad&, const loom::AffineTransform&, const loom::Color4F&,
                              loom::BlendMode) override {
            ++quads;
        }
        void drawSolidRect(const loom::Rect&, const loom::AffineTransform&, const loom::Color4F&) override { ++rects; }
        void pushClip(const loom::Rect&, const loom::AffineTransform&) override {}
        void popClip() override {}
        int quads = 0;
        int rects = 0;
    };
    class Renderer : public loom::FrameRenderer {
    public:
        explicit Renderer(FakeScreen& screen) : m_screen(screen) {}
        void renderFrame(loom::Scene* scene, loom::Node* notificationNode) override {
            Counter counter;
            scene->visit(counter, loom::AffineTransform::identity(), 1.0f);
            if (notificationNode) {
                notificationNode->visit(counter, loom::AffineTransform::identity(), 1.0f);
            }
            Stats& s = *m_screen.m_stats;
            ++s.frames;
            s.quads += counter.quads;
            s.rects += counter.rects;
            m_screen.m_lastQuads = counter.quads;
            m_screen.m_lastRects = counter.rects;
        }

    private:
        FakeScreen& m_screen;
    };

    Renderer m_renderer;
    int m_width;
    int m_height;
    Stats* m_stats;
    int m_lastQuads = 0;
    int m_lastRects = 0;
    bool m_failRecreate = false;
    int m_framesAtRecreation = 0;  // the frame count when the surface was last made
};

// Resets the engine around each test; resources and the writable directory live in scratch.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        loom::Director::getInstance()->reset();
        loom::FileUtils::getInstance().resetForTests();
        loom::FileUtils::getInstance().setResourceRoot(m_scratch.file("resources"));
        loom::FileUtils::getInstance().setResourceDirectory("Images");
        loom::FileUtils::getInstance().setWritablePath(m_scratch.file("data"));
        loom::Settings::resetInstance();
        loom::View::getInstance()->setFrameSize(loom::Size(1024, 768));
        loom::Director::getInstance()->setView(loom::View::getInstance());
        resetSharedState();
    }
    void TearDown() override {
        loom::Director::getInstance()->reset();
        resetSharedState();
        loom::TextureCache::getInstance().removeAllTextures();
        loom::Settings::resetInstance();
        loom::FileUtils::getInstance().resetForTests();
        loom::setLogSink({});
        loom::setMessageBoxPresenter({});
    }

    // A solid picture of `width` x `height` pixels under the resource root.
    std::string writePicture(const std::string& name, int width, int height) {
        loom::Image image;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
        EXPECT_TRUE(image.initWithRawRGBA(width, height, rgba));
        const std::string path = m_scratch.file("resources/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(image.saveToPNG(path, true));
        return path;
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            loom::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }

    ScratchDir m_scratch;
};

}  // namespace desktop::test
