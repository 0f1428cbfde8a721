#pragma once
// Places the top-spot data-layer window each time this component is enabled, by the lap
// count n = GlobalControl::tourCalculator at that moment:
//   n = 0  "tourCalculator == 0"; the window at local (0, -3, -5), Euler (70, 75, 0)
//   n > 0  "tourCalculator > 0"; the window at local (-2.5, -3, -4), Euler (90, 150, 0)
//   n < 0  nothing
// (information lines). The window is the active object named "DataLayerWindowTopSpot",
// looked up again at each enable into feature ("dataLayerWindowTopSpot found" when there
// is one); without one nothing is placed, the count line is still written.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class AdjustTopSpotMenu : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> feature;  // replaced by the lookup

    void OnEnable() override;

    static void Reflect(Engine::TypeBuilder<AdjustTopSpotMenu>& type);

private:
    void Place(const Engine::Vector3& position, const Engine::Vector3& euler);
};
