#pragma once
// The handler on the root of a tour stop's switch template: the switch's click drives one
// stop feature. The template sets toggle and binds ToggleValueChanged to the switch's click;
// the stop fills feature, featureToggleText, entry and tourTarget when it builds the switch.
//
// ToggleValueChanged, with on = the switch's state after the click:
//   off: the stop's scale override with factor 1 (nothing when the stop has no override),
//        also without a feature; then the feature's disable notification;
//   on:  the feature's enable notification, the description key shown on the stop's
//        description text, and, when the feature's overrideScale is set, the stop's scale
//        override with the feature's visualScaleFactor.
// Turning off never touches the description (the switch empties every text tagged "Content"
// when it ends a click off). A missing stop or description text skips its step.
//
// Before the first frame the switch is set off silently (no handler runs), so a feature is
// switched on only by a click.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

class FeatureToggleText;
class TourFeature;
class TourTarget;

namespace Levrin {
class ToggleButton;
}  // namespace Levrin

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class DataLayerSelection : public Engine::Component {
public:
    Engine::Ref<Levrin::ToggleButton> toggle;  // the switch this belongs to; set in the template
    Engine::Ref<TourFeature> feature;
    Engine::Ref<FeatureToggleText> featureToggleText;
    std::string entry;  // the description key
    Engine::Ref<TourTarget> tourTarget;

    // Bound to the switch's click.
    void ToggleValueChanged();
    // Editor command: clicks the switch (its handlers run as for a user's click).
    void ToggleOnOff();

    void Start() override;

    // Stored fields: toggle, feature, featureToggleText, entry, tourTarget; scene-bound:
    // ToggleValueChanged, ToggleOnOff.
    static void Reflect(Engine::TypeBuilder<DataLayerSelection>& type);
};
