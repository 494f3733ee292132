#pragma once
// A rectangle of a texture drawn as a quad: the rect is in texture pixels, the pivot is a
// fraction of the rect, pixelsPerUnit sets the world size, and the border (left, bottom,
// right, top, in pixels) marks the parts a sliced draw keeps unstretched.
#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/input/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    // A non-positive pixelsPerUnit becomes 100.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
           Vector4 border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    const std::shared_ptr<Texture>& texture() const { return m_Texture; }
    const Rect& rect() const { return m_Rect; }
    Vector2 pivot() const { return m_Pivot; }
    Vector2 pivotPixels() const { return {m_Pivot.x * m_Rect.width, m_Pivot.y * m_Rect.height}; }
    float pixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector4 border() const { return m_Border; }
    bool sliced() const { return m_Border.SqrMagnitude() > 0; }
    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Size in world units at scale 1.
    Vector2 size() const { return {m_Rect.width / m_PixelsPerUnit, m_Rect.height / m_PixelsPerUnit}; }
    // The rect in uv space: (u0, v0, u1, v1).
    Vector4 uvRect() const;

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit;
    Vector4 m_Border;
    std::string m_Name;
};

} // namespace engine
