/*
 * Builds the templates for the gates across the road: two that show an operator and a number, and
 * two that show a picture. Each public maker first creates the shared meshes and materials, then
 * returns a template whose lambda assembles one gate under the given root. Inside it, BuildGate
 * lays down the common frame and adds the panel component, and the number or picture builder then
 * appends marks, labels and look data to that panel. That order matters, because BuildGate assigns
 * the panel's active list outright and the later steps only push onto it.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "content/stage/StageObjectLayers.h"
#include "content/stage/StageObjectLook.h"
#include "content/stage/StageObjectTemplates.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace convoy::content {

namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Vector3;
using Op = NumberPanel::OperatorType;

// Everything a designer tunes about the gates. The width of a gate comes from its stage row.
struct PanelTuning {
    // The see-through body between the posts and the beam across its top.
    static constexpr float kBodyBottom = 0.1f;
    static constexpr float kBodyHeight = 2.0f;
    static constexpr float kBodyDepth = 0.06f;
    static constexpr float kBeamHeight = 0.22f;
    // Depth of the strip on the road, far deeper than the 0.06 body so it shows from above.
    static constexpr float kThresholdDepth = 0.8f;
    static constexpr float kPostRadius = 0.12f;
    static constexpr float kPostHeight = 2.45f;
    static constexpr Color32 kPostColor{236, 238, 244};

    // Only a tank whose centre is well inside the posts reaches the contact area, so a tank
    // brushing the edge does not use a gate up for nothing. The area floats above the road.
    static constexpr float kHitWidthFraction = 0.8f;
    static constexpr float kHitBottom = 0.35f;
    static constexpr float kHitHeight = 1.8f;
    static constexpr float kHitDepth = 0.5f;

    // Labels, readable from the camera behind and above the squad.
    static constexpr float kNumberSize = 1.15f;
    static constexpr float kNumberY = 1.0f;
    static constexpr float kCaptionSize = 0.42f;
    static constexpr float kCaptionY = 1.8f;
    // Negative z is the side facing the squad. The body's front face is at -0.03, so the labels
    // and the icon float 0.07 in front of it instead of sinking into the see-through surface.
    static constexpr float kLabelZ = -0.1f;
    static constexpr float kIconY = 0.95f;
    static constexpr float kIconWorldSize = 1.5f;
    static constexpr float kMarkY = 2.75f;

    // From the shown number to the effect: "+ 10" on a fire-rate gate takes 0.1 s off the
    // interval between volleys; "+ 5" on a range gate adds 5 units of range.
    static constexpr float kFireRateDivision = 100.0f;
    static constexpr float kDistanceDivision = 1.0f;
    static constexpr int kDecimals = 0;
};

// How each operator looks. Plus is the only operator the squad gains from, so it alone is blue;
// the others are warnings. The alpha is how see-through the gate is.
struct OperatorLook {
    Op op;
    const char* symbol;
    Color color;
    // Picks the up arrow or the down arrow for the operator's mark. Multiply is the exception:
    // NumberGateTemplate gives it no arrow at all.
    bool good;
};
// Each row becomes one entry in every number gate's operator list, in this order. The multiply and
// divide signs are spelled out as UTF-8 bytes, so they do not depend on how the source file is
// encoded.
constexpr OperatorLook kOperatorLooks[] = {
    {Op::Plus, "+", Color(0.12f, 0.56f, 1.0f, 0.55f), true},
    {Op::Minus, "-", Color(1.0f, 0.16f, 0.14f, 0.55f), false},
    {Op::Multiply, "\xC3\x97", Color(1.0f, 0.62f, 0.08f, 0.55f), false}, // U+00D7
    {Op::Divide, "\xC3\xB7", Color(0.78f, 0.04f, 0.22f, 0.55f), false},  // U+00F7
};
// The template lambdas keep captions as bare pointers, so the text must outlive every template.
// String literals do; a pointer into a temporary string would dangle.
constexpr const char* kFireRateCaption = "FIRE RATE";
constexpr const char* kDistanceCaption = "RANGE";
constexpr const char* kTripleCaption = "TRIPLE SHOT";
constexpr Color kTripleColor(0.16f, 0.86f, 0.36f, 0.55f);
constexpr const char* kTankCaption = "+1 TANK";
constexpr Color kTankColor(0.05f, 0.8f, 0.72f, 0.55f);

// Meshes and materials shared by every gate one template builds; each template makes its own set.
// Body, beam and threshold are modelled one unit wide, so an x scale on them is directly the width
// in world units. The post is separate, with its foot at the origin, so it can be moved sideways
// without being stretched.
struct PanelAssets {
    std::shared_ptr<engine::Mesh> body, beam, threshold, post, upMark, downMark;
    std::shared_ptr<engine::Material> gate, solid;

    PanelAssets() {
        using engine::Matrix4x4;
        using engine::Mesh;
        using T = PanelTuning;
        const Color32 white{255, 255, 255};
        // The box is centred on its own origin, so it is lifted by half its height plus the gap
        // under it: it spans 0.1 to 2.1 above the road.
        body = Mesh::Combine({{Mesh::Box({1, T::kBodyHeight, T::kBodyDepth}),
                               Matrix4x4::Translate({0, T::kBodyBottom + T::kBodyHeight * 0.5f, 0}), white}},
                             "GateBody");
        // Starts exactly where the body ends, at 2.1, and reaches 2.32. A change to the body's
        // bottom or height carries the beam along.
        beam = Mesh::Combine({{Mesh::Box({1, T::kBeamHeight, T::kBeamHeight}),
                               Matrix4x4::Translate({0, T::kBodyBottom + T::kBodyHeight + T::kBeamHeight * 0.5f, 0}),
                               white}},
                             "GateBeam");
        // The slab is 0.02 thick and centred at 0.012, so its underside is 0.002 above the road
        // and does not flicker against the road surface.
        threshold = Mesh::Combine(
            {{Mesh::Box({1, 0.02f, T::kThresholdDepth}), Matrix4x4::Translate({0, 0.012f, 0}), white}}, "GateThreshold");
        post = Mesh::Combine(
            {
                {Mesh::Cylinder(T::kPostRadius, T::kPostHeight, 16), Matrix4x4::Translate({0, T::kPostHeight * 0.5f, 0}),
                 T::kPostColor},
                {Mesh::Sphere(T::kPostRadius * 1.5f, 16, 10), Matrix4x4::Translate({0, T::kPostHeight, 0}), white},
            },
            "GatePost");
        upMark = Arrow(Color32{130, 255, 150}, false, "GateMarkUp");
        downMark = Arrow(Color32{255, 70, 60}, true, "GateMarkDown");
        gate = stage_look::SeeThrough("Gate");
        solid = stage_look::Opaque("GateSolid");
    }

    // A chunky arrow, pointing up (good) or down (bad).
    static std::shared_ptr<engine::Mesh> Arrow(Color32 color, bool down, const char* name) {
        using engine::Matrix4x4;
        using engine::Mesh;
        // The rotation stands on the left of each product below, so a part is first shifted and
        // then turned about the arrow's own origin. A half turn about x therefore moves the head
        // from above the shaft to below it as well as pointing it down; turning the parts in place
        // would leave the head on the wrong end.
        const engine::Quaternion flip = engine::Quaternion::Euler(down ? 180.0f : 0.0f, 0, 0);
        return Mesh::Combine(
            {
                {Mesh::Cone(0.32f, 0.36f, 20), Matrix4x4::Rotate(flip) * Matrix4x4::Translate({0, 0.08f, 0}), color},
                {Mesh::Box({0.2f, 0.3f, 0.2f}), Matrix4x4::Rotate(flip) * Matrix4x4::Translate({0, -0.07f, 0}), color},
            },
            name);
    }
};

// A mark above the beam, hidden until its operator or picture is the current one, and hidden
// with the rest of the gate after the pass.
SceneObject& AddMark(Panel& panel, const PanelAssets& a, bool good) {
    // Parented to the root and not to Center, so widening the gate does not stretch the arrow.
    auto& mark = SceneObject::Create(good ? "UpMark" : "DownMark", &panel.transform());
    mark.transform().SetLocalPosition({0, PanelTuning::kMarkY, 0});
    mark.AddComponent<engine::MeshRenderer>(good ? a.upMark : a.downMark, a.solid);
    mark.SetActive(false);
    panel.m_ActiveSyncSceneObjectList.push_back(&mark);
    return mark;
}

// Builds what all gates have in common and returns the panel with its frame references set. Texts,
// looks and values are left to the caller. The panel stores plain pointers to objects and
// components under the same root, so none of these parts may be destroyed while the panel still
// uses them.
template <class P>
P& BuildGate(SceneObject& root, const PanelAssets& a) {
    using T = PanelTuning;
    StageObjectLayers::Apply();
    auto* rootTransform = &root.transform();

    // Center carries the parts that widen together: body, beam and contact area. The posts stay
    // outside it so they keep their thickness, and the threshold is outside too, which is why it
    // needs its own entry in the width list below.
    auto& center = SceneObject::Create("Center", rootTransform);
    auto& body = SceneObject::Create("Body", &center.transform()).AddComponent<engine::MeshRenderer>(a.body, a.gate);
    auto& beam = SceneObject::Create("Beam", &center.transform()).AddComponent<engine::MeshRenderer>(a.beam, a.gate);
    auto& threshold = SceneObject::Create("Threshold", rootTransform);
    auto& thresholdRenderer = threshold.AddComponent<engine::MeshRenderer>(a.threshold, a.gate);
    auto& left = SceneObject::Create("LeftPost", rootTransform);
    left.AddComponent<engine::MeshRenderer>(a.post, a.solid);
    auto& right = SceneObject::Create("RightPost", rootTransform);
    right.AddComponent<engine::MeshRenderer>(a.post, a.solid);
    // The width is a fraction because the area sits under Center and takes its x scale: at a scale
    // of 3 it is 2.4 wide, leaving 0.3 free on each side. In height it spans 0.35 to 2.15.
    HitArea& area = stage_look::AddTriggerArea(center, "HitArea", {0, T::kHitBottom + T::kHitHeight * 0.5f, 0},
                                               {T::kHitWidthFraction, T::kHitHeight, T::kHitDepth},
                                               StageObjectLayers::PanelArea, false);

    P& panel = root.AddComponent<P>();
    panel.m_IsEnableManyHit = false;
    panel.m_CenterObj = &center.transform();
    panel.m_LeftObj = &left.transform();
    panel.m_RightObj = &right.transform();
    panel.m_HitArea = &area;
    panel.m_WidthSyncTransformList = {&threshold.transform()};
    // The posts are left out on purpose of colour, so they keep their own pale paint whatever the
    // gate's effect is.
    panel.m_ColorChangeTargetRendererList = {&body, &beam, &thresholdRenderer};
    // Body, beam and contact area need no entry, since they go on and off with their parent
    // Center. Anything a caller hangs directly on the root must be pushed here, or it stays
    // visible when the rest of the gate is hidden.
    panel.m_ActiveSyncSceneObjectList = {&center, &threshold, &left, &right};
    return panel;
}

// Makes a gate that can show any of the four operators. The assets are created once here and the
// lambda holds a share in them, so they live as long as the template does and each gate built
// costs only its scene objects.
template <class P>
engine::Template<P> NumberGateTemplate(const char* name, const char* caption, float division) {
    auto assets = std::make_shared<PanelAssets>();
    return engine::Template<P>(name, [assets, caption, division](SceneObject& root) -> P& {
        using T = PanelTuning;
        P& panel = BuildGate<P>(root, *assets);
        // Both arrows are created up front because the operator entries below point at them, and a
        // gate may be given any operator after it is built.
        SceneObject& upMark = AddMark(panel, *assets, true);
        SceneObject& downMark = AddMark(panel, *assets, false);
        auto& header = stage_look::AddLabel(root, "Caption", {0, T::kCaptionY, T::kLabelZ}, T::kCaptionSize, Color::white);
        auto& number = stage_look::AddLabel(root, "Number", {0, T::kNumberY, T::kLabelZ}, T::kNumberSize, Color::white);
        panel.m_HeaderText = &header;
        panel.m_Text = &number;
        panel.m_ActiveSyncSceneObjectList.push_back(&header.sceneObject());
        panel.m_ActiveSyncSceneObjectList.push_back(&number.sceneObject());
        panel.m_NumOfDecimalPlaces = T::kDecimals;
        panel.m_DivisionValue = division;
        for (const OperatorLook& look : kOperatorLooks) {
            NumberPanel::OperatorData data;
            data.m_OperatorType = look.op;
            data.m_OperatorString = look.symbol;
            data.m_BaseColor = look.color;
            data.m_HeaderText = caption;
            // Plus gets the up arrow, Minus and Divide the down arrow. Multiply keeps an empty
            // list, so neither arrow belongs to it.
            if (look.op != Op::Multiply) data.m_SyncSceneObjectList = {look.good ? &upMark : &downMark};
            panel.m_OperatorDataList.push_back(std::move(data));
        }
        // Until the course gives it its row: a plain "+ 0" gate.
        panel.m_OperatorType = Op::Plus;
        panel.m_Value = 0;
        return panel;
    });
}

// Pictures are drawn from distance fields: a pixel is ink where the nearest shape edge is
// within half a pixel, with a soft rim for smooth edges when scaled.
std::shared_ptr<engine::Sprite> IconSprite(const char* name, const std::function<float(float, float)>& distance) {
    constexpr int kSize = 128;
    // The pictures never change: each is made once a process, when it is first drawn.
    static std::unordered_map<std::string, std::shared_ptr<engine::Texture>> made;
    // The lookup inserts an empty slot for a new name, and the reference lets the code below fill
    // it in place. The name alone is the key: a second shape under a used name would get the first
    // shape's picture. The map has no lock, so calls must not overlap on different threads.
    std::shared_ptr<engine::Texture>& texture = made[name];
    if (!texture) {
        // The shape function is captured by value because the pixels are filled in later, when the
        // caller's argument may be gone.
        texture = engine::Texture::Deferred(
            kSize, kSize,
            [distance](int x, int y) {
                // Half a pixel is added to measure from the pixel's centre and not its corner.
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Distances are in pixels and negative inside the shape. A pixel 0.5 or more
                // inside is solid, one exactly on the edge gets 0.5, one 0.25 outside gets 0.25,
                // and from 0.5 outside it is clear.
                const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                return Color32{255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f)};
            },
            name);
        // Keeps smooth sampling at one border from picking up ink from the opposite border.
        texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    }
    // The last argument is pixels per world unit: 128 / 1.5 is about 85.3, which makes the picture
    // 1.5 units wide. Every call makes a new sprite, but sprites of the same name share one
    // texture.
    auto sprite = engine::Sprite::Create(texture, {0.5f, 0.5f}, kSize / PanelTuning::kIconWorldSize);
    sprite->SetName(name);
    return sprite;
}

// Distance from a point to the line between two ends; callers subtract a radius to get a stroke
// with round ends. The nearest point is found by projection and clamped to the ends: for (5, 3)
// and a line from (0, 0) to (4, 0), t is 20 / 16, clamped to 1, and the distance to (4, 0) is
// about 3.16. The two ends must differ, or the division is by zero.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return engine::PortableMath::Hypot(px - (ax + vx * t), py - (ay + vy * t));
}

// Signed distance to a box given by its centre, half sizes and corner radius. The half sizes
// include the rounding, so the radius must not exceed the smaller one. With centre (60, 38), half
// sizes 46 and 14 and radius 12, the point (110, 38) gives 16 + 0 - 12 = 4, as the right edge is
// at 106. The centre itself gives 0 - 2 - 12 = -14, the way to the nearest edge.
float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::abs(px - cx) - hx + r, qy = std::abs(py - cy) - hy + r;
    return engine::PortableMath::Hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
           std::min(std::max(qx, qy), 0.0f) - r;
}

// Three arrows fanning out from one muzzle.
float TripleIcon(float x, float y) {
    constexpr float kPi = 3.14159265f;
    // Larger than any distance in the picture, so the first shape always replaces it. Taking the
    // smallest distance from then on joins the shapes into one.
    float d = 1e9f;
    for (const float degrees : {-30.0f, 0.0f, 30.0f}) {
        // The angle is measured from straight up, hence sine for x and cosine for y. At 0 degrees
        // the shaft runs from (64, 18) to (64, 110); at 30 degrees its tip is near (110, 98),
        // still well inside the 128-pixel picture.
        const float a = degrees * kPi / 180.0f;
        const float dx = engine::PortableMath::Sin(a), dy = engine::PortableMath::Cos(a);
        const float ox = 64, oy = 18, tipX = ox + dx * 92, tipY = oy + dy * 92;
        d = std::min(d, Segment(x, y, ox, oy, tipX, tipY) - 6.0f);
        // Arrowhead: two strokes back from the tip.
        for (const float side : {-1.0f, 1.0f}) {
            // Adding pi points back down the shaft, and 0.6 radians opens each stroke about 34
            // degrees to its side. For the middle arrow the strokes end near (78, 90) and (50,
            // 90).
            const float ba = a + kPi + side * 0.6f;
            d = std::min(d, Segment(x, y, tipX, tipY, tipX + engine::PortableMath::Sin(ba) * 24,
                                    tipY + engine::PortableMath::Cos(ba) * 24) -
                                6.0f);
        }
    }
    return d;
}

// A tank from the side: tracks, hull, turret and barrel.
float TankIcon(float x, float y) {
    // Heights grow upward: tracks span 24 to 52 and the hull 50 to 70, so they overlap by two
    // pixels and no gap shows between them.
    float d = RoundedBox(x, y, 60, 38, 46, 14, 12);
    d = std::min(d, RoundedBox(x, y, 60, 60, 38, 10, 4));
    d = std::min(d, engine::PortableMath::Hypot(x - 54, y - 76) - 19.0f);
    // The barrel starts inside the turret's circle, so the two join. Its round end reaches x =
    // 123, which leaves a clear margin before the picture's edge at 128.
    d = std::min(d, Segment(x, y, 64, 80, 118, 86) - 5.0f);
    return d;
}

// The picture counterpart of NumberGateTemplate: the same frame and caption, but an icon in place
// of the number and a single fixed look, so one up arrow is enough.
template <class P>
engine::Template<P> SpriteGateTemplate(const char* name, const char* caption, Color color,
                                       std::shared_ptr<engine::Sprite> icon) {
    auto assets = std::make_shared<PanelAssets>();
    return engine::Template<P>(name, [assets, caption, color, icon](SceneObject& root) -> P& {
        using T = PanelTuning;
        P& panel = BuildGate<P>(root, *assets);
        SceneObject& mark = AddMark(panel, *assets, true);
        auto& header = stage_look::AddLabel(root, "Caption", {0, T::kCaptionY, T::kLabelZ}, T::kCaptionSize, Color::white);
        auto& iconObject = SceneObject::Create("Icon", &root.transform());
        iconObject.transform().SetLocalPosition({0, T::kIconY, T::kLabelZ});
        auto& sprite = iconObject.AddComponent<engine::SpriteRenderer>();
        panel.m_HeaderText = &header;
        panel.m_SpriteRenderer = &sprite;
        panel.m_ActiveSyncSceneObjectList.push_back(&header.sceneObject());
        panel.m_ActiveSyncSceneObjectList.push_back(&iconObject);
        // The sprite renderer above is created without a picture. Icon, gate colour, caption and
        // arrow are handed over together in this one entry.
        panel.m_SpriteDataList = {{icon, color, caption, {&mark}}};
        panel.m_Value = 0;
        return panel;
    });
}

} // namespace

// The two number gates differ only in panel type, name, caption and the divisor that turns the
// shown number into the effect.
engine::Template<FireRatePanel> MakeFireRatePanelTemplate() {
    return NumberGateTemplate<FireRatePanel>("FireRatePanel", kFireRateCaption, PanelTuning::kFireRateDivision);
}

engine::Template<DistancePanel> MakeDistancePanelTemplate() {
    return NumberGateTemplate<DistancePanel>("DistancePanel", kDistanceCaption, PanelTuning::kDistanceDivision);
}

engine::Template<TriplePanel> MakeTriplePanelTemplate() {
    return SpriteGateTemplate<TriplePanel>("TriplePanel", kTripleCaption, kTripleColor,
                                           IconSprite("TripleShotIcon", TripleIcon));
}

// Calling this again makes new meshes, materials and a new sprite, but the icon's texture is found
// by its name and reused.
engine::Template<TankPanel> MakeTankPanelTemplate() {
    return SpriteGateTemplate<TankPanel>("TankPanel", kTankCaption, kTankColor, IconSprite("TankIcon", TankIcon));
}

} // namespace convoy::content
