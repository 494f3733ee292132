/*
 * Fetches a table's JSON text over several frames into a slot kept for that table, and holds
 * loaded numbers to their ranges. The text and its path sit in static arrays indexed by the Table
 * value, so every caller shares them and a new load of the same table replaces both. LoadTableData
 * has to finish before ParseTableData reads the slot, and range checks come after the parse. Error
 * messages look up the path in the same slot.
 */
#include "game/data/DataTableImport.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/io/Resources.h"

namespace convoy {

namespace {
std::size_t Index(DataTableImport::Table table) {
    return static_cast<std::size_t>(table);
}

// Gives the shortest text that reads back as the same float, so 0.01f is logged as 0.01. That form
// fits easily in 32 characters, and since to_chars writes no terminator the string ends at the
// returned pointer.
std::string FloatText(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string Describe(const std::string& resource, const std::string& path) {
    std::string text = "Data table '" + resource + "'";
    if (!path.empty()) text += " (" + path + ")";
    return text;
}
} // namespace

// Guards the array accesses, since an enum can hold any cast integer. Values 0 to 2 pass; Max
// itself, 3, is refused.
bool DataTableImport::IsTable(Table table) {
    const int value = static_cast<int>(table);
    return value >= 0 && value < static_cast<int>(Table::Max);
}

std::string DataTableImport::GetResourceName(Table table) {
    if (!IsTable(table)) return {};
    return std::string(DATA_TABLE_PATH) + "/" + std::string(JSON_CLASS_NAMES[Index(table)]);
}

// Returns a reference into the slot, so the text seen through it changes with the table's next
// load.
const std::string& DataTableImport::GetTableData(Table table) {
    static const std::string none;
    return IsTable(table) ? m_LoadJsonData[Index(table)] : none;
}

const std::string& DataTableImport::GetTablePath(Table table) {
    static const std::string none;
    return IsTable(table) ? m_LoadJsonPath[Index(table)] : none;
}

engine::Routine DataTableImport::LoadTableData(Table table, bool* loaded) {
    // Cleared first so that each early exit reports failure. The pointer is written again frames
    // later, so its target must outlive the routine.
    if (loaded) *loaded = false;
    if (!IsTable(table)) {
        engine::Log::Error("Data table " + std::to_string(static_cast<int>(table)) + " does not exist");
        co_return;
    }
    const std::string resource = GetResourceName(table);
    const std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(resource);
    while (!request->isDone())
        co_await engine::NextFrame{};

    const std::size_t slot = Index(table);
    // Stored before the outcome is known, so that messages after a failed load can still name the
    // path.
    m_LoadJsonPath[slot] = request->path();
    if (!request->found()) {
        // Never leave an earlier scene's text behind for the parser to pick up.
        m_LoadJsonData[slot].clear();
        engine::Log::Error(Describe(resource, request->path()) + " could not be loaded: " + request->error());
        co_return;
    }
    m_LoadJsonData[slot] = request->text();
    if (loaded) *loaded = true;
}

void DataTableImport::ClampValue(Table table, std::size_t row, std::string_view field, float& value,
                                 float min, float max) {
    // NaN fails both comparisons and so goes on to be replaced by min. With a range of 0 to 60, -1
    // becomes 0, 75 becomes 60 and NaN becomes 0.
    if (value >= min && value <= max) return;
    const float used = std::isnan(value) || value < min ? min : max;
    LogRangeError(table, row, field, FloatText(value), FloatText(min), FloatText(max), FloatText(used));
    value = used;
}

void DataTableImport::ClampValue(Table table, std::size_t row, std::string_view field, int& value, int min,
                                 int max) {
    if (value >= min && value <= max) return;
    const int used = value < min ? min : max;
    LogRangeError(table, row, field, std::to_string(value), std::to_string(min), std::to_string(max),
                  std::to_string(used));
    value = used;
}

void DataTableImport::LogRangeError(Table table, std::size_t row, std::string_view field,
                                    const std::string& value, const std::string& min, const std::string& max,
                                    const std::string& used) {
    engine::Log::Error(Describe(GetResourceName(table), GetTablePath(table)) + ": Elements[" +
                       std::to_string(row) + "]." + std::string(field) + " " + value + " is outside " + min +
                       " to " + max + "; " + used + " is used");
}

void DataTableImport::LogParseError(Table table, const std::string& reason) {
    engine::Log::Error(Describe(GetResourceName(table), GetTablePath(table)) +
                       " cannot be parsed: " + reason);
}

} // namespace convoy
