#pragma once
// A shared animation asset: float curves bound to properties of an object tree, a wrap mode
// and named events. A clip holds no playback state (players keep their own time), so one
// clip may drive many objects at once; share it through std::shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"

namespace engine {

class SceneObject;

// What happens when playback runs past the clip's length.
enum class WrapMode {
    Once,         // holds the last frame; players report done at the end
    Loop,         // starts over
    PingPong,     // plays backwards, then forwards again
    ClampForever, // holds the last frame and never reports done
};

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    // Local rotation as Euler angles in degrees; the axes a clip does not animate keep the
    // values they had when the object was first bound.
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    // A property registered by name with AnimationPropertyRegistry (a canvas group's alpha,
    // a colour channel, ...).
    Float,
};

struct AnimationCurveBinding {
    // Child path below the animated object ("Body/Turret"); empty for the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Float;
    std::string propertyName; // only for AnimatedProperty::Float
    AnimationCurve curve;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {});
    static std::shared_ptr<AnimationClip> Create(std::string name) {
        return std::make_shared<AnimationClip>(std::move(name));
    }

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Seconds: the length set with SetLength, else the time of the latest key of any curve.
    float length() const;
    // A negative value goes back to the length of the curves.
    void SetLength(float seconds) { m_Length = seconds; }

    // Frames per second the clip was authored at; players do not quantise by it.
    float frameRate() const { return m_FrameRate; }
    void SetFrameRate(float fps) { m_FrameRate = fps; }

    WrapMode wrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode mode) { m_WrapMode = mode; }
    bool isLooping() const { return m_WrapMode == WrapMode::Loop || m_WrapMode == WrapMode::PingPong; }

    // Adds or replaces the curve of a property (a transform channel, or a registered float
    // property for the name form). An empty curve removes the binding.
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    void SetCurve(std::string path, std::string floatPropertyName, AnimationCurve curve);
    void ClearCurves();
    const std::vector<AnimationCurveBinding>& curves() const { return m_Curves; }
    // Changes whenever the set of bindings changes, so players can drop targets they resolved.
    std::uint64_t bindingVersion() const { return m_BindingVersion; }

    // Events are kept in time order; events sharing a time keep the order they were added in.
    void AddEvent(AnimationEvent animationEvent);
    void SetEvents(std::vector<AnimationEvent> events);
    const std::vector<AnimationEvent>& events() const { return *m_Events; }
    // The events as one shared snapshot: changing the clip's events makes a new one, so a
    // snapshot taken while playing stays valid until delivery without copying an event.
    const std::shared_ptr<const std::vector<AnimationEvent>>& eventSnapshot() const { return m_Events; }

    // Clip-local time for a playing time under the wrap mode (negative times mirror for
    // the looping modes and clamp to 0 for the others).
    float WrapTime(double time) const;

    // Writes the clip's values at `time` onto the tree under `root` at once, full weight.
    // For previews and tests; players blend through their graph instead.
    void SampleAnimation(SceneObject& root, float time) const;

private:
    std::string m_Name;
    float m_Length = -1;
    float m_FrameRate = 60;
    WrapMode m_WrapMode = WrapMode::Once;
    std::vector<AnimationCurveBinding> m_Curves;
    std::shared_ptr<const std::vector<AnimationEvent>> m_Events =
        std::make_shared<const std::vector<AnimationEvent>>();
    std::uint64_t m_BindingVersion = 0;
};

} // namespace engine
