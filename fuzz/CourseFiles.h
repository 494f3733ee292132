#pragma once
// The files a course is played from, made from fuzz bytes: the three data tables, with mostly
// values a designer could write and now and then one far outside that (tiny, huge, negative,
// zero), a missing start, goal or level-end section, a stage id out of sequence, an object type
// the game does not know; and sometimes a save that points at some stage and a wallet with
// bought upgrades. Every byte string
// makes some course, so the fuzzer's mutations never go to waste on text that does not parse.
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

namespace convoy::fuzz {

class CourseFiles {
public:
    explicit CourseFiles(FuzzedDataProvider& in) : m_In(in) {
        // The player's files first: a seed can choose them in its last bytes, which are read first.
        MakeSave();
        MakeWallet();
        MakeCharacters();
        MakeStages();
        m_Character = "{\"Elements\": [" + m_Character + "]}";
        m_Stage = "{\"Elements\": [" + m_Stage + "]}";
        m_LevelEnd = "{\"Elements\": [" + m_LevelEnd + "]}";
    }

    const std::string& character() const { return m_Character; }
    const std::string& stage() const { return m_Stage; }
    const std::string& levelEnd() const { return m_LevelEnd; }
    // Empty: no save file, a first launch.
    const std::string& save() const { return m_Save; }
    // Empty: no wallet file, nothing bought.
    const std::string& wallet() const { return m_Wallet; }

private:
    // One byte in eight picks an odd value instead of one between `lo` and `hi`.
    float Number(float lo, float hi) {
        static constexpr float kOdd[] = {0.0f,    -1.0f,    1e-30f, 1e-45f, 1e30f,
                                         3.4e38f, -3.4e38f, 1e7f,   -1e7f,  0.001f};
        if (m_In.ConsumeIntegral<std::uint8_t>() < 224)
            return lo + (hi - lo) * m_In.ConsumeProbability<float>();
        return kOdd[m_In.ConsumeIntegralInRange<std::size_t>(0, std::size(kOdd) - 1)];
    }
    int Whole(int lo, int hi) {
        static constexpr int kOdd[] = {0, -1, INT_MAX, INT_MIN, 1000000, 100};
        if (m_In.ConsumeIntegral<std::uint8_t>() < 224) return m_In.ConsumeIntegralInRange(lo, hi);
        return kOdd[m_In.ConsumeIntegralInRange<std::size_t>(0, std::size(kOdd) - 1)];
    }
    bool Rarely() { return m_In.ConsumeIntegral<std::uint8_t>() >= 240; }

    static std::string Text(float value) {
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
        return std::string(buf, end);
    }
    static std::string Field(const char* name, float value) {
        return std::string(", \"") + name + "\": " + Text(value);
    }
    static std::string Field(const char* name, int value) {
        return std::string(", \"") + name + "\": " + std::to_string(value);
    }
    static void Append(std::string& list, const std::string& row) {
        list += (list.empty() ? "\n" : ",\n") + row;
    }

    std::string Colour() {
        static constexpr const char* kCodes[] = {"#FF5252",   "#4FC3F7", "red",     "#abc",
                                                 "#FFEA0080", "",        "#GGGGGG", "#1"};
        return kCodes[m_In.ConsumeIntegralInRange<std::size_t>(0, std::size(kCodes) - 1)];
    }

    void MakeCharacters() {
        for (int kind = 1; kind <= 5; ++kind) {
            if (Rarely()) continue;
            const float minRate = Number(0.05f, 0.5f);
            const float minDistance = Number(5.0f, 40.0f);
            Append(m_Character, "{\"CharacterType\": " + std::to_string(Rarely() ? Whole(-2, 8) : kind) +
                                    ", \"BaseColorCode\": \"" + Colour() + "\"" +
                                    Field("BulletAttackPower", Whole(1, 10)) + Field("MinFireRate", minRate) +
                                    Field("MaxFireRate", Number(minRate, 1.0f)) +
                                    Field("MinFireDistance", minDistance) +
                                    Field("MaxFireDistance", Number(minDistance, 70.0f)) + "}");
        }
    }

    void MakeStages() {
        const int stages = m_In.ConsumeIntegralInRange(1, 3);
        int id = Rarely() ? Whole(-5, 5) : 1;
        for (int s = 0; s < stages; ++s, ++id) {
            if (Rarely()) id += m_In.ConsumeIntegralInRange(-2, 3);
            MakeStage(id);
        }
    }

    void MakeStage(int id) {
        const std::string stage = "{\"StageId\": " + std::to_string(id);
        const float goal = Number(3.0f, 12.0f);
        if (!Rarely()) Append(m_Stage, stage + ", \"ObjectType\": 1, \"Timing\": 0, \"PosX\": 0.5}");
        const int rows = m_In.ConsumeIntegralInRange(0, 12);
        for (int r = 0; r < rows; ++r) {
            const int type = Rarely() ? Whole(-2, 12) : m_In.ConsumeIntegralInRange(3, 8);
            std::string row = stage + Field("ObjectType", type) + Field("Timing", Number(0.5f, goal)) +
                              Field("PosX", Number(0.0f, 1.0f));
            if (type == 6) // a drum: what rides on it and its count
                row += Field("Value1", Whole(1, 6)) + Field("Value2", Whole(1, 60));
            else // a gate: its width, operator and amount
                row += Field("Value1", Number(0.2f, 1.0f)) + Field("Value2", Whole(1, 4)) +
                       Field("Value3", Whole(1, 20));
            if (Rarely())
                row += Field("Value4", Number(-10.0f, 10.0f)) + Field("Value5", Number(-10.0f, 10.0f));
            Append(m_Stage, row + "}");
        }
        if (!Rarely())
            Append(m_Stage, stage + ", \"ObjectType\": 2" + Field("Timing", goal) + ", \"PosX\": 0.5}");

        const int sections = Rarely() ? 0 : m_In.ConsumeIntegralInRange(1, 5);
        float timing = 0.0f;
        for (int i = 0; i < sections; ++i) {
            timing += Number(0.5f, 2.0f);
            Append(m_LevelEnd, stage + ", \"BaseColorCode\": \"" + Colour() + "\"" + Field("Timing", timing) +
                                   Field("Value", Whole(1, 150)) + "}");
        }
    }

    void MakeSave() {
        if (!Rarely()) return;
        m_Save = "{\"stage_id\": " + std::to_string(Whole(-5, 5)) +
                 ", \"stage_clear_count\": " + std::to_string(Whole(0, 10)) + "}";
    }

    void MakeWallet() {
        if (!Rarely()) return;
        m_Wallet = "{\"money\": " + std::to_string(Whole(0, 5000)) +
                   ", \"upgrades\": {\"start_tanks\": " + std::to_string(Whole(0, 6)) +
                   ", \"fire_rate\": " + std::to_string(Whole(0, 6)) +
                   ", \"fire_range\": " + std::to_string(Whole(0, 6)) + "}}";
    }

    FuzzedDataProvider& m_In;
    std::string m_Character;
    std::string m_Stage;
    std::string m_LevelEnd;
    std::string m_Save;
    std::string m_Wallet;
};

} // namespace convoy::fuzz
