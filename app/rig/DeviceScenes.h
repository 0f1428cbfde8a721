#pragma once
// The scene names that the device adaptation and the phone's back key tell apart, compared
// exactly, and the headset test they share.

#include <string_view>

namespace DeviceScenes {

inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kSolarSystem = "SolarSystemScene";
inline constexpr std::string_view kSolarSystemTour = "SolarSystemTourScene";

// "SolarSystemScene" or "SolarSystemTourScene".
inline bool IsSolarSystem(std::string_view sceneName) {
    return sceneName == kSolarSystem || sceneName == kSolarSystemTour;
}

// The active scene's name; empty when there is none.
std::string_view ActiveSceneName();

// Headset (true) or phone: the engine's flag that an XR display is enabled, read now.
bool IsHeadset();

}  // namespace DeviceScenes
