#pragma once
// The tour's shared enumerations (32-bit, stored by name).
//
// TourActivateState: what a tour feature does when its stop is activated or deactivated.
//   KeepCurrent  nothing
//   Activate     the feature's enable notification
//   Deactivate   the feature's disable notification
// TravellingAwakeAt: when a feature's wake or sleep notification fires.
//   Start        in the frame after the stop changes (delay 0)
//   End          after the travel time of the travel that changed the stop

#include "engine/assets/Reflect.h"

#include <cstdint>

enum class TourActivateState : int32_t { KeepCurrent = 0, Activate = 1, Deactivate = 2 };

inline Engine::EnumNames<TourActivateState> ReflectEnum(TourActivateState) {
    return {{TourActivateState::KeepCurrent, "KeepCurrent"},
            {TourActivateState::Activate, "Activate"},
            {TourActivateState::Deactivate, "Deactivate"}};
}

enum class TravellingAwakeAt : int32_t { Start = 0, End = 1 };

inline Engine::EnumNames<TravellingAwakeAt> ReflectEnum(TravellingAwakeAt) {
    return {{TravellingAwakeAt::Start, "Start"}, {TravellingAwakeAt::End, "End"}};
}
