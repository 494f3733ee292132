// The --input finger script: parsed, fed into the engine's input frame by frame as the launcher
// does, written back by the --record writer, and the recording replayed.
//
// Input: the bytes of the script file. Findings besides crashes: the recording of a run does not
// read back, or its replay feeds other events or feeds them on other frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzWorld.h"
#include "ScratchDir.h"
#include "app/FingerRecorder.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace convoy;
using engine::ScriptedInput;

namespace {

// Long enough for a few seconds of script; events due later are never fed and never recorded.
constexpr int kFrames = 240;

struct Fed {
    long long frame;
    ScriptedInput::Type type;
    float x, y;
    int id;
    bool operator==(const Fed&) const = default;
};

app::FingerRecorder::Type RecorderType(ScriptedInput::Type type) {
    switch (type) {
    case ScriptedInput::Type::Down:
        return app::FingerRecorder::Type::Down;
    case ScriptedInput::Type::Move:
        return app::FingerRecorder::Type::Move;
    case ScriptedInput::Type::Up:
        return app::FingerRecorder::Type::Up;
    case ScriptedInput::Type::Cancel:
        return app::FingerRecorder::Type::Cancel;
    }
    return app::FingerRecorder::Type::Cancel;
}

// Runs the script for kFrames and returns what was fed, in order; records it when `recorder`.
std::vector<Fed> Replay(ScriptedInput& script, app::FingerRecorder* recorder) {
    fuzz::FuzzWorld world;
    std::vector<Fed> fed;
    script.SetFedListener([&](const ScriptedInput::Event& e) {
        const bool cancel = e.type == ScriptedInput::Type::Cancel;
        fed.push_back({engine::Time::frameCount(), e.type, cancel ? 0.0f : e.position.x,
                       cancel ? 0.0f : e.position.y, e.pointerId});
        std::string error;
        if (recorder && !recorder->Record(engine::Time::frameCount(), RecorderType(e.type), e.position.x,
                                          e.position.y, e.pointerId, error))
            fuzz::Finding("the recording could not be written: " + error);
    });
    script.Start();
    for (int frame = 0; frame < kFrames && !script.finished(); ++frame) {
        world.Step();
        // What the game reads of the finger each frame.
        for (int i = 0; i < engine::Input::touchCount(); ++i)
            (void)engine::Input::GetTouch(i);
    }
    script.Stop();
    return fed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ScriptedInput script;
    std::string error;
    if (!ScriptedInput::Parse(bytes, script, &error)) {
        if (error.empty()) fuzz::Finding("a script was refused without a reason");
        return 0;
    }

    const std::string recording = (fuzz::ScratchDir::Fresh() / "record.json").string();
    app::FingerRecorder recorder;
    if (!recorder.Open(recording, script.topLeftOrigin(), error))
        fuzz::Finding("--record could not open: " + error);
    const std::vector<Fed> first = Replay(script, &recorder);
    if (!recorder.Close(error)) fuzz::Finding("the recording could not be closed: " + error);

    ScriptedInput again;
    if (!ScriptedInput::LoadFile(recording, again, &error))
        fuzz::Finding("the recording does not read back: " + error);
    if (again.topLeftOrigin() != script.topLeftOrigin()) fuzz::Finding("the recording changed the origin");
    if (Replay(again, nullptr) != first) fuzz::Finding("the recording replays differently");
    return 0;
}
