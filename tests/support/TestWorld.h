#pragma once
// A fresh engine world per test: steps frames with a chosen delta time and captures the log.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/scene/FrameLoop.h"

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(float frameDt = 1.0f / 60.0f) : m_FrameDt(frameDt) {
        engine::FrameLoop::Reset();
        engine::Application::Reset();
        engine::Resources::ClearTemplates();
        // Tests that point the resources elsewhere must not leak that into the next test.
        engine::Resources::SetRoot(std::string(CONVOY_SOURCE_DIR) + "/assets/Resources");
    }
    ~TestWorld() {
        engine::FrameLoop::Reset();
        engine::Resources::ClearTemplates();
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::FrameLoop::Step(m_FrameDt);
    }
    void StepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / m_FrameDt + 0.5f);
        Step(frames);
    }
    // Steps until `done` holds, at most `maxFrames`; returns whether it held.
    template <class F>
    bool StepUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    void SetFrameDt(float dt) { m_FrameDt = dt; }
    engine::LogCapture& log() { return m_Log; }

private:
    float m_FrameDt;
    engine::LogCapture m_Log;
};

// A temporary directory removed with the object.
class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            m_Path = base / ("convoy-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_Counter++));
            if (std::filesystem::create_directories(m_Path)) break;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    const std::filesystem::path& path() const { return m_Path; }
    std::string str() const { return m_Path.string(); }
    std::string file(const std::string& name) const { return (m_Path / name).string(); }

private:
    std::filesystem::path m_Path;
    static inline int s_Counter = 0;
};

} // namespace testing_support
