/*
 * Checks how the alpha, raycast and interaction settings of canvas groups combine for an object
 * below them. A root, middle and leaf chain is built once, then each table row sets both groups
 * and reads the combined result at the leaf, along with the alpha its image draws with.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

using engine::CanvasGroup;
using engine::SceneObject;

TEST(CanvasGroupTest, EffectiveValuesWalkUpUntilAGroupIgnoresItsParents) {
    testing_support::TestWorld world;
    auto& root = SceneObject::Create("Root");
    auto& middle = SceneObject::Create("Middle", &root.transform());
    auto& leaf = SceneObject::Create("Leaf", &middle.transform());
    auto& rootGroup = root.AddComponent<CanvasGroup>();
    auto& middleGroup = middle.AddComponent<CanvasGroup>();
    auto& image = leaf.AddComponent<engine::Image>();
    image.SetColor({1, 1, 1, 0.8f});

    struct Case {
        const char* name;
        float rootAlpha, middleAlpha;
        bool rootBlocks, middleInteractable, middleIgnoresParents, middleEnabled;
        float alpha;
        bool raycasts, interaction;
    };
    const Case cases[] = {
        {"alphas multiply", 0.5f, 0.5f, true, true, false, true, 0.25f, true, true},
        {"any group not blocking lets touches through", 1, 1, false, true, false, true, 1, false, true},
        {"any group not interactable disables", 1, 1, true, false, false, true, 1, true, false},
        {"ignoring parents stops the walk", 0.5f, 0.4f, false, true, true, true, 0.4f, true, true},
        {"a disabled group counts for nothing", 0.5f, 0.0f, true, false, false, false, 0.5f, true, true},
    };
    // Each row writes all six settings, since the same two groups serve the whole table and a
    // value left over would leak into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rootGroup.SetAlpha(c.rootAlpha);
        rootGroup.SetBlocksRaycasts(c.rootBlocks);
        middleGroup.SetAlpha(c.middleAlpha);
        middleGroup.SetInteractable(c.middleInteractable);
        middleGroup.SetIgnoreParentGroups(c.middleIgnoresParents);
        middleGroup.SetEnabled(c.middleEnabled);
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), c.alpha);
        EXPECT_EQ(CanvasGroup::AllowsRaycasts(leaf), c.raycasts);
        EXPECT_EQ(CanvasGroup::AllowsInteraction(leaf), c.interaction);
        // With both groups at 0.5 the image draws at 0.8 * 0.5 * 0.5 = 0.2.
        EXPECT_FLOAT_EQ(image.drawColor().a, 0.8f * c.alpha) << "the renderer's alpha folds the groups in";
    }
    // Alpha above 1 is clamped, so 3 reads back as 1.
    rootGroup.SetAlpha(3);
    EXPECT_EQ(rootGroup.alpha(), 1.0f);
}
