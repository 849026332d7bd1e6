/*
 * Lets script tests step the bare director at a fixed rate and read back, as plain vectors, what
 * the run did. The host counts the frames it has stepped, and the layer reads a frame count
 * through a pointer. Given the host's counter, shots, events and input all share one clock.
 */
#pragma once
// A ScriptHost over the bare director, and a layer that records what touches and keys reach it.

#include <string>
#include <vector>

#include "ScriptRunner.h"
#include "loom/director/Director.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Layer.h"

namespace desktop::test {

class DirectorScriptHost : public ScriptHost {
public:
    bool stepFrame() override {
        loom::Director* director = loom::Director::getInstance();
        director->mainLoop(1.0f / 60.0f);
        ++frames;
        // The count has already gone up here, so input that arrives during the first step is
        // stamped 0, and a shot saved after it "@1". With stopAfterFrames at 3 the third step
        // answers false; a negative value sets no limit.
        return !director->isEnded() && (stopAfterFrames < 0 || frames < stopAfterFrames);
    }
    bool saveShot(const std::string& file, std::string& error) override {
        // Recorded before the error is looked at, so a shot made to fail is still listed.
        shots.push_back(file + "@" + std::to_string(frames));
        if (!shotError.empty()) {
            error = shotError;
            return false;
        }
        return true;
    }
    void background() override { events.push_back("background@" + std::to_string(frames)); }
    void foreground() override { events.push_back("foreground@" + std::to_string(frames)); }
    bool surfaceLost(std::string& error) override {
        events.push_back("surface-lost@" + std::to_string(frames));
        // Set even when surfaceOk is true; only the return value tells success.
        error = "no surface";
        return surfaceOk;
    }
    const HostCallbacks& callbacks() const override { return hooks; }

    int frames = 0;
    int stopAfterFrames = -1;
    bool surfaceOk = true;
    std::string shotError;
    std::vector<std::string> shots;  // "file@frame"
    std::vector<std::string> events;
    HostCallbacks hooks;
};

// Records every touch phase and key with the frame it arrived in and where (points).
class RecordingLayer : public loom::Layer {
public:
    static RecordingLayer* create(const int* frameCounter) {
        auto* layer = loom::createAutoreleased<RecordingLayer>();
        // Kept as a pointer, so the counter must outlive the layer and must not be null once input
        // arrives.
        layer->m_frames = frameCounter;
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return layer;
    }
    void touchesBegan(const std::vector<loom::Touch*>& t) override { record("down", t); }
    void touchesMoved(const std::vector<loom::Touch*>& t) override { record("move", t); }
    void touchesEnded(const std::vector<loom::Touch*>& t) override { record("up", t); }
    void keyBackClicked() override { log.push_back({"back", *m_frames, {}}); }
    void keyMenuClicked() override { log.push_back({"menu", *m_frames, {}}); }

    struct Entry {
        std::string what;
        int frame;
        loom::Point at;
    };
    std::vector<Entry> log;

private:
    void record(const char* what, const std::vector<loom::Touch*>& touches) {
        // One entry for each touch: two fingers down together give two entries with the same
        // frame.
        for (loom::Touch* touch : touches) {
            log.push_back({what, *m_frames, touch->getLocation()});
        }
    }
    const int* m_frames = nullptr;
};

}  // namespace desktop::test
