/*
 * Checks that records which name their fields through CONVOY_JSON_FIELDS can be written as JSON
 * text and read back without loss. Small structs stand in for real save data, and ToJson and
 * FromJson are run on them for exact text, round trips, partial input and refused input. The later
 * tests go one layer down to Parse and Dump on a JsonValue, covering nesting depth, member order
 * and malformed text. The failure tests share one rule: a refused read or write leaves its target
 * as it was and puts a reason in the error string.
 */
#include "engine/io/Json.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Json::FromJson;
using engine::Json::ToJson;

// Has no constructor, so the tests can fill it by position: {1, 50, 60} sets stageId, clear_count
// and high_score in that order. Reordering the fields would silently change what those lists mean.
struct StageData {
    int stageId = 0;
    int clear_count = 0;
    int high_score = 0;
    CONVOY_JSON_FIELDS(stageId, clear_count, high_score)
};

// The order inside CONVOY_JSON_FIELDS is the order of members in the written text, which the
// exact-text test pins down. A missing member keeps the default given here when a fresh record is
// read.
struct SaveData {
    int stage_id = 0;
    int stage_clear_count = 0;
    std::vector<StageData> stage_data;
    bool once = false;
    bool isFirstClear = false;
    CONVOY_JSON_FIELDS(stage_id, stage_clear_count, stage_data, once, isFirstClear)
};

// Travels as its number, so Right is written as 2. The underlying type is unsigned, which is why
// -1 is refused as out of range.
enum class Lane : std::uint8_t { Left, Middle, Right };

// Holds one field for each kind of value the tests read and write, from narrow integers to nested
// lists and another record. A new supported kind needs a field here, an entry in the list and a
// value in the round trip test.
struct Everything {
    bool flag = false;
    std::int8_t small = 0;
    std::uint16_t u16 = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float ratio = 0;
    double precise = 0;
    Lane lane = Lane::Left;
    std::string name;
    std::vector<std::string> tags;
    std::vector<std::vector<int>> grid;
    std::vector<bool> switches;
    engine::Color tint;
    engine::Vector2 offset;
    engine::Vector3 position;
    engine::Vector4 plane;
    StageData nested;
    CONVOY_JSON_FIELDS(flag, small, u16, big, huge, ratio, precise, lane, name, tags, grid, switches, tint,
                       offset, position, plane, nested)
};

// The field list sits in the private section, next to the member it names, and reading and writing
// still work from outside the class.
class Settings {
public:
    int volume() const { return m_Volume; }
    void setVolume(int v) { m_Volume = v; }

private:
    int m_Volume = 5;
    CONVOY_JSON_FIELDS(m_Volume)
};

TEST(JsonTest, WritesSaveDataExactly) {
    SaveData save;
    save.stage_id = 3;
    save.stage_clear_count = 2;
    save.stage_data.push_back({1, 2, 0});
    EXPECT_EQ(ToJson(save),
              R"({"stage_id":3,"stage_clear_count":2,"stage_data":[{"stageId":1,"clear_count":2,)"
              R"("high_score":0}],"once":false,"isFirstClear":false})");
    EXPECT_EQ(ToJson(SaveData{}),
              R"({"stage_id":0,"stage_clear_count":0,"stage_data":[],"once":false,"isFirstClear":false})");
}

