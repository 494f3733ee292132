// The save file through a load, a write and a reload, as the game does at each level result.
//
// Input: the bytes of savedata.json. Findings besides crashes: the write fails in a healthy
// directory; the reload differs from what was written; a file the load could not read is not
// kept byte for byte beside the fresh one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "ScratchDir.h"
#include "engine/core/Application.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/data/SaveData.h"
#include "game/data/SaveDataManager.h"

using namespace convoy;

namespace {

SaveDataManager& MakeManager() {
    return engine::SceneObject::Create("save").AddComponent<SaveDataManager>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzWorld world;
    const auto dir = fuzz::ScratchDir::Fresh() / "data";
    fuzz::ScratchDir::Write(dir / "savedata.json", bytes);
    engine::Application::SetPersistentDataPath(dir.string());

    SaveDataManager& first = MakeManager();
    first.LoadSaveData();
    if (!first.IsLoaded() || !first.GetSaveData()) fuzz::Finding("a load left no record");
    const bool fresh = first.IsNewData();
    // A level result changes the record before it is written.
    first.GetSaveData()->WriteStageClear(first.GetSaveData()->stage_id, 5, 1);
    const std::string written = engine::Json::ToJson(*first.GetSaveData());
    if (!first.SaveCurrentProgress()) fuzz::Finding("the write failed in a healthy directory");
    if (fresh && !bytes.empty() && !fuzz::ScratchDir::KeptAside(dir, "savedata.json", bytes))
        fuzz::Finding("an unreadable save was replaced without keeping its bytes");

    engine::Destroy(first.sceneObject());
    world.Step();
    SaveDataManager& second = MakeManager();
    second.LoadSaveData();
    if (second.IsNewData()) fuzz::Finding("the game's own save did not read back");
    if (engine::Json::ToJson(*second.GetSaveData()) != written) fuzz::Finding("the save read back different");
    return 0;
}
