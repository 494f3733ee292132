/*
 * Builds the game's UI in one pass: title, HUD, win and lose screens with confetti, and the wallet
 * parts, returned as pointers in a Screens struct. The sprites are made once in a Looks and passed
 * to the builders, which share small helpers for placement, images, text and buttons. Order
 * matters: the HUD yields the hold hint that the win screen's button calls, and the wallet parts
 * hang under screens that must already exist. The root object stays inactive until everything is
 * wired.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/HoldHint.h"
#include "content/ui/HudMeter.h"
#include "content/ui/MainCameraCanvasBinder.h"
#include "content/ui/ScreenTuning.h"
#include "content/ui/Screens.h"
#include "content/ui/Shop.h"
#include "content/ui/SoundToggle.h"
#include "content/ui/StageNumberLabel.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector4.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/anim/RepetitiveAffectedObjectTransform.h"
#include "game/effect/ParticlePlayer.h"
#include "game/ui/ButtonController.h"
#include "game/ui/ColorChangerSettingAsset.h"
#include "game/ui/PaddingSafeArea.h"
#include "game/ui/UICanvasGroupAlphaChanger.h"
#include "game/ui/UIMaskableGraphicColorChanger.h"
#include "game/ui/UIResultTitle.h"

namespace convoy::content {

namespace {

using T = ScreenTuning;
using engine::Color32;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using Motion = RepetitiveAffectedObjectTransform;

// --- Building blocks ------------------------------------------------------------------------

// The shared look of buttons, pills and bars: a white rounded rectangle, sliced so the
// corners keep their radius at any size; graphics tint it.
std::shared_ptr<engine::Sprite> RoundedSprite() {
    constexpr int size = T::kRoundedSpriteSize;
    constexpr float radius = static_cast<float>(T::kRoundedCornerRadius);
    auto texture = engine::Texture::Deferred(
        size, size,
        [](int x, int y) {
            // Distance outside the inner rectangle, anti-aliased over one pixel.
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            // Between lo and hi a pixel counts as inside on that axis and its offset is 0. Both
            // offsets are non-zero only in the four corner squares, and there the distance follows
            // a circle.
            constexpr float lo = radius, hi = static_cast<float>(size) - radius;
            const float dx = cx < lo ? lo - cx : (cx > hi ? cx - hi : 0.0f);
            const float dy = cy < lo ? lo - cy : (cy > hi ? cy - hi : 0.0f);
            // Negative inside the shape and positive outside. With a radius of 20, the first pixel
            // halfway along a side has dx 19.5, so d is -0.5 and alpha 1; the corner pixel has
            // 27.6 - 20 = 7.6 and alpha 0.
            const float d = std::sqrt(dx * dx + dy * dy) - radius;
            const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            return Color32(255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f));
        },
        "UIRounded");
    // Clamping keeps filtering at one edge from picking up pixels of the opposite edge.
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // Two pixels more than the radius, so the whole anti-aliased corner lies in the part that is
    // not stretched. The texture must stay larger than twice this border, or no middle is left to
    // stretch.
    constexpr float border = radius + 2.0f;
    auto sprite = engine::Sprite::Create(texture, {0.5f, 0.5f}, 100.0f,
                                         engine::Vector4{border, border, border, border});
    sprite->SetName("UIRounded");
    return sprite;
}

std::shared_ptr<engine::Sprite> DotSprite() {
    auto sprite = engine::Sprite::Create(engine::Texture::SoftCircle(128, 0.08f, "UIDot"));
    sprite->SetName("UIDot");
    return sprite;
}

// A white icon drawn by an inside test on a square of kIconSpriteSize pixels (x from the
// left edge, y from the middle line), with 4x4 samples a pixel for smooth edges.
template <class Inside> std::shared_ptr<engine::Sprite> IconSprite(const char* name, Inside inside) {
    constexpr int size = T::kIconSpriteSize;
    constexpr int samples = 4;
    // Each icon never changes: made once a process, when it is first drawn.
    static std::shared_ptr<engine::Texture> texture;
    // The static belongs to one instantiation of the template, and each lambda has a type of its
    // own, so each icon gets its own texture. Two icons passed as the same type, such as plain
    // function pointers, would both show the first one's drawing.
    if (!texture) {
        // The test is captured by copy because the pixels are drawn after this function has
        // returned.
        texture = engine::Texture::Deferred(
            size, size,
            [inside](int x, int y) {
                int hits = 0;
                for (int i = 0; i < samples; ++i)
                    for (int j = 0; j < samples; ++j) {
                        // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis.
                        // In a 128 square, row 0 therefore tests y from -63.875 to -63.125.
                        const float px = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / samples;
                        const float py =
                            static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / samples - size * 0.5f;
                        hits += inside(px, py) ? 1 : 0;
                    }
                // Multiplied before dividing to keep the integer result fine-grained: 8 hits of 16
                // give 2040 / 16 = 127, and 16 hits give 255.
                return Color32(255, 255, 255, static_cast<std::uint8_t>(hits * 255 / (samples * samples)));
            },
            name);
        texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    }
    // Only the texture is kept between calls; each call wraps it in a new sprite.
    auto sprite = engine::Sprite::Create(texture);
    sprite->SetName(name);
    return sprite;
}

// The sound switch's icon in three layers on one square: a speaker, its sound waves (on)
// and a cross (off). Sizes in icon pixels of a 128 square.
std::shared_ptr<engine::Sprite> SpeakerSprite() {
    return IconSprite("UISpeaker", [](float x, float y) {
        const float h = std::abs(y);
        const bool box = x >= 20 && x <= 42 && h <= 15;
        // The half height grows from 15 at x 42, where it meets the box, to 38 at x 66.
        const bool cone = x >= 42 && x <= 66 && h <= 15 + (x - 42) * (23.0f / 24.0f);
        return box || cone;
    });
}

std::shared_ptr<engine::Sprite> SoundWavesSprite() {
    return IconSprite("UISoundWaves", [](float x, float y) {
        const float dx = x - 62, r = std::sqrt(dx * dx + y * y);
        // The fan opens to the right only, because a negative dx can never be at least the
        // absolute y. On the middle line the two arcs cover x 82 to 91 and 100 to 109, clear of
        // the cone that ends at 66.
        const bool inFan = std::abs(y) <= dx * 1.1f;
        return inFan && ((r >= 20 && r <= 29) || (r >= 38 && r <= 47));
    });
}

std::shared_ptr<engine::Sprite> SoundCrossSprite() {
    return IconSprite("UISoundCross", [](float x, float y) {
        constexpr float halfLength = 21, halfThickness = 6.5f;
        // Measured from the cross's centre at x 94, a and b are the distances to the two
        // diagonals, the factor being one over the square root of two. Each bar is 42 long and 13
        // thick, so the cross spans about x 74.6 to 113.4 and stays off the speaker.
        const float u = x - 94, a = std::abs(u - y) * 0.70710678f, b = std::abs(u + y) * 0.70710678f;
        return (a <= halfThickness && b <= halfLength) || (b <= halfThickness && a <= halfLength);
    });
}

// The initialisers run when a Looks is created, so one instance per build gives all the screens
// the same sprites. Images receive copies of the shared pointers, so the struct can go away when
// BuildScreens returns.
struct Looks {
    std::shared_ptr<engine::Sprite> rounded = RoundedSprite();
    std::shared_ptr<engine::Sprite> dot = DotSprite();
    std::shared_ptr<engine::Sprite> speaker = SpeakerSprite();
    std::shared_ptr<engine::Sprite> soundWaves = SoundWavesSprite();
    std::shared_ptr<engine::Sprite> soundCross = SoundCrossSprite();
};

// A rectangle placed by an anchor point of its parent and its own pivot.
engine::RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 pivot, Vector2 position,
                             Vector2 size) {
    auto& rect = engine::RectTransform::Of(object);
    // Both anchors sit on one point, so the size delta is the real size and the position runs from
    // that point to the pivot. Anchor and pivot {1, 1} with position {-40, -40} put the top-right
    // corner 40 units inside the parent's.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

SceneObject& Rect(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 pivot,
                  Vector2 position, Vector2 size) {
    auto& object = SceneObject::Create(name, &parent);
    Place(object, anchor, pivot, position, size);
    return object;
}

SceneObject& Centred(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size) {
    return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

SceneObject& Stretched(const std::string& name, engine::Transform& parent) {
    auto& object = SceneObject::Create(name, &parent);
    engine::RectTransform::Of(object).Stretch();
    return object;
}

// Decoration never catches touches; only the buttons and the title's tap area do.
engine::Image& AddImage(SceneObject& object, Color32 color,
                        std::shared_ptr<engine::Sprite> sprite = nullptr) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    if (sprite) {
        image.SetSprite(std::move(sprite));
        // Read back through the image because the pointer was moved away just above. The rounded
        // sprite, made with a border, becomes sliced; the dot and the icons have none and keep the
        // default type.
        if (image.sprite()->sliced()) image.type = engine::Image::Type::Sliced;
    }
    return image;
}

engine::Text& AddText(SceneObject& object, const std::string& text, int fontSize, Color32 color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.fontStyle = engine::Text::FontStyle::Bold;
    // Overflow on both axes lets a long text run past its box instead of wrapping or being cut, so
    // the box decides where the text is aligned and not how much of it shows.
    label.horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    label.verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    label.SetRaycastTarget(false);
    return label;
}

engine::AnimationCurve Instant() {
    // One key with the value 1 means progress is complete from the start, so a step with this
    // curve takes its value at once. The result titles use it to set their opening scale.
    return engine::AnimationCurve({engine::Keyframe(0.0f, 1.0f)});
}
engine::AnimationCurve Ease(float seconds) {
    // Runs from 0 to 1 as progress towards a step's value; the step itself says which scale or
    // position that is.
    return engine::AnimationCurve::EaseInOut(0.0f, 0.0f, seconds, 1.0f);
}

Vector3 Uniform(float scale) {
    return {scale, scale, scale};
}

// A screen: its own canvas scaled from the portrait reference, faded as a whole through a
// canvas group. Starts hidden; GameManager shows it.
struct ScreenRoot {
    SceneObject* object = nullptr;
    // Works on the screen's canvas group. Each builder hands it to its screen's own behaviour
    // through SetCanvasGroupAlphaChanger.
    UICanvasGroupAlphaChanger* alpha = nullptr;
};

ScreenRoot MakeScreen(const std::string& name, engine::Transform& parent, int sortingOrder) {
    auto& object = SceneObject::Create(name, &parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {T::kReferenceWidth, T::kReferenceHeight};
    // The whole reference layout stays on screen, whatever the phone's aspect.
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    auto& group = object.AddComponent<engine::CanvasGroup>();
    // Hidden and untouchable are two settings. With alpha alone at 0, the full-screen tap area and
    // veils of a hidden screen could still take touches meant for another one.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    auto& alpha = object.AddComponent<UICanvasGroupAlphaChanger>();
    alpha.SetCanvasGroup(&group);
    return {&object, &alpha};
}

// A button face that dips while pressed. One press at a time across the screens, through
// the button manager.
void AddPressDip(SceneObject& object) {
    auto& controller = object.AddComponent<ButtonController>();
    // The callbacks hold a Ref instead of a raw pointer and test it on each call, so one that
    // fires after the face is gone does nothing.
    engine::Ref<engine::Transform> face = &object.transform();
    // Returns a callback with its scale already bound, so the three events below differ only in
    // that number.
    auto scaleTo = [face](float scale) {
        return [face, scale] {
            if (engine::Transform* t = face.Get()) t->SetLocalScale(Uniform(scale));
        };
    };
    controller.OnPointerDownAction = scaleTo(T::kButtonPressedScale);
    // A finger that slides off may never produce a click on this face, so leaving restores the
    // size as well. The restored scale is a fixed 1, so a face using this must rest at scale 1.
    controller.OnPointerExitAction = scaleTo(1.0f);
    controller.OnPointerClickAction = scaleTo(1.0f);
}

// A rounded button with a label that dips while pressed.
engine::Button& MakeButton(const std::string& name, engine::Transform& parent, Vector2 anchor,
                           Vector2 position, Vector2 size, const std::string& label, int fontSize,
                           Color32 color, const Looks& looks) {
    auto& object = Rect(name, parent, anchor, {0.5f, 0.5f}, position, size);
    auto& image = AddImage(object, color, looks.rounded);
    // AddImage switches touches off, and a button whose face catches none could not be pressed.
    image.SetRaycastTarget(true);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    // A child of the face, so the words shrink with it during the dip. Its text catches no touches
    // and leaves the press to the face.
    auto& labelObject = Stretched(name + "Label", object.transform());
    AddText(labelObject, label, fontSize, T::kTextColor);
    AddPressDip(object);
    return button;
}

std::shared_ptr<const ColorChangerSettingAsset> Sequence(Color32 start, std::vector<ColorInfo> steps) {
    return std::make_shared<const ColorChangerSettingAsset>(start, std::move(steps));
}

// A result title: a big word with a scale motion and a colour animation, both played by Show.
UIResultTitle& MakeResultTitle(const std::string& name, engine::Transform& parent, const std::string& text,
                               std::vector<Motion::ValueData> motionSteps,
                               std::shared_ptr<const ColorChangerSettingAsset> colors) {
    auto& object = Centred(name, parent, T::kResultTitlePosition, T::kResultTitleSize);
    // The same colour in which the win and lose colour sequences start, so the word does not jump
    // when the animation begins.
    auto& label = AddText(object, text, T::kResultTitleFontSize, T::kTitleStartColor);
    auto& motion = object.AddComponent<Motion>();
    // Looping and starting on awake are left unset, unlike for the title's breathing pill and the
    // HUD's finger dot, because the title component below is given this motion to play.
    motion.SetAffected(Motion::Affected::Scale);
    motion.SetValueDataList(std::move(motionSteps));
    auto& changer = object.AddComponent<UIMaskableGraphicColorChanger>();
    changer.SetGraphic(&label);
    changer.SetColorInfoList(std::move(colors));
    auto& title = object.AddComponent<UIResultTitle>();
    title.SetRepetitiveAffectedObjectTransform(&motion);
    title.SetUIMaskableGraphicColorChanger(&changer);
    return title;
}

// --- Screens --------------------------------------------------------------------------------

// A round switch in the top-right corner: a speaker with sound waves while on, crossed out
// while off.
SoundToggle& BuildSoundToggle(engine::Transform& parent, const Looks& looks) {
    const float m = T::kHudMargin;
    const Vector2 size{T::kSoundToggleSize, T::kSoundToggleSize};
    // The pivot is the centre, so the press dip shrinks the face evenly on all sides. The offset
    // is then the margin plus half the size: margin 40 and size 100 put the centre at -90, -90 and
    // the outer edges 40 from the corner.
    auto& object =
        Rect("SoundToggle", parent, {1, 1}, {0.5f, 0.5f}, {-m - size.x * 0.5f, -m - size.y * 0.5f}, size);
    auto& face = AddImage(object, T::kPillColor, looks.rounded);
    face.SetRaycastTarget(true);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    AddPressDip(object);

    auto icon = [&](const char* name, const std::shared_ptr<engine::Sprite>& sprite,
                    Color32 color) -> SceneObject& {
        auto& layer = Stretched(name, object.transform());
        const float inset = T::kSoundIconInset;
        // Replaces the plain stretch with an equal inset on each side. All the layers get the same
        // rectangle, so shapes drawn on one common square line up.
        engine::RectTransform::Of(layer).Stretch({inset, inset}, {inset, inset});
        AddImage(layer, color, sprite);
        return layer;
    };
    // Not handed to the toggle below, so the speaker shows in both states; the waves and the cross
    // are the parts that change.
    icon("Speaker", looks.speaker, T::kTextColor);
    auto& waves = icon("Waves", looks.soundWaves, T::kTextColor);
    auto& cross = icon("Cross", looks.soundCross, T::kSoundOffColor);

    auto& toggle = object.AddComponent<SoundToggle>();
    toggle.SetButton(&button);
    toggle.SetOnLook(&waves);
    toggle.SetOffLook(&cross);
    return toggle;
}

UITitle& BuildTitle(engine::Transform& parent, const Looks& looks, SoundToggle*& soundToggle) {
    ScreenRoot screen = MakeScreen("TitleScreen", parent, T::kTitleSortingOrder);
    engine::Transform& root = screen.object->transform();
    auto& title = screen.object->AddComponent<UITitle>();
    title.SetCanvasGroupAlphaChanger(screen.alpha);

    // A tap anywhere starts the level.
    auto& tapArea = Stretched("TapArea", root);
    // Created before the other children, so it lies beneath them. The logo, stage label and pill
    // catch no touches, so a tap on them still reaches this area.
    auto& veil = AddImage(tapArea, T::kTitleVeilColor);
    veil.SetRaycastTarget(true);
    auto& button = tapArea.AddComponent<engine::Button>();
    // The button's graphic covers the whole screen, and a press tint would flash all of it.
    button.transition = engine::Selectable::Transition::None;
    button.onClick.Add(&title, &UITitle::OnClick);
    title.SetButton(&button);

    // The canvas can grow taller than the reference layout, so pieces are tied to the top or the
    // bottom edge and keep their distance from it. The extra height opens up between them.
    const Vector2 top{0.5f, 1.0f}, bottom{0.5f, 0.0f}, centre{0.5f, 0.5f};
    AddText(Rect("Logo", root, top, centre, T::kLogoPosition, T::kLogoSize), T::kLogoText, T::kLogoFontSize,
            T::kLogoColor);
    auto& stageObject = Rect("Stage", root, top, centre, T::kTitleStagePosition, T::kTitleStageSize);
    auto& stageLabel = stageObject.AddComponent<StageNumberLabel>();
    // The text starts empty; the label component gets it together with the format and is what
    // fills it.
    stageLabel.SetText(&AddText(stageObject, "", T::kTitleStageFontSize, T::kTextColor));
    stageLabel.SetFormat(T::kStageFormat);

    // What the title wants: a tap. The words breathe so the eye finds them.
    auto& start = Rect("TapToStart", root, bottom, centre, T::kTapPosition, T::kHintPillSize);
    AddImage(start, T::kPillColor, looks.rounded);
    AddText(Stretched("Words", start.transform()), T::kTapText, T::kHintFontSize, T::kTextColor);
    auto& breathe = start.AddComponent<Motion>();
    breathe.SetAffected(Motion::Affected::Scale);
    // One step goes to the breathing scale and one back to 1, each with its own easing, so a full
    // breath lasts twice the configured seconds: 0.8 gives 1.6.
    breathe.SetValueDataList(
        {Motion::ValueData(Uniform(T::kTapBreatheScale), Ease(T::kTapBreatheSeconds), true),
         Motion::ValueData(Uniform(1), Ease(T::kTapBreatheSeconds))});
    breathe.SetIsLoop(true);
    breathe.SetActiveOnAwake(true);

    // Above the tap area, so a tap on the switch is the switch's alone; clear of notches.
    auto& safe = Stretched("SafeArea", root);
    safe.AddComponent<PaddingSafeArea>();
    // Returned through the reference argument, since the function's result is the title itself.
    soundToggle = &BuildSoundToggle(safe.transform(), looks);
    return title;
}

UIGame& BuildHud(engine::Transform& parent, const Looks& looks, HudMeter*& meter, HoldHint*& holdHint) {
    ScreenRoot screen = MakeScreen("GameScreen", parent, T::kHudSortingOrder);
    auto& game = screen.object->AddComponent<UIGame>();
    game.SetCanvasGroupAlphaChanger(screen.alpha);
    // Clear of notches and rounded corners.
    auto& safe = Stretched("SafeArea", screen.object->transform());
    safe.AddComponent<PaddingSafeArea>();
    // From here on root means the padded child and not the screen object, so what is placed under
    // it keeps clear of the notches. The behaviours are added to the screen object instead.
    engine::Transform& root = safe.transform();

    const float m = T::kHudMargin;
    // Top centre: the debug menu's button holds the top-left corner.
    auto& stageObject = Rect("Stage", root, {0.5f, 1}, {0.5f, 1}, {0, -m}, T::kHudStageSize);
    auto& stageLabel = stageObject.AddComponent<StageNumberLabel>();
    stageLabel.SetText(&AddText(stageObject, "", T::kHudStageFontSize, T::kTextColor));
    stageLabel.SetFormat(T::kStageFormat);

    auto& moneyPill = Rect("Money", root, {1, 1}, {1, 1}, {-m, -m}, T::kMoneyPillSize);
    AddImage(moneyPill, T::kPillColor, looks.rounded);
    // Distance from the pill's left edge to the coin's centre: an icon of 60 with a padding of 20
    // gives 50.
    const float iconX = T::kMoneyIconSize * 0.5f + T::kMoneyPillPadding;
    auto& coin = Rect("Coin", moneyPill.transform(), {0, 0.5f}, {0.5f, 0.5f}, {iconX, 0},
                      {T::kMoneyIconSize, T::kMoneyIconSize});
    AddImage(coin, T::kMoneyIconColor, looks.dot);
    auto& amountObject = Stretched("Amount", moneyPill.transform());
    // Twice iconX is the coin plus a padding on both sides, so in the same example the text starts
    // at 20 + 60 + 20 = 100. A new icon size moves the text along with it.
    engine::RectTransform::Of(amountObject).Stretch({iconX * 2.0f, 0}, {T::kMoneyPillPadding, 0});
    // Aligned right, so the last digit keeps its place and longer amounts grow leftwards towards
    // the coin.
    auto& amount =
        AddText(amountObject, "0", T::kMoneyFontSize, T::kTextColor, engine::TextAnchor::MiddleRight);

    // Start dot, bar, goal mark.
    auto& bar = Rect("Progress", root, {0.5f, 1}, {0.5f, 0.5f}, {0, T::kProgressY}, T::kProgressSize);
    AddImage(bar, T::kProgressBackColor, looks.rounded);
    auto& fillObject = Stretched("Fill", bar.transform());
    engine::RectTransform::Of(fillObject)
        .Stretch({T::kProgressInset, T::kProgressInset}, {T::kProgressInset, T::kProgressInset});
    auto& fill = AddImage(fillObject, T::kProgressFillColor);
    // Fills from origin 0, the left end, where the start mark sits. It begins empty, and the meter
    // below is given this image to move it.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(0);
    const Vector2 mark{T::kProgressEndMarkSize, T::kProgressEndMarkSize};
    // The marks are anchored on the bar's ends with their pivots in the middle, so half of each
    // sticks out past the bar. Being added after the fill, they are drawn over it.
    AddImage(Rect("StartMark", bar.transform(), {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, mark),
             T::kProgressStartColor, looks.dot);
    AddImage(Rect("GoalMark", bar.transform(), {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, mark), T::kProgressGoalColor,
             looks.dot);

    // How to drive, once the level waits for the finger: a finger dot sliding to and fro along
    // a track, over the words.
    auto& hint = Rect("HoldHint", root, {0.5f, 0.0f}, {0.5f, 0.5f}, T::kHintPosition, T::kHintSize);
    AddImage(Centred("Track", hint.transform(), {0, T::kHintTrackY}, T::kHintTrackSize), T::kHintTrackColor,
             looks.rounded);
    auto& dot =
        Centred("FingerDot", hint.transform(), {0, T::kHintTrackY}, {T::kHintDotSize, T::kHintDotSize});
    AddImage(dot, T::kHintDotColor, looks.dot);
    auto& slide = dot.AddComponent<Motion>();
    slide.SetAffected(Motion::Affected::Pos);
    // The steps hold whole positions and not offsets, so both repeat the track's height; leaving
    // it out would pull the dot off the track. A travel of 100 means strokes between x -100 and
    // 100.
    slide.SetValueDataList({
        Motion::ValueData({-T::kHintDotTravel, T::kHintTrackY, 0}, Ease(T::kHintDotStrokeSeconds), true),
        Motion::ValueData({T::kHintDotTravel, T::kHintTrackY, 0}, Ease(T::kHintDotStrokeSeconds)),
    });
    slide.SetIsLoop(true);
    slide.SetActiveOnAwake(true);
    auto& pill = Centred("Pill", hint.transform(), {0, T::kHintPillY}, T::kHintPillSize);
    AddImage(pill, T::kPillColor, looks.rounded);
    AddText(Stretched("Words", pill.transform()), T::kHintText, T::kHintFontSize, T::kTextColor);
    // Also handed out through the reference argument, because BuildScreens passes it on to the win
    // screen.
    holdHint = &screen.object->AddComponent<HoldHint>();
    // Given the parent of the track, dot and pill, so the whole hint can be switched as one
    // object.
    holdHint->SetHint(&hint);

    meter = &screen.object->AddComponent<HudMeter>();
    meter->SetBar(&fill);
    meter->SetMoneyText(&amount);
    meter->SetMoneyIcon(&coin.transform(), T::kMoneyPunchScale, T::kMoneyPunchSeconds);
    return game;
}

engine::ParticleSystem& AddConfetti(SceneObject& object, float inwardYaw) {
    auto& system = object.AddComponent<engine::ParticleSystem>();
    auto& main = system.main();
    // The system does not loop, so the second burst has to be timed within this one second or it
    // would not be fired.
    main.duration = 1.0f;
    main.loop = false;
    // Stays silent until played. BuildConfetti puts both systems into one ParticlePlayer, which
    // the win screen receives.
    main.playOnAwake = false;
    main.startLifetime = {T::kConfettiLifeMin, T::kConfettiLifeMax};
    main.startSpeed = {T::kConfettiSpeedMin, T::kConfettiSpeedMax};
    main.startSize = {T::kConfettiSizeMin, T::kConfettiSizeMax};
    main.startRotation = {0.0f, 360.0f};
    main.startColor = engine::MinMaxGradient(engine::Gradient({{{1.0f, 0.3f, 0.36f}, 0.0f},
                                                               {{1.0f, 0.84f, 0.2f}, 0.25f},
                                                               {{0.3f, 0.9f, 0.5f}, 0.5f},
                                                               {{0.26f, 0.7f, 1.0f}, 0.75f},
                                                               {{0.82f, 0.46f, 1.0f}, 1.0f}},
                                                              {{1.0f, 0.0f}, {1.0f, 1.0f}}));
    main.gravityModifier = T::kConfettiGravity;
    // Emitted where the canvas puts the cannon, then free in the world with real gravity.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Room for both bursts at once: with 60 and 40 the limit is 100, so pieces of the first that
    // are still flying cannot crowd out the second.
    main.maxParticles = T::kConfettiBurst + T::kConfettiSecondBurst;
    auto& emission = system.emission();
    // No steady stream; every piece comes from the two bursts below.
    emission.rateOverTime = 0.0f;
    emission.bursts = {engine::ParticleBurst(0.0f, T::kConfettiBurst),
                       engine::ParticleBurst(T::kConfettiSecondBurstTime, T::kConfettiSecondBurst)};
    auto& shape = system.shape();
    shape.shapeType = engine::ParticleSystemShapeType::Cone;
    shape.angle = T::kConfettiConeAngle;
    shape.radius = T::kConfettiMouthRadius; // the canvas scales it
    // The cone opens along +z, the negative x angle raises it and the yaw turns it sideways. A
    // tilt of 60 with a yaw of 90 aims at about (0.5, 0.87, 0), right and up, and a yaw of -90
    // mirrors that to the left.
    shape.rotation = {-T::kConfettiUpTilt, inwardYaw, 0.0f};
    auto& fade = system.colorOverLifetime();
    fade.enabled = true;
    // Fully opaque for the first three quarters of a piece's life, then fading to nothing, so a
    // piece living 2 s fades during its last 0.5 s instead of vanishing abruptly.
    fade.color = engine::Gradient({{engine::Color::white, 0.0f}, {engine::Color::white, 1.0f}},
                                  {{1.0f, 0.0f}, {1.0f, 0.75f}, {0.0f, 1.0f}});
    auto material = engine::Material::Create("Particles/Standard Unlit", "Confetti");
    material->SetMainTexture(engine::Texture::white());
    system.SetSharedMaterial(material);
    return system;
}

ParticlePlayer& BuildConfetti(engine::Transform& parent) {
    auto& object = SceneObject::Create("WinConfetti", &parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    // Particles are drawn in the world by a camera, so their canvas is a plane in front of one. No
    // camera is set here; the canvas goes to the MainCameraCanvasBinder below.
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.SetPlaneDistance(T::kConfettiPlaneDistance);
    object.AddComponent<engine::CanvasScaler>().referenceResolution = {T::kReferenceWidth,
                                                                       T::kReferenceHeight};
    object.AddComponent<MainCameraCanvasBinder>().SetCanvas(&canvas);
    auto& player = object.AddComponent<ParticlePlayer>();
    const float inset = T::kConfettiCornerInset;
    // Cone yaw leans each cannon towards the middle of the screen.
    auto& left = Rect("CannonLeft", object.transform(), {0, 0}, {0.5f, 0.5f}, {inset, inset}, {10, 10});
    auto& right = Rect("CannonRight", object.transform(), {1, 0}, {0.5f, 0.5f}, {-inset, inset}, {10, 10});
    // The yaw has to match the corner: the left cannon turns to the right and the right one to the
    // left. Swapping the two would fire the confetti off the screen.
    player._particleList.push_back(&AddConfetti(left, 90.0f));
    player._particleList.push_back(&AddConfetti(right, -90.0f));
    return player;
}

UIWin& BuildWin(engine::Transform& parent, const Looks& looks, HoldHint* holdHint) {
    ScreenRoot screen = MakeScreen("WinScreen", parent, T::kResultSortingOrder);
    engine::Transform& root = screen.object->transform();
    auto& win = screen.object->AddComponent<UIWin>();
    win.SetCanvasGroupAlphaChanger(screen.alpha);

    // Catches touches so that they do not reach anything beneath the result. The button is added
    // later and lies above it.
    AddImage(Stretched("Veil", root), T::kWinVeilColor).SetRaycastTarget(true);
    auto& band =
        Rect("Band", root, {0.5f, 0.5f}, {0.5f, 0.5f}, T::kResultTitlePosition, {0, T::kWinBandHeight});
    // Rect pins both anchors to the centre; pulling them apart to x 0 and 1 makes the band as wide
    // as the screen. Its size x of 0 now means nothing is added to that width, while the height
    // stays fixed.
    engine::RectTransform::Of(band).SetAnchorMin({0, 0.5f});
    engine::RectTransform::Of(band).SetAnchorMax({1, 0.5f});
    AddImage(band, T::kWinBandColor);

    // The scale starts at 0, eases to the pop scale and then settles at 1: a pop of 0.3 s and a
    // settle of 0.2 s take 0.5 s together. The colours flash and settle on timings of their own,
    // so changing one animation does not shift the other.
    UIResultTitle& title = MakeResultTitle(
        "Title", root, T::kWinTitleText,
        {Motion::ValueData(Uniform(0), Instant()),
         Motion::ValueData(Uniform(T::kWinPopScale), Ease(T::kWinPopSeconds)),
         Motion::ValueData(Uniform(1), Ease(T::kWinSettleScaleSeconds))},
        Sequence(T::kTitleStartColor, {ColorInfo(T::kWinFlashColor, T::kWinFlashSeconds, 0.0f),
                                       ColorInfo(T::kWinTitleColor, T::kWinSettleSeconds, 0.0f)}));
    win.SetUiTitle(&title);

    auto& button = MakeButton("NextButton", root, {0.5f, 0}, T::kResultButtonPosition, T::kResultButtonSize,
                              T::kWinButtonText, T::kResultButtonFontSize, T::kWinButtonColor, looks);
    button.onClick.Add(&win, &UIWin::OnClick);
    // A second listener on the same click. The lose screen's button has no such call, so a retry
    // is not remembered as a clear, and without a hint the button still works.
    if (holdHint) button.onClick.Add(holdHint, &HoldHint::RememberClear);
    win.SetButton(&button);

    // Built beside the win screen and not under it, because the confetti has a canvas of its own
    // with a different render mode. The screen's canvas group therefore does not fade it.
    win.SetParticlePlayerList({&BuildConfetti(parent)});
    return win;
}

UILose& BuildLose(engine::Transform& parent, const Looks& looks) {
    ScreenRoot screen = MakeScreen("LoseScreen", parent, T::kResultSortingOrder);
    engine::Transform& root = screen.object->transform();
    auto& lose = screen.object->AddComponent<UILose>();
    lose.SetCanvasGroupAlphaChanger(screen.alpha);

    auto& bgObject = Stretched("Bg", root);
    // The image and the colour sequence below start from the same colour, so the fade begins
    // without a jump. This one image is both the backdrop and the catcher of stray touches.
    auto& bg = AddImage(bgObject, T::kLoseBgStartColor);
    bg.SetRaycastTarget(true);
    auto& bgChanger = bgObject.AddComponent<UIMaskableGraphicColorChanger>();
    bgChanger.SetGraphic(&bg);
    bgChanger.SetColorInfoList(
        Sequence(T::kLoseBgStartColor, {ColorInfo(T::kLoseBgColor, T::kLoseBgSeconds, 0.0f)}));
    lose.SetBg(&bgChanger);

    // The scale starts at the drop value at once, eases to the undershoot value and ends at 1.
    // With 3 and 0.9, for example, the word shrinks from 3 to 0.9 and then swells back to its
    // normal size.
    UIResultTitle& title = MakeResultTitle(
        "Title", root, T::kLoseTitleText,
        {Motion::ValueData(Uniform(T::kLoseDropScale), Instant()),
         Motion::ValueData(Uniform(T::kLoseUndershootScale), Ease(T::kLoseDropSeconds)),
         Motion::ValueData(Uniform(1), Ease(T::kLoseSettleSeconds))},
        Sequence(T::kTitleStartColor,
                 {ColorInfo(T::kLoseTitleColor, T::kLoseTitleFadeSeconds, T::kLoseTitleHoldSeconds)}));
    lose.SetUiTitle(&title);

    auto& button = MakeButton("RetryButton", root, {0.5f, 0}, T::kResultButtonPosition, T::kResultButtonSize,
                              T::kLoseButtonText, T::kResultButtonFontSize, T::kLoseButtonColor, looks);
    button.onClick.Add(&lose, &UILose::OnClick);
    lose.SetButton(&button);
    return lose;
}

// The wallet's own pieces, laid out in their own file.
void BuildWalletParts(Screens& screens, const Looks& looks) {
    const ShopSprites sprites{looks.rounded, looks.dot};
    // The parents are reached through the struct, so the title, game and result pointers and both
    // result panels must be set before this runs. Being children of those screens, the parts also
    // fade with their canvas groups.
    screens.shop = &BuildShop(screens.title->transform(), sprites);
    screens.hudWallet = &BuildHudWallet(screens.game->transform(), sprites);
    // The flag tells the two rewards apart: true under the win screen, false under the lose
    // screen.
    BuildResultReward(screens.result->UiWin()->transform(), true, sprites);
    BuildResultReward(screens.result->UiLose()->transform(), false, sprites);
}

} // namespace

Screens BuildScreens(engine::Transform* canvasParent) {
    // Built asleep and woken at the end, as a scene loads: every behaviour wakes with its
    // fields already wired.
    auto& root = SceneObject::Create("Screens", canvasParent);
    root.SetActive(false);
    const Looks looks;
    Screens screens;
    // First, so the buttons find it when they wake.
    screens.buttonManager =
        &SceneObject::Create("ButtonManager", &root.transform()).AddComponent<ButtonManager>();
    screens.game = &BuildHud(root.transform(), looks, screens.hud, screens.holdHint);
    screens.title = &BuildTitle(root.transform(), looks, screens.soundToggle);

    auto& resultObject = SceneObject::Create("ResultScreen", &root.transform());
    // This object has no canvas of its own; it groups the win and lose screens, which each bring
    // one, and the confetti.
    screens.result = &resultObject.AddComponent<UIResult>();
    screens.result->SetUiWin(&BuildWin(resultObject.transform(), looks, screens.holdHint));
    screens.result->SetUiLose(&BuildLose(resultObject.transform(), looks));
    BuildWalletParts(screens, looks);
    // Awake code runs from this call on, so a field wired after it would come too late for a
    // behaviour that reads it on waking.
    root.SetActive(true);
    return screens;
}

} // namespace convoy::content