TEST(JsonTest, RoundTripsEveryKind) {
    Everything in;
    in.flag = true;
    // The integers are set to the ends of their ranges, -128 for eight bits and 65535 for sixteen,
    // so a conversion through too narrow a type, or of the wrong sign, would show.
    in.small = -128;
    in.u16 = 65535;
    in.big = std::numeric_limits<std::int64_t>::min();
    in.huge = std::numeric_limits<std::uint64_t>::max();
    in.ratio = 0.1f;
    in.precise = 1.0 / 3.0;
    in.lane = Lane::Right;
    // Mixes characters JSON must escape (quote, backslash, newline, control byte 1) with a
    // two-byte UTF-8 letter.
    in.name = "quote\" backslash\\ newline\n ctrl\x01 caf\xC3\xA9";
    in.tags = {"a", "", "c"};
    in.grid = {{1, 2}, {}, {3}};
    in.switches = {true, false, true};
    in.tint = engine::Color(1, 0.5f, 0, 0.25f);
    in.offset = {1.5f, -2};
    in.position = {0.1f, 0.2f, 0.3f};
    in.plane = {1, 2, 3, 4};
    in.nested = {7, 8, 9};

    const std::string text = ToJson(in);
    // A float widened to double would print as 0.10000000149011612; the short form shows that
    // digits are chosen for float precision.
    EXPECT_NE(text.find(R"("ratio":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("lane":2,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("tint":{"r":1.0,"g":0.5,"b":0.0,"a":0.25})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("position":{"x":0.1,"y":0.2,"z":0.3})"), std::string::npos) << text;

    Everything out;
    std::string error;
    ASSERT_TRUE(FromJson(text, out, &error)) << error;
    // Comparing the rewritten text also covers the fields without a check of their own below, such
    // as tags, lane, offset and plane.
    EXPECT_EQ(ToJson(out), text);
    EXPECT_EQ(out.big, in.big);
    EXPECT_EQ(out.huge, in.huge);
    EXPECT_EQ(out.small, in.small);
    EXPECT_EQ(out.ratio, in.ratio);
    EXPECT_EQ(out.precise, in.precise);
    EXPECT_EQ(out.name, in.name);
    EXPECT_EQ(out.grid, in.grid);
    EXPECT_EQ(out.switches, in.switches);
    EXPECT_TRUE(out.tint.Exact(in.tint));
    EXPECT_TRUE(out.position.Exact(in.position));
    EXPECT_EQ(out.nested.high_score, 9);
}

struct Floats {
    std::vector<float> values;
    CONVOY_JSON_FIELDS(values)
};

TEST(JsonTest, FloatsRoundTripBitForBit) {
    std::mt19937 rng(1234);
    Floats in;
    while (in.values.size() < 2000) {
        // Each draw is taken as the raw bits of a float, which spreads the samples over all
        // exponents and both signs. NaN and infinity are dropped, as JSON has no number for them.
        const std::uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) in.values.push_back(f);
    }
    // Random draws would hardly hit these three: the largest finite float, the smallest subnormal
    // and negative zero.
    in.values.push_back(std::numeric_limits<float>::max());
    in.values.push_back(std::numeric_limits<float>::denorm_min());
    in.values.push_back(-0.0f);

    Floats out;
    std::string error;
    ASSERT_TRUE(FromJson(ToJson(in), out, &error)) << error;
    ASSERT_EQ(out.values.size(), in.values.size());
    // Bytes are compared because == calls -0.0 and 0.0 equal and would hide a lost sign.
    for (std::size_t i = 0; i < in.values.size(); ++i)
        EXPECT_EQ(std::memcmp(&out.values[i], &in.values[i], sizeof(float)), 0) << in.values[i];
}

TEST(JsonTest, ReadingKeepsWhatTheTextDoesNotMention) {
    SaveData save;
    ASSERT_TRUE(FromJson("{}", save));
    EXPECT_EQ(ToJson(save), ToJson(SaveData{}));

    save.stage_id = 9;
    // Three old elements with nonzero counts meet a text with two. If elements were merged,
    // clear_count of the first would stay 50 instead of returning to 0.
    save.stage_data = {{1, 50, 60}, {2, 70, 80}, {3, 0, 0}};
    // Starts non-empty to show that a successful read clears the message.
    std::string error = "stale";
    ASSERT_TRUE(FromJson(R"({"isFirstClear":true,"extra":{"deep":[1,{}]},"stage_id":null,
                             "stage_data":[{"stageId":5},null],"stage_clear_count":4.0})",
                         save, &error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(save.stage_id, 9) << "null keeps the field";
    EXPECT_EQ(save.stage_clear_count, 4) << "an integral float fits an int";
    EXPECT_TRUE(save.isFirstClear);
    // Arrays are replaced as a whole, each element starting from its defaults.
    ASSERT_EQ(save.stage_data.size(), 2u);
    EXPECT_EQ(save.stage_data[0].stageId, 5);
    EXPECT_EQ(save.stage_data[0].clear_count, 0);
    EXPECT_EQ(save.stage_data[1].stageId, 0);

    Everything e;
    ASSERT_TRUE(FromJson(R"({"ratio":3,"precise":-2,"tint":{"g":1}})", e));
    EXPECT_EQ(e.ratio, 3.0f);
    EXPECT_EQ(e.precise, -2.0);
    // Only g is in the text, so the other channels keep the zeros they started with.
    EXPECT_TRUE(e.tint.Exact(engine::Color(0, 1, 0, 0)));
}

