#pragma once
// What whole-game runs through the launcher share: data tables and save files written by
// the test, a finger script that plays any level, and readers for what a run leaves.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenario {

// Stage rows (JSON objects without the braces' surroundings, e.g. one per line) and
// level-end rows become the three tables under `root`/DataTable; the character table is
// the built-in one.
inline void WriteTables(const std::filesystem::path& root, const std::string& stageRows,
                        const std::string& levelEndRows) {
    const auto dir = root / "DataTable";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(
        std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/CharacterDataTable.json",
        dir / "CharacterDataTable.json", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "StageDataTable.json") << "{\"Elements\": [" << stageRows << "]}";
    std::ofstream(dir / "LevelEndSequenceDataTable.json") << "{\"Elements\": [" << levelEndRows << "]}";
}

// The shipped tables cut to stages 1..`lastStage`, under `root`/DataTable: real stages with
// a fixed last one, for runs that must not depend on how many stages ship.
inline void WriteShippedTablesUpTo(const std::filesystem::path& root, int lastStage) {
    const std::string src = std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/";
    const auto dir = root / "DataTable";
    std::filesystem::create_directories(dir);
    for (const char* name :
         {"CharacterDataTable.json", "StageDataTable.json", "LevelEndSequenceDataTable.json"}) {
        nlohmann::json table = nlohmann::json::parse(std::ifstream(src + name));
        if (table["Elements"][0].contains("StageId")) {
            nlohmann::json kept = nlohmann::json::array();
            for (const auto& row : table["Elements"])
                if (row["StageId"].get<int>() <= lastStage) kept.push_back(row);
            table["Elements"] = kept;
        }
        std::ofstream(dir / name) << table.dump();
    }
}

// A course the held finger clears: start, goal a second's drive on, one money wall behind it.
inline std::string ClearStage(int id) {
    const std::string s = std::to_string(id);
    return "{\"StageId\": " + s + ", \"ObjectType\": 1, \"Timing\": 0, \"PosX\": 0.5}, {\"StageId\": " + s +
           ", \"ObjectType\": 2, \"Timing\": 1.0, \"PosX\": 0.5}";
}

// The same with an unbreakable tank drum across the squad's way before the goal: a loss.
inline std::string LossStage(int id) {
    const std::string s = std::to_string(id);
    return "{\"StageId\": " + s + ", \"ObjectType\": 1, \"Timing\": 0, \"PosX\": 0.5}, {\"StageId\": " + s +
           ", \"ObjectType\": 6, \"Timing\": 0.6, \"PosX\": 0.5, \"Value1\": 1, \"Value2\": 99999}, "
           "{\"StageId\": " +
           s + ", \"ObjectType\": 2, \"Timing\": 1.5, \"PosX\": 0.5}";
}

inline std::string LevelEnd(int id) {
    return "{\"StageId\": " + std::to_string(id) +
           ", \"BaseColorCode\": \"#FF5252\", \"Timing\": 0.5, \"Value\": 10}";
}

// A finger that presses for 20 frames and lifts for 2, over and over, at one spot: the
// lift taps the title (anywhere) and the result button (under the spot), and the presses
// drive the squad. It plays any number of levels without knowing when each screen comes.
inline void WritePulseScript(const std::string& path, float x, float y, int cycles) {
    nlohmann::json events = nlohmann::json::array();
    for (int i = 0; i < cycles; ++i) {
        const long long down = 10 + 22LL * i;
        events.push_back({{"frame", down}, {"type", "down"}, {"x", x}, {"y", y}});
        events.push_back({{"frame", down + 20}, {"type", "up"}, {"x", x}, {"y", y}});
    }
    std::ofstream(path) << events.dump();
}
// Over the result button of the default 540x960 screen.
constexpr float kTapX = 270, kTapY = 760;

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

inline std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    for (const auto& line : ReadLines(path))
        out.push_back(nlohmann::json::parse(line));
    return out;
}

// The event log as "level_started 1" and so on; the times are checked elsewhere.
inline std::vector<std::string> EventNames(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& e : ReadJsonLines(path))
        out.push_back(e["event"].get<std::string>() + " " + std::to_string(e["level"].get<long long>()));
    return out;
}

} // namespace scenario
