/*
 * Checks ParsePlayerModel from both sides: accepted texts must give the expected kind and value
 * and come back unchanged from Name(), while refused texts must yield no model and a one-line
 * error.
 */
#include <gtest/gtest.h>

#include "app/players/PlayerModel.h"

using convoy::app::ParsePlayerModel;
using convoy::app::PlayerModel;
using Kind = PlayerModel::Kind;

namespace {

TEST(PlayerModelTest, ReadsEveryModelAndNamesItBack) {
    const struct {
        const char* text;
        Kind kind;
        float value;
    } cases[] = {
        {"best", Kind::Best, 0},        {"lazy", Kind::Lazy, 0},     {"lane:-240", Kind::Lane, -240},
        {"lane:270", Kind::Lane, 270},  {"lane:0", Kind::Lane, 0},   {"gates:0.5", Kind::Gates, 0.5f},
        {"gates:0", Kind::Gates, 0},    {"gates:1", Kind::Gates, 1}, {"worse", Kind::Worse, 0},
        {"lag:0.25", Kind::Lag, 0.25f}, {"lag:0", Kind::Lag, 0},     {"random:1.5", Kind::Random, 1.5f},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto model = ParsePlayerModel(c.text, error);
        // Stops the test here on a refusal, since the lines below dereference the model.
        ASSERT_TRUE(model) << c.text << ": " << error;
        EXPECT_EQ(model->kind, c.kind) << c.text;
        // Exact comparison works because the table's fractions, such as 0.25 and 1.5, have exact
        // binary forms.
        EXPECT_EQ(model->value, c.value) << c.text;
        EXPECT_EQ(model->Name(), c.text);
    }
}

// Several entries sit just past an accepted limit: lane:270 parses but lane:271 does not, and
// gates:1 parses but gates:1.01 does not. Zero is accepted for lag but refused for random.
TEST(PlayerModelTest, RefusesBadNamesAndParametersInOneLine) {
    for (const char* text :
         {"",         "Best",      "fast",     "best:1",     "lazy:",      "lane",      "lane:",
          "lane:271", "lane:-300", "lane:1e9", "gates:1.01", "gates:-0.1", "gates:nan", "gates:0.5x",
          "lag:-0.1", "lag:3",     "random:0", "random:-1",  "random:inf", "worse:1"}) {
        std::string error;
        EXPECT_FALSE(ParsePlayerModel(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(error.find('\n'), std::string::npos) << text;
    }
}

} // namespace
