#pragma once
// A tour mover for the tests: travels when told to and records the travel requests.

#include "app/tour/TourController.h"

#include <vector>

class TourTarget;

namespace RigTesting {

class TourDouble : public TourController {
public:
    bool travelling = false;
    std::vector<TourTarget*> requests;

    bool IsTravelling() const override { return travelling; }
    void TravelTo(TourTarget* newTarget) override { requests.push_back(newTarget); }
};

}  // namespace RigTesting
