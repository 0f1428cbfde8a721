// The tags that the handlers of the tour, the panels and the overlays look objects up by are
// defined by "SolarSystemScene": a lookup of an undefined tag is an error (or, for the
// handlers that test first, silently does nothing), so a missing definition would switch a
// feature off without a word.

#include "engine/assets/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

Engine::Json ReadScene(const std::string& path) {
    std::ifstream in(std::string(SOLAR_ASSET_ROOT) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return Engine::ParseJson(text.str());
}

TEST(SceneTags, TheSolarSystemSceneDefinesEveryTagTheHandlersLookUp) {
    const Engine::Json scene = ReadScene("scenes/SolarSystemScene.scene.json");
    std::set<std::string> defined;
    for (const Engine::Json& tag : scene["tags"]) defined.insert(tag.get<std::string>());
    // The rig, the time panel, the descriptions, the overlays of the tour travel and the
    // stops, the mission switches and fly-bys, and the settings switches.
    for (const char* tag :
         {"XRRig", "TimeField", "TimeFieldValue", "Content", "Body_Earth", "Body_Moon", "Body_Jupiter", "Label_Jupiter",
          "Label_Jupiter_TopSpot", "Orbit_Galilean", "Label_Galilean", "Orbit_Moon", "Label_Moon", "Orbit_Kir4",
          "Label_Kir4", "Orbit_IMF", "Orbit_BepiColombo", "Orbit_JUICE", "Bepi_Mercury_flyby", "Bepi_Venus_flyby",
          "InfoWindow", "Label", "Orbit"}) {
        EXPECT_TRUE(defined.count(tag) == 1) << "SolarSystemScene does not define the tag " << tag;
    }
}

}  // namespace
