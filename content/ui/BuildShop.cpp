/*
 * Builds the coin and upgrade interface in code, as three separate trees: the shop on the title
 * screen, the wallet in the HUD and the reward block on a result panel. Small helpers create and
 * place an object, then hang an image or text on it, and the larger builders stack these into
 * pills and cards. Each public builder puts a behaviour component on its tree, hands it pointers
 * to the labels it works with, and returns that component to the caller. Sizes, colours and
 * wording come from ShopTuning, while sprites are passed in.
 */
#include <string>
#include <vector>

#include "content/ui/Shop.h"
#include "content/ui/ShopLayout.h"
#include "content/ui/ShopTuning.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonController.h"
#include "game/ui/PaddingSafeArea.h"
#include "game/ui/UIShopCard.h"

namespace convoy::content {

namespace {

using T = ShopTuning;
using engine::Color32;
using engine::SceneObject;
using engine::Vector2;

// Both anchors sit on the same point, so the size delta is the real size and the position is the
// offset from that point to the pivot. With anchor and pivot both {1, 1}, the object's top right
// corner is placed relative to the parent's top right corner, and negative offsets move it
// inwards.
SceneObject& Rect(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 pivot,
                  Vector2 position, Vector2 size) {
    auto& object = SceneObject::Create(name, &parent);
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

SceneObject& Centred(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size) {
    return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Follows the parent's size instead of having its own; the insets hold the edges back from the
// parent's.
SceneObject& Stretched(const std::string& name, engine::Transform& parent, Vector2 insetMin = {},
                       Vector2 insetMax = {}) {
    auto& object = SceneObject::Create(name, &parent);
    engine::RectTransform::Of(object).Stretch(insetMin, insetMax);
    return object;
}

// Raycasts are off by default so that decoration never swallows a tap; a caller that needs taps
// turns them on again, as BuildCard does for its face. Without a sprite the image stays a plain
// coloured rectangle.
engine::Image& AddImage(SceneObject& object, Color32 color, const std::shared_ptr<engine::Sprite>& sprite) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    if (sprite) {
        image.SetSprite(sprite);
        // Slicing keeps a sprite's borders at their own size, so rounded corners don't stretch
        // with the rectangle.
        if (image.sprite()->sliced()) image.type = engine::Image::Type::Sliced;
    }
    return image;
}

// Overflow in both directions means long text runs past its rectangle rather than wrapping or
// being cut, so the rectangle only fixes where the text is aligned.
engine::Text& AddText(SceneObject& object, const std::string& text, int fontSize, Color32 color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.fontStyle = engine::Text::FontStyle::Bold;
    label.horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    label.verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    label.SetRaycastTarget(false);
    return label;
}

// A pill with a coin at its left and a figure filling the rest.
engine::Text& CoinPill(SceneObject& pill, float coinSize, int fontSize, Color32 back,
                       const ShopSprites& sprites,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    AddImage(pill, back, sprites.rounded);
    // Centre of the coin, measured from the pill's left edge. With a coin of 40 and padding of 10
    // it is 30, so the coin covers 10 to 50.
    const float coinX = coinSize * 0.5f + T::kPillPadding;
    AddImage(Rect("Coin", pill.transform(), {0, 0.5f}, {0.5f, 0.5f}, {coinX, 0}, {coinSize, coinSize}),
             T::kCoinColor, sprites.dot);
    // The left inset is the coin's right edge: in the same example 30 * 2 - 10 = 50. The figure
    // therefore starts where the coin ends and stops one padding short of the pill's right side.
    auto& figure =
        Stretched("Figure", pill.transform(), {coinX * 2.0f - T::kPillPadding, 0}, {T::kPillPadding, 0});
    return AddText(figure, "0", fontSize, T::kTextColor, alignment);
}

// The face dips while pressed; one press at a time across the screens, through the button manager.
void AddPressDip(SceneObject& object) {
    auto& controller = object.AddComponent<ButtonController>();
    // Held as a Ref and checked on each call, so a callback that runs after the object is gone
    // does nothing.
    engine::Ref<engine::Transform> face = &object.transform();
    // Captures by value, because the returned callbacks run long after this function has ended.
    // The scale is absolute, so an object resting at a scale other than 1 would lose it on the
    // first press.
    auto scaleTo = [face](float scale) {
        return [face, scale] {
            if (engine::Transform* t = face.Get()) t->SetLocalScale({scale, scale, 1});
        };
    };
    controller.OnPointerDownAction = scaleTo(T::kPressedScale);
    // A finger that slides off gives no click, so leaving must restore the scale too or the face
    // would stay dipped.
    controller.OnPointerExitAction = scaleTo(1.0f);
    controller.OnPointerClickAction = scaleTo(1.0f);
}

// What differs from one card to the next. The strings are borrowed, so they must stay valid while
// BuildCard reads them.
struct CardPlan {
    UpgradeType type;
    const char* name;
    Color32 face;
    const char* effect;
    const char* value;
};

// Every card starts at the holder's centre, on top of the others; BuildShop passes their
// rectangles to ShopLayout.
UIShopCard& BuildCard(engine::Transform& holder, const CardPlan& plan, const ShopSprites& sprites) {
    auto& object = Centred(std::string("Card_") + plan.name, holder, {0, 0}, T::kCardSize);
    auto& face = AddImage(object, plan.face, sprites.rounded);
    // The card catches its taps; the title's tap area below never sees them.
    face.SetRaycastTarget(true);
    auto& button = object.AddComponent<engine::Button>();
    // The button's own tinting is off, since the card is given the face and its colours to manage;
    // press feedback comes from AddPressDip.
    button.transition = engine::Selectable::Transition::None;
    button.SetTargetGraphic(&face);
    AddPressDip(object);

    const float w = T::kCardSize.x;
    auto line = [&](const char* name, float y, float height, int fontSize) -> engine::Text& {
        return AddText(Centred(name, object.transform(), {0, y}, {w, height}), "", fontSize, T::kTextColor);
    };
    engine::Text& level = line("Level", T::kLevelY, 56, T::kLevelFontSize);
    engine::Text& effect = line("Effect", T::kEffectY, 56, T::kEffectFontSize);
    engine::Text& value = line("Value", T::kValueY, 100, T::kValueFontSize);
    auto& pricePill = Centred("Price", object.transform(), {0, T::kPriceY}, T::kPriceSize);
    engine::Text& price =
        CoinPill(pricePill, T::kPriceCoinSize, T::kPriceFontSize, T::kPriceBackColor, sprites);

    auto& card = object.AddComponent<UIShopCard>();
    card.SetUpgrade(plan.type);
    card.SetButton(&button);
    card.SetFace(&face);
    card.SetTexts(&level, &effect, &value, &price);
    // Filled by position, so the order here must match the fields of the look.
    card.SetLook({plan.face, T::kGreyColor, T::kTextColor, T::kGreyTextColor, T::kRefusedTextColor});
    UIShopCard::Words words;
    words.level = T::kLevelFormat;
    words.effect = plan.effect;
    words.value = plan.value;
    words.price = T::kPriceFormat;
    words.topLevel = T::kTopLevelText;
    card.SetWords(std::move(words));
    card.SetShake(T::kShakeDistance, T::kShakeSeconds);
    button.onClick.Add(&card, &UIShopCard::OnClick);
    return card;
}

} // namespace

UIShop& BuildShop(engine::Transform& titleRoot, const ShopSprites& sprites) {
    auto& shopObject = SceneObject::Create("Shop", &titleRoot);
    engine::RectTransform::Of(shopObject).Stretch();
    auto& shop = shopObject.AddComponent<UIShop>();
    // Everything but the behaviour, so a closed shop hides it all and still notices opening.
    auto& content = Stretched("Content", shopObject.transform());
    shop.SetContent(&content);

    auto& wallet = Rect("Wallet", content.transform(), {0.5f, 1}, {0.5f, 0.5f}, T::kTitleWalletPosition,
                        T::kTitleWalletSize);
    auto& walletLabel = wallet.AddComponent<UIWalletLabel>();
    walletLabel.SetText(&CoinPill(wallet, T::kCoinSize, T::kTitleWalletFontSize, T::kPillColor, sprites));

    // Clear of notches and rounded corners.
    auto& safe = Stretched("SafeArea", content.transform());
    safe.AddComponent<PaddingSafeArea>();
    auto& holder = SceneObject::Create("Cards", &safe.transform());
    // This order carries through to both lists below, so the same index means the same card in
    // each.
    const CardPlan plans[] = {
        {UpgradeType::StartTanks, "StartTanks", T::kTanksColor, T::kTanksEffect, T::kTanksValue},
        {UpgradeType::FireRate, "FireRate", T::kFireRateColor, T::kFireRateEffect, T::kFireRateValue},
        {UpgradeType::FireRange, "FireRange", T::kRangeColor, T::kRangeEffect, T::kRangeValue},
    };
    std::vector<engine::Ref<UIShopCard>> cards;
    std::vector<engine::Ref<engine::RectTransform>> rects;
    for (const CardPlan& plan : plans) {
        UIShopCard& card = BuildCard(holder.transform(), plan, sprites);
        cards.emplace_back(&card);
        rects.emplace_back(&engine::RectTransform::Of(card.sceneObject()));
    }
    shop.SetCards(std::move(cards));

    auto& layout = holder.AddComponent<ShopLayout>();
    layout.SetArea(&engine::RectTransform::Of(safe));
    layout.SetHolder(&engine::RectTransform::Of(holder));
    layout.SetCards(std::move(rects));
    return shop;
}

// The text is right-aligned, so a growing figure keeps its right edge and extends left towards the
// coin.
UIWalletLabel& BuildHudWallet(engine::Transform& hudRoot, const ShopSprites& sprites) {
    auto& safe = Stretched("WalletSafeArea", hudRoot);
    safe.AddComponent<PaddingSafeArea>();
    auto& pill = Rect("Wallet", safe.transform(), {1, 1}, {1, 1}, T::kHudWalletPosition, T::kHudWalletSize);
    auto& label = pill.AddComponent<UIWalletLabel>();
    label.SetText(&CoinPill(pill, T::kHudCoinSize, T::kHudWalletFontSize, T::kPillColor, sprites,
                            engine::TextAnchor::MiddleRight));
    label.SetPrefix(T::kHudWalletPrefix);
    return label;
}

// A clear gets a bonus line; otherwise a fixed "kept" text is shown instead. The backing card
// changes position and size to suit.
UIResultReward& BuildResultReward(engine::Transform& panelRoot, bool forClear, const ShopSprites& sprites) {
    auto& object = Stretched(forClear ? "WinReward" : "LoseReward", panelRoot);
    auto& reward = object.AddComponent<UIResultReward>();
    engine::Transform& root = object.transform();
    // A dark card behind the figures keeps them readable over the bright bonus run.
    AddImage(Centred("Back", root, forClear ? T::kRewardBackPosition : T::kKeptBackPosition,
                     forClear ? T::kRewardBackSize : T::kKeptBackSize),
             T::kRewardBackColor, sprites.rounded);

    if (!forClear)
        AddText(Centred("Kept", root, T::kKeptPosition, T::kKeptSize), T::kKeptText, T::kKeptFontSize,
                T::kTextColor);
    auto& earnedObject = Centred("Earned", root, T::kEarnedPosition, T::kEarnedSize);
    engine::Text& earned = AddText(earnedObject, "", T::kEarnedFontSize, T::kEarnedColor);
    // Stays null when the level wasn't cleared and is passed on that way, so the bonus label can't
    // be assumed to exist.
    engine::Text* bonus = nullptr;
    if (forClear)
        bonus = &AddText(Centred("Bonus", root, T::kBonusPosition, T::kBonusSize), "", T::kBonusFontSize,
                         T::kTextColor);
    auto& walletPill = Centred("Wallet", root, T::kRewardWalletPosition, T::kRewardWalletSize);
    engine::Text& wallet =
        CoinPill(walletPill, T::kCoinSize, T::kRewardWalletFontSize, T::kPillColor, sprites);

    reward.SetTexts(&earned, bonus, &wallet);
    reward.SetFormats(T::kEarnedFormat, T::kBonusFormat, T::kRewardWalletFormat);
    reward.SetForClear(forClear);
    reward.SetCountSeconds(T::kRewardCountSeconds);
    return reward;
}

} // namespace convoy::content
