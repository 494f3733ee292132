/*
 * Eases a 2D point toward a target with a critically damped spring and prints vectors as (x, y).
 */
#include "engine/core/Vector2.h"

#include <ostream>

namespace engine {

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The negated test also rejects NaN; velocity stays untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x cheaply: x = 1 gives 1 / 2.715 = 0.3683 against 0.3679.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    const Vector2 originalTo = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    // Chases a nearer goal when the distance was clamped, while originalTo keeps the real one.
    target = current - change;
    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vector2 output = target + (change + temp) * exp;
    // Past the target: stop exactly on it.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = {};
    }
    return output;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

} // namespace engine
