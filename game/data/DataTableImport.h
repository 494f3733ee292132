#pragma once
// Shared loader of the game's JSON data tables. A table behaviour runs LoadTableData as part of
// its own load routine, then parses the handed-over text with ParseTableData.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/scene/Routine.h"

namespace convoy {

class DataTableImport {
public:
    enum class Table { Character = 0, Stage = 1, LevelEndSequence = 2, Max = 3 };

    static constexpr std::string_view DATA_TABLE_PATH = "DataTable";
    static constexpr std::array<std::string_view, static_cast<std::size_t>(Table::Max)> JSON_CLASS_NAMES = {
        "CharacterDataTable", "StageDataTable", "LevelEndSequenceDataTable"};

    // "DataTable/<table name>"; empty for a value that names no table.
    static std::string GetResourceName(Table table);

    // Frame-stepped: asks the resource loader for the table's text, checks at once and then once
    // per frame whether it has arrived, and stores it for GetTableData. When the resource cannot
    // be read it logs one error, leaves the stored text empty and reports false through `loaded`.
    static engine::Routine LoadTableData(Table table, bool* loaded = nullptr);

    // The text of the table's last load; empty before a load ended or after a failed one.
    static const std::string& GetTableData(Table table);
    // The file that text came from, for messages; empty when unknown.
    static const std::string& GetTablePath(Table table);

    // Parses the stored text into `record` (left unchanged on failure); logs one error naming the
    // resource, its file and the serializer's reason when the text does not parse or fit.
    template <engine::JsonRecord T> static bool ParseTableData(Table table, T& record) {
        std::string error;
        if (engine::Json::FromJson(GetTableData(table), record, &error)) return true;
        LogParseError(table, error);
        return false;
    }

    // Holds one loaded value to the range the game can use. A value outside it (or NaN) is
    // replaced by the nearest bound, and one error names the table, the row and the field.
    static void ClampValue(Table table, std::size_t row, std::string_view field, float& value, float min,
                           float max);
    static void ClampValue(Table table, std::size_t row, std::string_view field, int& value, int min,
                           int max);

private:
    static void LogRangeError(Table table, std::size_t row, std::string_view field, const std::string& value,
                              const std::string& min, const std::string& max, const std::string& used);
    static void LogParseError(Table table, const std::string& reason);
    static bool IsTable(Table table);

    static inline std::array<std::string, static_cast<std::size_t>(Table::Max)> m_LoadJsonData;
    static inline std::array<std::string, static_cast<std::size_t>(Table::Max)> m_LoadJsonPath;
};

} // namespace convoy
