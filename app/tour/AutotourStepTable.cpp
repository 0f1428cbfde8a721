/*
 * Describes the autotour's step data to the reflection system and checks it against the successor
 * table compiled into IntroControllerTourScene. When the asset has been read, OnAfterLoad runs
 * Problems and passes each text on as a load error. Problems changes nothing and only returns
 * texts, so it can also be called outside a load. The two tables are matched by position, so a
 * step inserted in one needs its counterpart at the same place in the other.
 */
#include "app/tour/AutotourStepTable.h"

#include "app/tour/IntroControllerTourScene.h"

#include "engine/assets/Serialization.h"

void AutotourStepEntry::Reflect(Engine::TypeBuilder<AutotourStepEntry>& type) {
    type.Field("name", &AutotourStepEntry::name)
        .Field("destination", &AutotourStepEntry::destination)
        .Field("introDuration", &AutotourStepEntry::introDuration)
        .Field("waitUntilTravel", &AutotourStepEntry::waitUntilTravel)
        .Field("simSpeed", &AutotourStepEntry::simSpeed)
        .Field("featureStep", &AutotourStepEntry::featureStep)
        .Field("featureNum", &AutotourStepEntry::featureNum)
        .Field("placesTopSpotWindow", &AutotourStepEntry::placesTopSpotWindow)
        .Field("enabledObjects", &AutotourStepEntry::enabledObjects)
        .Field("disabledObjects", &AutotourStepEntry::disabledObjects);
}

void AutotourStepTable::Reflect(Engine::TypeBuilder<AutotourStepTable>& type) {
    type.Field("baseScene", &AutotourStepTable::baseScene)
        .Field("stepSound", &AutotourStepTable::stepSound)
        .Field("stepSoundVolume", &AutotourStepTable::stepSoundVolume)
        .Field("steps", &AutotourStepTable::steps);
}

ENGINE_REGISTER_TYPE(AutotourStepEntry);
ENGINE_REGISTER_DATA_ASSET(AutotourStepTable);

// "Sun" gives "AstroBody (Satellite (Sun))". Problems compares the result with the successor row
// exactly, so spacing and letter case count.
std::string AutotourStepEntry::DestinationInstance() const { return "AstroBody (Satellite (" + destination + "))"; }

std::vector<std::string> AutotourStepTable::Problems() const {
    std::vector<std::string> problems;
    const auto successors = IntroControllerTourScene::SuccessorTable();
    if (baseScene.empty()) problems.push_back("the table names no base scene");
    // A wrong count does not end the check; the entries are still examined one by one, so a single
    // load reports everything.
    if (steps.size() != successors.size()) {
        problems.push_back("the table holds " + std::to_string(steps.size()) + " steps; the successor table has " +
                           std::to_string(successors.size()));
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const AutotourStepEntry& step = steps[i];
        const std::string at = "steps[" + std::to_string(i) + "] (" + step.name + ")";
        // Entries beyond the successor table have no row to compare with; the count message covers
        // them, and their own values are still checked below.
        if (i < successors.size()) {
            const auto& row = successors[i];
            if (step.name != row.currentStep) {
                // The entry index counts from 0 and the row number from 1, so steps[2] is reported
                // against row 3.
                problems.push_back(at + ": row " + std::to_string(i + 1) + " of the successor table is \"" +
                                   std::string(row.currentStep) + "\"");
            }
            if (step.DestinationInstance() != row.ownDestination) {
                problems.push_back(at + ": its destination is \"" + std::string(row.ownDestination) +
                                   "\" in the successor table, not \"" + step.DestinationInstance() + "\"");
            }
        }
        // Written as a negated comparison so that a NaN duration, for which every ordering test is
        // false, is reported along with 0 and negative values.
        if (!(step.introDuration > 0.0f)) problems.push_back(at + ": the step's duration must be above 0 s");
        if (step.waitUntilTravel < 0.0f) problems.push_back(at + ": the wait until the travel cannot be negative");
        if (step.featureNum < 0) problems.push_back(at + ": the feature number cannot be negative");
    }
    return problems;
}

void AutotourStepTable::OnAfterLoad(Engine::ReadContext& context) {
    for (const std::string& problem : Problems()) context.Error(problem);
}
