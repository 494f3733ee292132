/*
 * Checks that a gradient evaluates its colour keys and alpha keys separately, blends or steps
 * between them by mode, and holds the end keys outside their range.
 */
#include <gtest/gtest.h>

#include "engine/render/Gradient.h"

using namespace engine;

TEST(RenderGradientTest, EvaluatesColourAndAlphaKeysApart) {
    // At t = 0.25 the colour is a quarter of the way, giving red 0.75 and blue 4 * 0.25 = 1, while
    // alpha is halfway to its key at 0.5 and gives 0.5.
    const Gradient g({{Color::red, 0}, {Color(0, 0, 4, 1), 1}}, {{1, 0}, {0, 0.5f}});
    struct Case {
        float t;
        Color expected;
    } cases[] = {
        {-1, Color(1, 0, 0, 1)},
        {0, Color(1, 0, 0, 1)},
        {0.25f, Color(0.75f, 0, 1, 0.5f)},
        {0.5f, Color(0.5f, 0, 2, 0)},
        {1, Color(0, 0, 4, 0)}, // HDR values pass unclamped
        {3, Color(0, 0, 4, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << "t=" << c.t;
}

TEST(RenderGradientTest, FixedModeStepsToTheNextKey) {
    Gradient g({{Color::red, 0.2f}, {Color::green, 0.6f}, {Color::blue, 1}}, {{1, 0}}, GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.1f), Color::red);
    // A key's own time still belongs to that key. Just past it, at 0.21, the next one applies.
    EXPECT_EQ(g.Evaluate(0.2f), Color::red);
    EXPECT_EQ(g.Evaluate(0.21f), Color::green);
    EXPECT_EQ(g.Evaluate(0.9f), Color::blue);
    // Unsorted keys are sorted; no keys mean white.
    EXPECT_EQ(Gradient({{Color::blue, 1}, {Color::red, 0}}, {}).Evaluate(0), Color::red);
    EXPECT_EQ(Gradient({}, {}).Evaluate(0.5f), Color::white);
}
