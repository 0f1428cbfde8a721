#pragma once
// The table of autotour steps from which the edit-time command "build tour scene" makes the
// step objects of the tour scene (data asset "AutotourStepTable",
// assets/data/TourSteps.asset.json; what it holds and why is in assets/data/README.md).
//
// One entry per step, in the order of the successor table (IntroControllerTourScene): the
// entry's name is the step name and its destination the body whose instance,
// "AstroBody (Satellite (" + destination + "))", is the row's own destination. The first
// entry is the step that is active when the scene loads. A feature step also carries an
// EnableFeatureTour for its destination's panel; a step that places the top-spot window an
// AdjustTopSpotMenu, which places it by the lap count at every activation of the step. Object lists name objects of the scene by
// their path from the root ("XR Rig/Camera Offset/...").
//
// Problems found on load (a row out of the successor table's order, a missing or extra row,
// a duration that is not above 0, a negative feature number) are load errors naming the file
// and the entry.

#include "engine/assets/Asset.h"
#include "engine/assets/Reflect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class ReadContext;
}  // namespace Engine

struct AutotourStepEntry {
    std::string name;
    std::string destination;         // a body: "Sun", "TopSpot", ...
    float introDuration = 50.0f;     // seconds
    float waitUntilTravel = 40.0f;   // seconds
    float simSpeed = 500000.0f;      // simulated seconds per fixed time step
    bool featureStep = false;        // carries an EnableFeatureTour
    int32_t featureNum = 0;          // its switch, counted from 1; 0: all off
    bool placesTopSpotWindow = false;  // carries an AdjustTopSpotMenu (the window by the lap count)
    std::vector<std::string> enabledObjects;
    std::vector<std::string> disabledObjects;

    // "AstroBody (Satellite (" + destination + "))".
    std::string DestinationInstance() const;

    static void Reflect(Engine::TypeBuilder<AutotourStepEntry>& type);
};

class AutotourStepTable : public Engine::DataAsset {
public:
    std::string baseScene;        // the scene whose objects the tour scene starts from
    std::string stepSound;        // the clip of every step's audio source
    float stepSoundVolume = 1.0f;  // 0..1
    std::vector<AutotourStepEntry> steps;

    // The problems of the table as texts naming the entry; none when it is sound.
    std::vector<std::string> Problems() const;

    void OnAfterLoad(Engine::ReadContext& context);

    static void Reflect(Engine::TypeBuilder<AutotourStepTable>& type);
};
