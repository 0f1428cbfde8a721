/*
 * Places a node's children on their orbits, derives its scale targets and glides the current
 * scales toward them. Placement and recursive scale changes go down through the child nodes under
 * one shared walking flag, which ends a branch that returns to a node still being walked. The
 * setters change only targets; UpdateScales alone moves the current values and writes them to the
 * transforms, so a new scale appears over the following frames. The visual transform must be set
 * before SetVisualScale is called, or the body gets no target from that call.
 */
#include "app/astro/AstroSatelliteSystem.h"

#include "app/astro/AstroElementInfoBase.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <cmath>
#include <string>

namespace {

// Both objects are found by these exact names, so renaming one in the scene ends its pinning.
constexpr const char* kTopSpot = "Satellite (TopSpot)";
constexpr const char* kTopSpotJupiter = "Satellite (TopSpotJupiter)";

bool IsFinite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Marks the node as being walked for the life of the scope.
class WalkScope {
public:
    // Keeps a reference to the flag, so the node must outlive the scope; the destructor clears the
    // flag on every way out of the walk.
    explicit WalkScope(bool& flag) : walking(flag) { walking = true; }
    ~WalkScope() { walking = false; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    bool& walking;
};

}  // namespace

void SatelliteSystemChild::Reflect(Engine::TypeBuilder<SatelliteSystemChild>& type) {
    type.Field("satelliteTransform", &SatelliteSystemChild::satelliteTransform)
        .Field("satelliteOrbitTransform", &SatelliteSystemChild::satelliteOrbitTransform)
        .Field("satelliteSystem", &SatelliteSystemChild::satelliteSystem)
        .Field("orbit", &SatelliteSystemChild::orbit)
        .Field("body", &SatelliteSystemChild::body)
        .Field("scaleWithVisualFactor", &SatelliteSystemChild::scaleWithVisualFactor);
}

ENGINE_REGISTER_TYPE(SatelliteSystemChild);

void AstroSatelliteSystem::Reflect(Engine::TypeBuilder<AstroSatelliteSystem>& type) {
    type.Field("elementInfo", &AstroSatelliteSystem::elementInfo)
        .Field("barycenter", &AstroSatelliteSystem::barycenter)
        .Field("children", &AstroSatelliteSystem::children);
}

ENGINE_REGISTER_COMPONENT(AstroSatelliteSystem);

// Defined here, where AstroElementInfoBase is a complete type; the header only declares it.
AstroSatelliteSystem::AstroSatelliteSystem() = default;
AstroSatelliteSystem::~AstroSatelliteSystem() = default;

void AstroSatelliteSystem::Awake() {
    const Astro::AstroElementInfoBase* element = elementInfo.Get();
    if (element == nullptr) {
        Engine::Log::Warning("No element info is set");
        return;
    }
    element->BringIntoScene(*this);
}

// Tests the flag without setting it, so a caller that gets true must open a WalkScope itself. The
// flag is cleared when a walk ends, so a node listed under two parents is walked twice; only a
// return to it during its own walk is refused.
bool AstroSatelliteSystem::Enter() {
    if (!walking) return true;
    if (!loopReported) {
        loopReported = true;
        Engine::Log::Error("AstroSatelliteSystem " + Name() +
                           " is listed among its own descendants; the branch that comes back to it is skipped");
    }
    return false;
}

void AstroSatelliteSystem::UpdateSatelliteSystem(const Astro::AstroTime& time) {
    const Engine::World& world = GetSceneObject().GetWorld();
    Place(time, world.Find(kTopSpot), world.Find(kTopSpotJupiter));
}

void AstroSatelliteSystem::Place(const Astro::AstroTime& time, Engine::SceneObject* topSpot,
                                 Engine::SceneObject* topSpotJupiter) {
    if (!Enter()) return;
    WalkScope walk(walking);
    sat = topSpot;
    sat2 = topSpotJupiter;
    for (const SatelliteSystemChild& child : children) {
        if (Engine::Transform* placed = child.satelliteTransform.Get()) {
            // The central mass is this node's barycenter; the child's own body plays no part in
            // its orbit.
            const Engine::Vector3 p(child.orbit.OrbitPositionAtTime(barycenter, time));
            // Tested after the conversion to float, because a finite double can still become
            // infinite there; the child then keeps its former position.
            if (IsFinite(p)) placed->SetLocalPosition(p);
        }
        // The pinning sits inside the loop, so a node without children pins nothing itself.
        if (topSpot != nullptr) topSpot->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        if (topSpotJupiter != nullptr) {
            Engine::Transform& t = topSpotJupiter->GetTransform();
            const Engine::Vector3 local = t.LocalPosition();
            t.SetLocalPosition({local.x, 0.05f, local.z});
        }
        if (AstroSatelliteSystem* node = child.satelliteSystem.Get()) node->Place(time, topSpot, topSpotJupiter);
    }
}

void AstroSatelliteSystem::SetVisualScale(float scale, bool recurse, float bodyScaleFactor) {
    if (!std::isfinite(scale) || !std::isfinite(bodyScaleFactor) || !Enter()) return;
    WalkScope walk(walking);
    if (visualTransform) {
        Engine::Vector3 s = barycenter.BodyScale();
        // A body without a radius would otherwise get a target of zero. A NaN radius fails these
        // comparisons and is stopped by the finite test below.
        if (s.x <= 0.0f && s.y <= 0.0f && s.z <= 0.0f) s = Engine::Vector3(0.01f);
        // Blends between 1 and the full product. With scale 10 and bodyScaleFactor 5 the product
        // is 50: a visualScaleFactor of 0 gives k = 1, 0.5 gives 25.5 and 1 gives 50.
        const float k = (scale * bodyScaleFactor - 1.0f) * visualScaleFactor + 1.0f;
        const Engine::Vector3 target = k * s;
        // Finite arguments can still overflow when multiplied; the former target then stays.
        if (IsFinite(target)) targetVisualScale = target;
    }
    // Takes the visual scale alone, without bodyScaleFactor, and is set even when the node has no
    // visual transform.
    targetChildOrbitScale = Engine::Vector3(scale);
    if (!recurse) return;
    for (const SatelliteSystemChild& child : children) {
        if (AstroSatelliteSystem* node = child.satelliteSystem.Get()) {
            node->SetVisualScale(scale, recurse, bodyScaleFactor);
        }
    }
}

void AstroSatelliteSystem::SetSystemScale(float scale) {
    if (!std::isfinite(scale)) return;
    // Not passed down: each child node keeps its own system-scale target.
    targetSystemScale = Engine::Vector3(scale);
}

void AstroSatelliteSystem::SetVisualBody(Engine::Transform* transform, float scaleFactor) {
    // Derives no target. The new factor counts from the next SetVisualScale on, while the
    // transform receives the current visual scale at the next UpdateScales.
    visualTransform = transform;
    visualScaleFactor = scaleFactor;
}

namespace {

// Whether one glide step leaves a value and its speed as they are, bit for bit, so the step
// can be left out: the value equals the target bit for bit, every component finite and not
// -0 (x + 0 turns -0 into +0), the speed zero (either sign of zero comes back unchanged), and
// a time step that is finite and not negative.
bool GlideAtRest(const Engine::Vector3& current, const Engine::Vector3& target, const Engine::Vector3& speed) {
    if (!Engine::SameBits(current, target)) return false;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(current[i]) || (current[i] == 0.0f && std::signbit(current[i]))) return false;
        if (speed[i] != 0.0f) return false;
    }
    return true;
}

}  // namespace

