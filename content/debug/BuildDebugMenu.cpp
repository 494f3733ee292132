/*
 * Builds the debug menu's fixed frame and holds the switch that decides whether the game scene
 * gets one. The frame is an overlay canvas with a full-screen background, and a safe area holding
 * a column in the top-left corner. The menu component receives the background's group, the column
 * and the element templates, and fills the column itself later.
 */
#include "content/debug/DebugMenuContent.h"
#include "content/debug/DebugMenuTuning.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DebugOption.h"
#include "game/ui/PaddingSafeArea.h"

namespace convoy::content {

namespace {
#ifdef CONVOY_DEBUG_MENU
bool g_DebugMenuEnabled = true;
#else
bool g_DebugMenuEnabled = false;
#endif
} // namespace

// The main stage reads this flag only while it is being built, so a change during play neither
// adds nor removes a menu until the scene is built again.
void SetDebugMenuEnabled(bool enabled) {
    g_DebugMenuEnabled = enabled;
}
bool DebugMenuEnabled() {
    return g_DebugMenuEnabled;
}

DebugMenu& BuildDebugMenu(engine::Transform* canvasParent) {
    // Built as a template so that the menu wakes with its fields already wired.
    const engine::Template<DebugMenu> menuTemplate("DebugMenu", [](engine::SceneObject& root) -> DebugMenu& {
        using T = DebugMenuTuning;
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        canvas.SetSortingOrder(T::kSortingOrder);
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {T::kReferenceWidth, T::kReferenceHeight};

        // Closed: invisible and letting every touch through to the game.
        auto& background = engine::SceneObject::Create("Background", &root.transform());
        engine::RectTransform::Of(background).Stretch();
        background.AddComponent<engine::Image>().SetColor(engine::Color(T::kBackgroundColor));
        // The group sits on the background alone, a sibling of the safe area, so hiding it leaves
        // the column visible and open to touch.
        auto& backgroundGroup = background.AddComponent<engine::CanvasGroup>();
        backgroundGroup.SetAlpha(0.0f);
        backgroundGroup.SetBlocksRaycasts(false);

        auto& safeArea = engine::SceneObject::Create("SafeArea", &root.transform());
        engine::RectTransform::Of(safeArea).Stretch();
        safeArea.AddComponent<PaddingSafeArea>();

        auto& top = engine::SceneObject::Create("Top", &safeArea.transform());
        auto& topRect = engine::RectTransform::Of(top);
        // Anchors and pivot all sit in the top-left corner, and y grows upwards, so the margin's y
        // is negated to move the column down. With a safe area 1080 wide, 24 + 1032 leaves the
        // same 24 free on the right.
        topRect.SetAnchorMin({0, 1});
        topRect.SetAnchorMax({0, 1});
        topRect.SetPivot({0, 1});
        topRect.SetSizeDelta({T::kMenuWidth, T::kMenuHeight});
        topRect.SetAnchoredPosition({T::kMargin.x, -T::kMargin.y});
        auto& column = top.AddComponent<engine::VerticalLayoutGroup>();
        column.spacing = T::kSpacing;
        column.childAlignment = engine::TextAnchor::UpperLeft;
        // Without forced expansion, spare room in the column stays empty instead of being spread
        // among the rows.
        column.childForceExpandWidth = false;
        column.childForceExpandHeight = false;

        auto& menu = root.AddComponent<DebugMenu>();
        menu.m_DebugParam = MakeDebugParam();
        menu.m_BgCanvasGroup = &backgroundGroup;
        menu.m_TopTransform = &top.transform();
        root.AddComponent<DebugOption>();
        return menu;
    });
    return *engine::Instantiate(menuTemplate, canvasParent);
}

} // namespace convoy::content
