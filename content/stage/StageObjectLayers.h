#pragma once
// Physics layers of the things on the course, and which of them never meet. A hit area holds
// one contact at a time and a panel is used up by its first contact, so an area must not see
// the road under it, a passing bullet, a neighbouring area or a rider's landing body.
//
// Whoever makes these objects puts their collider's scene object on the layer named here:
// road ground colliders on Road, bullets on Bullet, drum contact areas on GimmickArea.
// Tanks stay on the default layer 0, which meets everything.
namespace convoy::content {

struct StageObjectLayers {
    static constexpr int Road = 8;
    static constexpr int Bullet = 9;
    static constexpr int GimmickArea = 10; // drums: bullets and tanks
    static constexpr int PanelArea = 11;   // gates: tanks only
    static constexpr int PickUpArea = 12;  // riders and money: tanks only
    static constexpr int RiderBody = 13;   // a freed rider's body: lands on the road, counts for nothing

    // Writes these rules into the physics world's layer matrix; cheap and safe to repeat, so
    // every template that relies on them applies them when it builds.
    static void Apply();
};

} // namespace convoy::content
