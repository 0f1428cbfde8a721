// Where the committed scene "SolarSystemScene" puts the planets, against an independent
// ephemeris: libnova's VSOP87 heliocentric positions (its full planetary theory, not its Kepler
// solver), every few days from 1990 to 2040. The tree is placed as the running app places it
// (AstroRootSystem::SetSystemTime) and each planet's position is read relative to the Sun's
// node: AU in the ecliptic frame of J2000 (the frame of the table's elements), Y up, longitudes
// from +X toward +Z. libnova's heliocentric coordinates are referred to the same ecliptic and
// equinox of J2000. The day count is taken as the Julian day minus 2451545, as the app does (no
// offset between UTC and dynamical time: a minute, a few thousandths of a degree for Mercury).
//
// The check prints the worst difference of each planet in heliocentric ecliptic longitude and
// latitude, and fails above 0.5 degrees.

#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroSatelliteSystem.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneDocument.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kJ2000 = 2451545.0;  // Julian day of the day count's origin
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kLimit = 0.5;  // degrees
// 1990-01-01 00:00 to 2041-01-01 00:00 (Julian days 2447892.5 and 2466520.5), every 4 days:
// 22 samples of each of Mercury's years, whose errors change with its place on the orbit.
constexpr double kFirstDay = 2447892.5 - kJ2000;
constexpr double kLastDay = 2466520.5 - kJ2000;
constexpr double kStep = 4.0;

double Wrap180(double degrees) {
    double d = std::fmod(degrees + 180.0, 360.0);
    if (d < 0.0) d += 360.0;
    return d - 180.0;
}

struct Planet {
    const char* name;
    void (*helio)(double, struct ln_helio_posn*);
};

const Planet kPlanets[] = {
    {"Mercury", ln_get_mercury_helio_coords}, {"Venus", ln_get_venus_helio_coords},
    {"Earth", ln_get_earth_helio_coords},     {"Mars", ln_get_mars_helio_coords},
    {"Jupiter", ln_get_jupiter_helio_coords}, {"Saturn", ln_get_saturn_helio_coords},
    {"Uranus", ln_get_uranus_helio_coords},   {"Neptune", ln_get_neptune_helio_coords},
};

struct Worst {
    double longitude = 0.0;  // |difference|, degrees
    double longitudeDay = 0.0;
    double latitude = 0.0;
    double latitudeDay = 0.0;
};

std::string DateOf(double day) {
    // Julian day to the Gregorian calendar date (Meeus, chapter 7).
    const double jd = day + kJ2000 + 0.5;
    const double Z = std::floor(jd);
    const double alpha = std::floor((Z - 1867216.25) / 36524.25);
    const double A = Z + 1 + alpha - std::floor(alpha / 4);
    const double B = A + 1524;
    const double C = std::floor((B - 122.1) / 365.25);
    const double D = std::floor(365.25 * C);
    const double E = std::floor((B - D) / 30.6001);
    const int dayOfMonth = static_cast<int>(B - D - std::floor(30.6001 * E));
    const int month = static_cast<int>(E < 14 ? E - 1 : E - 13);
    const int year = static_cast<int>(month > 2 ? C - 4716 : C - 4715);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
    return text;
}

TEST(Ephemeris, ThePlanetsOfTheSceneStandWithinHalfADegreeOfVsop87From1990To2040) {
    Engine::World world;
    world.SetPlaying(false);
    Engine::AssetStore store(SOLAR_ASSET_ROOT);
    world.AddSystem(&store);
    std::unique_ptr<Engine::SceneDocument> document;
    {
        Engine::LogCapture quiet;
        document = Engine::SceneDocument::Load(world, store, "scenes/SolarSystemScene.scene.json");
    }
    ASSERT_FALSE(document->LoadedWithErrors()) << document->Report().Text();
    AstroRootSystem* root = world.FindObjectOfType<AstroRootSystem>();
    ASSERT_NE(root, nullptr);
    AstroSatelliteSystem* sun = root->satelliteSystem.Get();
    ASSERT_NE(sun, nullptr);

    std::vector<Engine::Transform*> places;
    for (const Planet& planet : kPlanets) {
        Engine::Transform* found = nullptr;
        for (const SatelliteSystemChild& child : sun->children) {
            Engine::Transform* t = child.satelliteTransform.Get();
            if (t != nullptr && t->GetSceneObject().Name() == std::string("Satellite (") + planet.name + ")") found = t;
        }
        ASSERT_NE(found, nullptr) << planet.name << " is not a child of the Sun's node";
        // Its orbit object stands at the Sun's node, unscaled: the local position is the
        // heliocentric one.
        ASSERT_EQ(found->Parent()->LocalPosition(), Engine::Vector3(0.0f));
        ASSERT_EQ(found->Parent()->LocalScale(), Engine::Vector3(1.0f));
        places.push_back(found);
    }

    std::vector<Worst> worst(std::size(kPlanets));
    for (double day = kFirstDay; day <= kLastDay; day += kStep) {
        root->SetSystemTime(Astro::AstroTime(day));
        for (size_t i = 0; i < std::size(kPlanets); ++i) {
            const Engine::Vector3d p(places[i]->LocalPosition());
            const double longitude = std::atan2(p.z, p.x) / kDeg;
            const double latitude = std::asin(p.y / glm::length(p)) / kDeg;

            ln_helio_posn reference{};
            kPlanets[i].helio(day + kJ2000, &reference);
            const double dl = std::fabs(Wrap180(longitude - reference.L));
            const double db = std::fabs(latitude - reference.B);
            if (dl > worst[i].longitude) worst[i] = {dl, day, worst[i].latitude, worst[i].latitudeDay};
            if (db > worst[i].latitude) {
                worst[i].latitude = db;
                worst[i].latitudeDay = day;
            }
        }
    }

    std::printf("Worst difference from VSOP87 (libnova), %s to %s, every %g days, degrees:\n",
                DateOf(kFirstDay).c_str(), DateOf(kLastDay).c_str(), kStep);
    std::printf("  %-8s  %9s  %-10s  %9s  %-10s\n", "planet", "longitude", "on", "latitude", "on");
    for (size_t i = 0; i < std::size(kPlanets); ++i) {
        std::printf("  %-8s  %9.4f  %-10s  %9.4f  %-10s\n", kPlanets[i].name, worst[i].longitude,
                    DateOf(worst[i].longitudeDay).c_str(), worst[i].latitude, DateOf(worst[i].latitudeDay).c_str());
    }
    std::fflush(stdout);
    for (size_t i = 0; i < std::size(kPlanets); ++i) {
        EXPECT_LT(worst[i].longitude, kLimit) << kPlanets[i].name << " on " << DateOf(worst[i].longitudeDay);
        EXPECT_LT(worst[i].latitude, kLimit) << kPlanets[i].name << " on " << DateOf(worst[i].latitudeDay);
    }
}

}  // namespace
