#pragma once
// A reaction image (a greeting, an "oops") that swaps in the sprite of a reaction type and
// plays its colour animation. Scene content may use it; the game itself drives none.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "game/ui/UIMaskableGraphicColorChanger.h"

namespace convoy {

class UIReaction : public engine::Behaviour {
public:
    enum class ReactionType : int { Greet = 0, Opps = 1 };

    class ImageData {
    public:
        ImageData() = default;
        ImageData(UIReaction::ReactionType reactionType, std::shared_ptr<engine::Sprite> sprite)
            : m_ReactionType(reactionType), m_Sprite(std::move(sprite)) {}

        UIReaction::ReactionType ReactionType() const { return m_ReactionType; }
        const std::shared_ptr<engine::Sprite>& Sprite() const { return m_Sprite; }

    private:
        UIReaction::ReactionType m_ReactionType = UIReaction::ReactionType::Greet;
        std::shared_ptr<engine::Sprite> m_Sprite;
    };

    // The first entry of that type; `data` is null when there is none.
    bool TryGetData(ReactionType reactionType, const ImageData*& data) const;
    // Shows the type's sprite and starts the colour animation; nothing for an unknown type.
    void StartReaction(ReactionType reactionType);

    // Editor-set.
    void SetImage(engine::Image* image) { m_Image = image; }
    void SetColorChanger(UIMaskableGraphicColorChanger* changer) { m_ColorChanger = changer; }
    void SetImageDataList(std::vector<ImageData> list) { m_ImageDataList = std::move(list); }

private:
    engine::Ref<engine::Image> m_Image;
    engine::Ref<UIMaskableGraphicColorChanger> m_ColorChanger;
    std::vector<ImageData> m_ImageDataList;
};

} // namespace convoy
