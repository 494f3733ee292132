/*
 * Checks how the text, character size, font size and anchor of a label give its estimated size and
 * the place of its box relative to the transform.
 */
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(RenderTextMeshTest, SizeAndAnchorPlaceTheLabel) {
    TestWorld world;
    auto& label = SceneObject::Create("label").AddComponent<TextMesh>();
    label.SetText("x5"); // two characters, one line: 1.2 x 1 world units at the default size
    struct Case {
        TextAnchor anchor;
        Vector2 lowerLeft;
    } cases[] = {
        {TextAnchor::UpperLeft, {0, -1}},
        {TextAnchor::MiddleCenter, {-0.6f, -0.5f}},
        {TextAnchor::LowerRight, {-1.2f, 0}},
    };
    for (const Case& c : cases) {
        label.SetAnchor(c.anchor);
        EXPECT_EQ(label.AnchorOffset(), c.lowerLeft) << static_cast<int>(c.anchor);
    }
    label.SetText("ドラム\n12"); // UTF-8: three characters on the longest line
    label.SetCharacterSize(0.5f);
    label.SetFontSize(20);
    // The two size changes cancel out, leaving the line height at 1. At 0.6 a character, three
    // characters make 1.8 and two lines make 2; counting UTF-8 bytes would see nine.
    EXPECT_EQ(label.lineCount(), 2);
    EXPECT_FLOAT_EQ(label.lineHeight(), 1.0f);
    EXPECT_EQ(label.EstimatedSize(), Vector2(1.8f, 2.0f));
    label.transform().SetPosition({10, 0, 0});
    label.SetAnchor(TextAnchor::MiddleCenter);
    EXPECT_EQ(label.bounds().center, Vector3(10, 0, 0));
}