// Reads text into a default record and expects a refusal whose message contains fragment. The
// record is compared through its JSON before and after, so the type needs no equality operator.
template <class T> void ExpectRejected(const char* text, const char* fragment) {
    T record;
    const std::string before = ToJson(record);
    std::string error;
    EXPECT_FALSE(FromJson(text, record, &error)) << text;
    EXPECT_NE(error.find(fragment), std::string::npos) << text << "\n  error: " << error;
    EXPECT_EQ(ToJson(record), before) << "a failed read must not change the record: " << text;
}

TEST(JsonTest, RejectsValuesThatDoNotFit) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Messages carry the path to the bad value, down to the array index. The case with stage_id 1
    // before a bad stage_data element matters most: the first member is valid, yet it must not
    // stay in the record. The cut-off text has 14 characters, so the error is at column 15, just
    // past its end.
    const Case saveCases[] = {
        {R"({"stage_id":"3"})", "stage_id: expected an integer, got string"},
        {R"({"stage_id":1.5})", "stage_id: expected an integer, got 1.5"},
        {R"({"stage_id":3000000000})", "stage_id: 3000000000 is out of range"},
        {R"({"stage_id":-1e300})", "stage_id: -1e+300 is out of range"},
        {R"({"once":1})", "once: expected true or false, got 1"},
        {R"({"stage_data":{}})", "stage_data: expected an array, got object"},
        {R"({"stage_id":1,"stage_data":[{"stageId":1},{"clear_count":1.5}]})", "stage_data[1].clear_count:"},
        {R"({"stage_data":[{}, 5]})", "stage_data[1]: expected an object, got 5"},
        {R"([1,2])", "top level: expected an object, got array"},
        {R"("text")", "top level: expected an object, got string"},
        {R"({"stage_id":3,)", "parse error at line 1, column 15"},
        {"", "parse error"},
        {R"({} trailing)", "parse error"},
    };
    for (const Case& c : saveCases)
        ExpectRejected<SaveData>(c.text, c.fragment);

    // Numbers just past a limit are refused, not wrapped or rounded to infinity: 128 is one above
    // the int8 maximum, and 1e39 exceeds the largest float, about 3.4e38.
    const Case everythingCases[] = {
        {R"({"u16":-1})", "u16: -1 is out of range"},
        {R"({"u16":70000})", "u16: 70000 is out of range"},
        {R"({"small":128})", "small: 128 is out of range"},
        {R"({"ratio":1e39})", "ratio: 1e+39 is out of range"},
        {R"({"ratio":"fast"})", "ratio: expected a number, got string"},
        {R"({"name":5})", "name: expected a string, got 5"},
        {R"({"tags":["a",["b"]]})", "tags[1]: expected a string, got array"},
        {R"({"grid":[[1],[2,true]]})", "grid[1][1]: expected an integer, got boolean"},
        {R"({"tint":{"r":"x"}})", "tint.r: expected a number, got string"},
        {R"({"position":[1,2,3]})", "position: expected an object, got array"},
        {R"({"lane":-1})", "lane: -1 is out of range"},
    };
    for (const Case& c : everythingCases)
        ExpectRejected<Everything>(c.text, c.fragment);
}

TEST(JsonTest, PrivateFieldListsAndBadTextAreHandled) {
    Settings settings;
    settings.setVolume(8);
    EXPECT_EQ(ToJson(settings), R"({"m_Volume":8})");
    Settings loaded;
    ASSERT_TRUE(FromJson(R"({"m_Volume":3})", loaded));
    EXPECT_EQ(loaded.volume(), 3);

    // Invalid UTF-8 is replaced instead of throwing out of a save.
    Everything e;
    e.name = "bad\xFF";
    // The byte FF can't occur in UTF-8; EF BF BD is the encoding of the replacement character
    // U+FFFD.
    EXPECT_NE(ToJson(e).find("\"name\":\"bad\xEF\xBF\xBD\""), std::string::npos);
}

} // namespace

