/*
 * Connects one switch of a tour stop to the feature it controls. A click reaches
 * ToggleValueChanged, which reads the switch's new state and passes it to the feature, the
 * description text and the stop's scale, in an order that matters because the feature's handlers
 * run in the middle. Each reference is tested before use, so a partly filled switch does what it
 * can.
 */
#include "app/tour/DataLayerSelection.h"

#include "app/tour/FeatureToggleText.h"
#include "app/tour/TourFeature.h"
#include "app/tour/TourTarget.h"
#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/Reflect.h"

void DataLayerSelection::Reflect(Engine::TypeBuilder<DataLayerSelection>& type) {
    type.Field("toggle", &DataLayerSelection::toggle)
        .Field("feature", &DataLayerSelection::feature)
        .Field("featureToggleText", &DataLayerSelection::featureToggleText)
        .Field("entry", &DataLayerSelection::entry)
        .Field("tourTarget", &DataLayerSelection::tourTarget)
        .Operation("ToggleValueChanged", &DataLayerSelection::ToggleValueChanged)
        .Operation("ToggleOnOff", &DataLayerSelection::ToggleOnOff);
}

ENGINE_REGISTER_COMPONENT(DataLayerSelection);

void DataLayerSelection::Start() {
    if (Levrin::ToggleButton* button = toggle.Get()) button->SetToggleState(false);
}

void DataLayerSelection::ToggleValueChanged() {
    const Levrin::ToggleButton* button = toggle.Get();
    if (button == nullptr) return;
    const bool on = button->IsOn();
    TourTarget* stop = tourTarget.Get();
    // Done before the feature is looked up, because the return for a missing feature would
    // otherwise leave the stop at its enlarged or reduced scale.
    if (!on && stop != nullptr) stop->SetVisualScale(1.0f);
    TourFeature* driven = feature.Get();
    if (driven == nullptr) return;
    driven->SetFeatureActive(on);
    if (!on) return;
    if (FeatureToggleText* text = featureToggleText.Get()) text->UpdateText(entry);
    // The feature's handlers may have destroyed what was read above: look again.
    driven = feature.Get();
    // Fetched anew instead of reusing stop, since that pointer was taken before the handlers ran.
    TourTarget* target = tourTarget.Get();
    if (driven != nullptr && target != nullptr && driven->overrideScale) target->SetVisualScale(driven->visualScaleFactor);
}

void DataLayerSelection::ToggleOnOff() {
    if (Levrin::ToggleButton* button = toggle.Get()) button->Click();
}