void AstroSatelliteSystem::UpdateScales() {
    using Engine::Mathf::SmoothDamp;
    const float dt = Engine::Time::DeltaTime();
    constexpr float noLimit = Engine::Mathf::Infinity;
    // With a time step that is NaN, infinite or negative, all three values go through SmoothDamp,
    // even those at rest.
    const bool stepMayRest = std::isfinite(dt) && dt >= 0.0f;
    if (!stepMayRest || !GlideAtRest(currentSystemScale, targetSystemScale, systemScaleLerpSpeed)) {
        currentSystemScale =
            SmoothDamp(currentSystemScale, targetSystemScale, systemScaleLerpSpeed, scaleLerpTime, noLimit, dt);
    }
    if (!stepMayRest || !GlideAtRest(currentVisualScale, targetVisualScale, visualScaleLerpSpeed)) {
        currentVisualScale =
            SmoothDamp(currentVisualScale, targetVisualScale, visualScaleLerpSpeed, scaleLerpTime, noLimit, dt);
    }
    if (!stepMayRest || !GlideAtRest(currentChildOrbitScale, targetChildOrbitScale, childOrbitScaleLerpSpeed)) {
        currentChildOrbitScale = SmoothDamp(currentChildOrbitScale, targetChildOrbitScale, childOrbitScaleLerpSpeed,
                                            scaleLerpTime, noLimit, dt);
    }

    // Written every frame, also at rest: other code may have set these transforms' scales since.
    GetTransform().SetLocalScale(currentSystemScale);
    if (Engine::Transform* visual = visualTransform.Get()) visual->SetLocalScale(currentVisualScale);
    for (const SatelliteSystemChild& child : children) {
        const float f = child.scaleWithVisualFactor;
        // Written as a negated comparison so that a NaN factor is skipped as well; a skipped orbit
        // object keeps the scale it has.
        if (!(f > 0.0f)) continue;
        if (Engine::Transform* orbitObject = child.satelliteOrbitTransform.Get()) {
            // With a current child-orbit scale of 10, a factor of 0.5 gives 0.5 x 9 + 1 = 5.5 and
            // a factor of 1 gives the full 10; at scale 1 the result is 1 for any finite factor.
            orbitObject->SetLocalScale(f * (currentChildOrbitScale - Engine::Vector3(1.0f)) + Engine::Vector3(1.0f));
        }
    }
}