namespace {

// Wraps inside in the given number of array brackets: Nested(2) gives [[0]].
std::string Nested(std::size_t levels, const std::string& inside = "0") {
    return std::string(levels, '[') + inside + std::string(levels, ']');
}

TEST(JsonTest, NestingIsBoundedOnReadingAndWriting) {
    using engine::Json::MAX_DEPTH;
    engine::JsonValue doc;
    std::string error;
    ASSERT_TRUE(engine::Json::Parse(Nested(MAX_DEPTH), doc, &error)) << error;
    std::string text;
    ASSERT_TRUE(engine::Json::Dump(doc, text, &error)) << error;
    EXPECT_EQ(text, Nested(MAX_DEPTH));

    // Objects and arrays count alike, at the top and under a member nobody reads.
    for (const std::string& deep :
         {Nested(MAX_DEPTH + 1), R"({"stage_id":4,"x":)" + Nested(50000) + "}", std::string(100000, '[')}) {
        SCOPED_TRACE(deep.substr(0, 20));
        // A marker value: if it is still 7 after the failed Parse, the document was not touched.
        doc = 7;
        EXPECT_FALSE(engine::Json::Parse(deep, doc, &error));
        EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
        EXPECT_EQ(doc, 7);
        SaveData save;
        save.stage_id = 1;
        EXPECT_FALSE(FromJson(deep, save, &error));
        EXPECT_EQ(save.stage_id, 1);
    }
    // Two objects, an array and a third object make four levels, so MAX_DEPTH - 4 more arrays
    // reach the limit exactly and Dump must still accept it.
    doc = engine::JsonValue::parse(R"({"a":{"b":[{"c":)" + Nested(MAX_DEPTH - 4) + "}]}}");
    EXPECT_TRUE(engine::Json::Dump(doc, text));

    // A document built in memory, as deep as a hostile file, is not written either.
    engine::JsonValue built = engine::JsonValue::array();
    // Each pass puts the previous value inside a new array, moving it so that the growing tree
    // isn't copied every time.
    for (int i = 0; i < 50000; ++i)
        built = engine::JsonValue::array({std::move(built)});
    text = "unchanged";
    EXPECT_FALSE(engine::Json::Dump(built, text, &error));
    EXPECT_EQ(text, "unchanged");
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST(JsonTest, DocumentsKeepMemberOrderAndTheLastOfTwinMembers) {
    engine::JsonValue doc;
    ASSERT_TRUE(engine::Json::Parse(R"({"z":1,"a":{"y":[1,{"k":2}],"b":null},"z":3,"m":"s"})", doc));
    std::string text;
    ASSERT_TRUE(engine::Json::Dump(doc, text));
    // As the library's own parser gives it: a repeated member replaces the value in its place.
    EXPECT_EQ(text, R"({"z":3,"a":{"y":[1,{"k":2}],"b":null},"m":"s"})");
    EXPECT_EQ(text,
              engine::JsonValue::parse(R"({"z":1,"a":{"y":[1,{"k":2}],"b":null},"z":3,"m":"s"})").dump());

    // Many members, each found by name.
    std::string wide = "{";
    // The comma goes before every member but the first, giving {"k0":0,"k1":1 and so on; the
    // closing brace is added at the Parse call.
    for (int i = 0; i < 20000; ++i)
        wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    ASSERT_TRUE(engine::Json::Parse(wide + "}", doc));
    ASSERT_EQ(doc.size(), 20000u);
    EXPECT_EQ(doc.begin().key(), "k0");
    EXPECT_EQ(doc["k19999"], 19999);

    // Besides broken syntax, the list has 1e400, which is well formed but too large for a double.
    for (const char* bad : {"", "{", R"({"a":})", "[1,]", "nul", R"({"a":1}x)", "1e400"}) {
        std::string error;
        doc = 7;
        EXPECT_FALSE(engine::Json::Parse(bad, doc, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(doc, 7) << bad;
    }
}

} // namespace
