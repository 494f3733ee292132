/*
 * Finds the image data for a reaction type by a linear search, then swaps the sprite and starts
 * the colour change.
 */
#include "game/ui/UIReaction.h"

namespace convoy {

bool UIReaction::TryGetData(ReactionType reactionType, const ImageData*& data) const {
    data = nullptr;
    for (const ImageData& entry : m_ImageDataList)
        if (entry.ReactionType() == reactionType) {
            // Points into m_ImageDataList, so the result must not be kept past a SetImageDataList
            // call.
            data = &entry;
            return true;
        }
    return false;
}

void UIReaction::StartReaction(ReactionType reactionType) {
    const ImageData* data = nullptr;
    if (!TryGetData(reactionType, data)) return;
    if (engine::Image* image = m_Image.Get()) image->SetSprite(data->Sprite());
    if (UIMaskableGraphicColorChanger* changer = m_ColorChanger.Get()) changer->ChangeStart();
}

} // namespace convoy
