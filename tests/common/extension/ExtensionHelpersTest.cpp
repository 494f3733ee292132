/*
 * Checks two small helper classes: one acts on a component's scene object through the component
 * alone, the other tells a missing or empty string from one with text.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/extension/ComponentExtension.h"
#include "common/extension/StringExtension.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using convoy::ComponentExtension;
using convoy::StringExtension;

namespace {

class Marker : public engine::Behaviour {};
class Added : public engine::Behaviour {};

TEST(ExtensionHelpersTest, ComponentHelpersActOnTheCarryingSceneObject) {
    testing_support::TestWorld world;
    auto& object = engine::SceneObject::Create("Carrier");
    auto& marker = object.AddComponent<Marker>();

    ComponentExtension::SetSceneObjectActive(marker, false);
    EXPECT_FALSE(object.activeSelf());
    ComponentExtension::SetSceneObjectActive(marker, true);
    EXPECT_TRUE(object.activeSelf());

    // The new component must land on the object that carries marker, not on a new one, and be
    // found there by type.
    Added& added = ComponentExtension::AddComponent<Added>(marker);
    EXPECT_EQ(&added.sceneObject(), &object);
    EXPECT_EQ(object.GetComponent<Added>(), &added);
}

TEST(ExtensionHelpersTest, IsNullOrEmpty) {
    const std::string empty;
    const std::string text = "a";
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(&empty));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(&text));
    // A default view has no data and counts as empty, like the null pointer and the pointer to an
    // empty string above.
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string_view{}));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(text));
}

} // namespace
