#pragma once
// Measures every course asset must agree on: the road the squad drives on, its lanes, and what
// lies behind the goal. Change the road here and the road pieces, the goal line, the level-end
// drums and the end barrier follow.
namespace convoy::content {

struct CourseLayout {
    // World units across; a portrait screen behind and above the squad shows it edge to edge.
    static constexpr float kRoadWidth = 9.0f;
    // Equal lanes from left to right.
    static constexpr int kLaneCount = 3;
    // Depth of the finish strip along the road.
    static constexpr float kGoalLineLength = 2.0f;
    // Road between the last wall of level-end drums and the end barrier.
    static constexpr float kEndRunLength = 8.0f;
};

} // namespace convoy::content
