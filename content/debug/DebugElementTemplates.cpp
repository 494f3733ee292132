/*
 * Makes the building blocks of the debug menu: templates for a gap, a button, a toggle, two
 * sliders and three kinds of group, gathered by MakeDebugParam into one table. Each template
 * function builds its widget from engine UI parts, and for the button, toggle and sliders adds a
 * behaviour component last, pointing it at the parts it drives. Small helpers keep sizes, text and
 * spacing alike. Sizes are given through layout elements, so a widget takes its final place only
 * inside a layout group.
 */
#include <string>
#include <type_traits>

#include "content/debug/DebugMenuContent.h"
#include "content/debug/DebugMenuTuning.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/debug/DebugButton.h"
#include "game/debug/DebugFloatSlider.h"
#include "game/debug/DebugIntSlider.h"
#include "game/debug/DebugParam.h"
#include "game/debug/DebugToggle.h"

namespace convoy::content {

namespace {

using T = DebugMenuTuning;
using engine::Color;
using engine::RectTransform;
using engine::SceneObject;

SceneObject& Child(const char* name, SceneObject& parent) { return SceneObject::Create(name, &parent.transform()); }

// Minimum and preferred size are set to the same value, so a group short of room cannot squeeze
// the object below it. The flexible size is left alone.
engine::LayoutElement& Size(SceneObject& object, float preferredWidth, float preferredHeight) {
    auto& element = object.AddComponent<engine::LayoutElement>();
    element.preferredWidthValue = preferredWidth;
    element.preferredHeightValue = preferredHeight;
    element.minWidthValue = preferredWidth;
    element.minHeightValue = preferredHeight;
    return element;
}

// Text that is too long runs past its rectangle instead of wrapping or being cut, so a long title
// stays readable but may reach into its neighbour.
engine::Text& AddText(SceneObject& object, engine::TextAnchor alignment, engine::Color32 color = T::kTextColor) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(T::kFontSize);
    text.SetColor(Color(color));
    text.SetAlignment(alignment);
    text.horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    text.verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    // Labels never take a touch from the widget they belong to.
    text.SetRaycastTarget(false);
    return text;
}

// The image still catches touches after this. Callers that only want decoration switch that off on
// the returned image, while the invisible press areas rely on it.
engine::Image& AddImage(SceneObject& object, engine::Color32 color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(Color(color));
    return image;
}

// Works for row and column groups alike. Controlling the children's size is what makes the group
// apply their layout elements; with forced expansion off, leftover room stays empty at the end
// instead of stretching them.
template <class G>
void Arrange(G& group, engine::TextAnchor alignment) {
    group.spacing = T::kSpacing;
    group.childAlignment = alignment;
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
}

// An empty square with no graphic. Being equally wide and high, it makes the same gap in a row as
// in a column.
engine::Template<engine::Component> SpaceTemplate() {
    return engine::Template<engine::Component>("DebugSpace", [](SceneObject& root) -> engine::Component& {
        RectTransform::Of(root);
        return Size(root, T::kSpaceSize, T::kSpaceSize);
    });
}

engine::Template<engine::Component> ButtonTemplate() {
    return engine::Template<engine::Component>("DebugButton", [](SceneObject& root) -> engine::Component& {
        RectTransform::Of(root);
        engine::Image& background = AddImage(root, T::kButtonColor);
        auto& button = root.AddComponent<engine::Button>();
        button.SetTargetGraphic(&background);
        // Wide enough for its title, never narrower than a thumb.
        auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
        row.padding = {T::kButtonPadding, T::kButtonPadding, 0, 0};
        row.childAlignment = engine::TextAnchor::MiddleCenter;
        row.childForceExpandWidth = false;
        // Left expanding, the label would make the button flexible in height, and every
        // group above would hand it all its spare room (the menu button once filled the
        // whole menu area, open or closed).
        row.childForceExpandHeight = false;
        // No preferred width is given here, so the row's own stands: title plus padding on both
        // sides. With a padding of 16, a title 100 wide asks for 132; a very short one falls back
        // to the minimum width.
        auto& element = root.AddComponent<engine::LayoutElement>();
        element.minWidthValue = T::kButtonMinWidth;
        element.minHeightValue = T::kRowHeight;
        element.preferredHeightValue = T::kRowHeight;

        SceneObject& labelObject = Child("Label", root);
        RectTransform::Of(labelObject);
        engine::Text& label = AddText(labelObject, engine::TextAnchor::MiddleCenter);

        auto& debugButton = root.AddComponent<DebugButton>();
        debugButton.m_Text = &label;
        debugButton.m_Button = &button;
        return debugButton;
    });
}

engine::Template<engine::Component> ToggleTemplate() {
    return engine::Template<engine::Component>("DebugToggle", [](SceneObject& root) -> engine::Component& {
        RectTransform::Of(root);
        // The whole row, title included, flips the toggle.
        AddImage(root, {0, 0, 0, 0});
        auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
        Arrange(row, engine::TextAnchor::MiddleLeft);
        auto& element = root.AddComponent<engine::LayoutElement>();
        element.minHeightValue = T::kRowHeight;
        element.preferredHeightValue = T::kRowHeight;

        SceneObject& boxObject = Child("Box", root);
        RectTransform::Of(boxObject);
        // The row controls its children's size, so without this the box, which has no content of
        // its own, would shrink to nothing.
        Size(boxObject, T::kToggleBoxSize, T::kToggleBoxSize);
        engine::Image& box = AddImage(boxObject, T::kToggleOffColor);

        SceneObject& checkObject = Child("Check", boxObject);
        // The same inset on all four sides, so the mark stays centred in the box and follows its
        // size.
        RectTransform::Of(checkObject).Stretch({T::kToggleCheckInset, T::kToggleCheckInset},
                                               {T::kToggleCheckInset, T::kToggleCheckInset});
        engine::Image& check = AddImage(checkObject, T::kToggleCheckColor);
        check.SetRaycastTarget(false);

        SceneObject& labelObject = Child("Label", root);
        RectTransform::Of(labelObject);
        engine::Text& label = AddText(labelObject, engine::TextAnchor::MiddleLeft);

        auto& toggle = root.AddComponent<engine::Toggle>();
        toggle.SetTargetGraphic(&box);
        // The mark appears and vanishes at once, without a fade.
        toggle.toggleTransition = engine::Toggle::ToggleTransition::None;
        toggle.SetGraphic(&check);

        auto& debugToggle = root.AddComponent<DebugToggle>();
        debugToggle.m_Text = &label;
        debugToggle.m_Toggle = &toggle;
        // The behaviour gets the box image along with both colours. The box is created in the off
        // colour, so it matches a toggle that is off before any update.
        debugToggle.m_Image = &box;
        debugToggle.m_OffColor = Color(T::kToggleOffColor);
        debugToggle.m_OnColor = Color(T::kToggleOnColor);
        return debugToggle;
    });
}

// Label, track and typed entry in a row; S is the slider behaviour on the root.
template <class S>
engine::Template<engine::Component> SliderTemplate(const char* name) {
    // The root holds three parts in order: a label of fixed width, the slider and the input field.
    // Fixed widths make the tracks of sliders stacked in a column line up, whatever their titles.
    return engine::Template<engine::Component>(name, [](SceneObject& root) -> engine::Component& {
        RectTransform::Of(root);
        auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
        Arrange(row, engine::TextAnchor::MiddleLeft);
        auto& element = root.AddComponent<engine::LayoutElement>();
        element.minHeightValue = T::kRowHeight;
        element.preferredHeightValue = T::kRowHeight;

        SceneObject& labelObject = Child("Label", root);
        RectTransform::Of(labelObject);
        Size(labelObject, T::kSliderLabelWidth, T::kRowHeight);
        engine::Text& label = AddText(labelObject, engine::TextAnchor::MiddleLeft);

        // The whole row height catches presses; the track is drawn thinner inside it.
        SceneObject& sliderObject = Child("Slider", root);
        RectTransform::Of(sliderObject);
        Size(sliderObject, T::kSliderTrackWidth, T::kRowHeight);
        // Fully transparent, yet it still takes presses, and as it sits on the slider's own object
        // they reach the slider. The track and fill drawn over it refuse touches.
        engine::Image& hitArea = AddImage(sliderObject, {0, 0, 0, 0});
        // Half of the height left over, taken off above and below. With a row of 60 and a track of
        // 12 it is 24, which centres the track.
        const float trackInset = (T::kRowHeight - T::kSliderTrackHeight) * 0.5f;
        SceneObject& track = Child("Track", sliderObject);
        RectTransform::Of(track).Stretch({0, trackInset}, {0, trackInset});
        AddImage(track, T::kSliderTrackColor).SetRaycastTarget(false);
        SceneObject& fillArea = Child("Fill Area", sliderObject);
        RectTransform::Of(fillArea).Stretch({0, trackInset}, {0, trackInset});
        SceneObject& fill = Child("Fill", fillArea);
        RectTransform& fillRect = RectTransform::Of(fill);
        // The slider moves the fill's anchors to show its value. With no extra size, the fill ends
        // exactly where the anchors do.
        fillRect.SetSizeDelta({0, 0});
        AddImage(fill, T::kSliderFillColor).SetRaycastTarget(false);
        SceneObject& handleArea = Child("Handle Slide Area", sliderObject);
        // The area is half a handle shorter at each end, because the handle is centred on its
        // value: at either limit it then stops flush with the track instead of sticking out.
        RectTransform::Of(handleArea).Stretch({T::kSliderHandleWidth * 0.5f, 0}, {T::kSliderHandleWidth * 0.5f, 0});
        SceneObject& handle = Child("Handle", handleArea);
        RectTransform& handleRect = RectTransform::Of(handle);
        // Width is absolute, but height is relative to the stretched area, so a negative value
        // shrinks it. With a row of 60 and an inset of 24 the handle is 36 high, well above a
        // track of 12.
        handleRect.SetSizeDelta({T::kSliderHandleWidth, -trackInset});
        engine::Image& handleImage = AddImage(handle, T::kSliderHandleColor);

        auto& slider = sliderObject.AddComponent<engine::Slider>();
        slider.SetFillRect(&fillRect);
        slider.SetHandleRect(&handleRect);
        slider.SetTargetGraphic(&handleImage);
        (void)hitArea;
        // Settled at compile time for each slider type; the float slider keeps the engine's own
        // range and start.
        if constexpr (std::is_same_v<S, DebugIntSlider>) {
            // Init subscribes before it sets the bounds, so a start outside them would pass the
            // clamped bound through the setter ahead of the bound value (and reset the tank kind).
            slider.SetWholeNumbers(true);
            // Maximum, minimum and value are one and the same number, which closes the range to a
            // single point until real bounds arrive.
            slider.SetMaxValue(T::kIntSliderStartValue);
            slider.SetMinValue(T::kIntSliderStartValue);
            slider.SetValue(T::kIntSliderStartValue);
        }

        SceneObject& inputObject = Child("Input", root);
        RectTransform::Of(inputObject);
        Size(inputObject, T::kSliderInputWidth, T::kRowHeight);
        // This image keeps its touches: it is what a tap lands on to start typing, since the two
        // texts inside let touches through.
        AddImage(inputObject, T::kInputColor);
        SceneObject& inputTextObject = Child("Text", inputObject);
        RectTransform::Of(inputTextObject).Stretch({12, 0}, {12, 0});
        engine::Text& inputText = AddText(inputTextObject, engine::TextAnchor::MiddleLeft);
        SceneObject& placeholderObject = Child("Placeholder", inputObject);
        RectTransform::Of(placeholderObject).Stretch({12, 0}, {12, 0});
        engine::Text& placeholder = AddText(placeholderObject, engine::TextAnchor::MiddleLeft, T::kPlaceholderColor);
        placeholder.SetText("...");
        auto& input = inputObject.AddComponent<engine::InputField>();
        // Decimal entry on both sliders: a typed "3.5" must reach the int slider whole, so
        // that it can refuse it, rather than lose its point and arrive as 35.
        input.SetContentType(engine::InputField::ContentType::DecimalNumber);
        // Counts every typed character, so a sign and a decimal point use up room too.
        input.characterLimit = T::kSliderInputCharacters;
        input.SetTextComponent(&inputText);
        input.SetPlaceholder(&placeholder);

        // Added once the label, slider and input exist. S must offer these three fields, as both
        // slider behaviours used below do.
        auto& debugSlider = root.AddComponent<S>();
        debugSlider.m_Text = &label;
        debugSlider.m_Slider = &slider;
        debugSlider.m_InputField = &input;
        return debugSlider;
    });
}

// G has to be a row or column group, as Arrange sets fields for child size and expansion. The
// group itself is returned as the template's component, since there is no behaviour to add.
template <class G>
engine::Template<engine::Component> GroupTemplate(const char* name) {
    return engine::Template<engine::Component>(name, [](SceneObject& root) -> engine::Component& {
        RectTransform::Of(root);
        auto& group = root.AddComponent<G>();
        Arrange(group, engine::TextAnchor::UpperLeft);
        return group;
    });
}

engine::Template<engine::Component> GridTemplate() {
    return engine::Template<engine::Component>("DebugGrid", [](SceneObject& root) -> engine::Component& {
        RectTransform::Of(root);
        auto& grid = root.AddComponent<engine::GridLayoutGroup>();
        // Cells have one fixed size, which overrides whatever size the children ask for in their
        // layout elements.
        grid.cellSize = T::kGridCellSize;
        grid.spacing = {T::kSpacing, T::kSpacing};
        // The column count is fixed and rows grow as needed. With 3 columns, 7 children make two
        // full rows and a third holding one.
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = T::kGridColumns;
        return grid;
    });
}

} // namespace

// Builds a fresh table on each call and hands it out read-only, so holders can share it but not
// alter it.
std::shared_ptr<const DebugParam> MakeDebugParam() {
    using UIData = DebugParam::UIData;
    auto param = std::make_shared<DebugParam>();
    // An entry carries no kind of its own; its position is what ties it to one, as the notes at
    // the line ends show. Keep the order, and add a new kind at the matching place. The first slot
    // has no template, so it only holds the position.
    param->SetUIDatas({
        UIData(),                                                            // None
        UIData(SpaceTemplate()),                                             // Space
        UIData(ButtonTemplate()),                                            // Button
        UIData(ToggleTemplate()),                                            // Toggle
        UIData(SliderTemplate<DebugIntSlider>("DebugIntSlider")),            // IntSlider
        UIData(SliderTemplate<DebugFloatSlider>("DebugFloatSlider")),        // FloatSlider
        UIData(GroupTemplate<engine::HorizontalLayoutGroup>("DebugRow")),    // HorizontalLayoutGroup
        UIData(GroupTemplate<engine::VerticalLayoutGroup>("DebugColumn")),   // VerticalLayoutGroup
        UIData(GridTemplate()),                                              // GridLayoutGroup
    });
    return param;
}

} // namespace convoy::content
