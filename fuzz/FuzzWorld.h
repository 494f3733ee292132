#pragma once
// A fresh engine world for one fuzz input: every object, hook, template and SDK state of the
// previous input is gone, and the log is counted instead of printed (CONVOY_FUZZ_LOG=1 prints it,
// for reading what a finding did).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/ui/EventSystem.h"

namespace convoy::fuzz {

class FuzzWorld {
public:
    explicit FuzzWorld(float frameDt = 1.0f / 60.0f) : m_FrameDt(frameDt) {
        Clear();
        m_Previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) ++m_Errors;
            if (level == engine::LogLevel::Warning) ++m_Warnings;
            if (printing())
                std::fprintf(stderr, "[%s] %.*s\n", engine::Log::LevelName(level),
                             static_cast<int>(message.size()), message.data());
        });
    }
    ~FuzzWorld() {
        Clear();
        engine::Log::SetSink(m_Previous);
    }
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine::FrameLoop::Step(m_FrameDt);
    }
    // Steps until `done` holds, at most `maxFrames`; returns whether it held.
    template <class F> bool StepUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // CONVOY_FUZZ_LOG is set: the log and what a target has to say are printed.
    static bool printing() {
        static const bool print = std::getenv("CONVOY_FUZZ_LOG") != nullptr;
        return print;
    }
    int errors() const { return m_Errors; }
    int warnings() const { return m_Warnings; }

private:
    static void Clear() {
        engine::World::Get().Reset();
        engine::FrameLoop::Reset();
        engine::Application::Reset();
        engine::Resources::ClearTemplates();
        engine::PublisherSdk::Reset();
        engine::SocialSdk::Reset();
        engine::AnalyticsSdk::Reset();
        engine::AttributionSdk::Reset();
        engine::Haptics::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::EventSystem::Reset();
        engine::AudioMixer::Get().Reset();
        // A finding replays only when every input starts from the same random numbers.
        engine::Random::InitState(1);
    }

    float m_FrameDt;
    int m_Errors = 0;
    int m_Warnings = 0;
    engine::Log::Sink m_Previous;
};

// Stops the process the way libFuzzer reports a finding, with the reason on stderr.
[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace convoy::fuzz
