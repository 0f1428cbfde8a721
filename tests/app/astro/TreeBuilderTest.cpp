// The edit-time builder: AddSatellite, the table of bodies and the build of a whole tree,
// and the element info's stored names.

#include "app/astro/AstroBodySpawner.h"
#include "app/astro/AstroElementInfo.h"
#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroSatelliteSystem.h"
#include "app/astro/SatelliteInfo.h"
#include "app/astro/SolarSystemBuilder.h"
#include "app/astro/SolarSystemTable.h"
#include "app/line/AstroOrbitRenderer.h"
#include "app/line/VLineRenderer.h"
#include "tests/app/astro/SolarTree.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/support/CaseName.h"

#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// Fixes the tolerance for this file at 1e-6, close to single precision for positions around 1 AU.
void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected) {
    Testing::ExpectNear(actual, expected, 1e-6f);
}

// A scene opened for editing, as solar-edit opens it.
class Editing : public ::testing::Test {
protected:
    // The body runs after the members exist, so the scene is created first and playing is off
    // before a test adds its objects.
    Editing() { world.SetPlaying(false); }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene");
    Engine::LogCapture log;
};

// The parts of this info go separate ways in AddSatellite: the orbit to both the child entry and
// the line renderer, the body and the orbit factor to the child entry, and the line style to the
// renderer.
SatelliteInfo EarthInfo() {
    SatelliteInfo earth;
    earth.name = "Earth";
    earth.orbit = Testing::MakeOrbit(0.0167, 0.0, 0.0, 102.9, 357.5, 1.0);
    earth.body = Testing::MakeBody(5.97e24, 6.371e6);
    earth.visualInfo.scaleOrbitWithParentVisualFactor = 0.25f;
    earth.visualInfo.orbitLine = {2.0f, 16, Engine::Color(0.2f, 0.4f, 0.9f, 1.0f)};
    return earth;
}

TEST_F(Editing, AddSatelliteMakesTheOrbitAndTheNodeAtTheJ2000Position) {
    Testing::SolarTree tree(world);
    const SatelliteInfo earth = EarthInfo();
    AstroSatelliteSystem* node = AddSatellite(*tree.sun, earth);
    ASSERT_NE(node, nullptr);

    SceneObject* orbitObject = world.Find("Orbit (Earth)");
    SceneObject* satellite = world.Find("Satellite (Earth)");
    ASSERT_NE(orbitObject, nullptr);
    ASSERT_NE(satellite, nullptr);
    EXPECT_EQ(orbitObject->ParentObject(), &tree.sun->GetSceneObject());
    EXPECT_EQ(satellite->ParentObject(), orbitObject);
    EXPECT_EQ(&node->GetSceneObject(), satellite);
    // The orbit object stays at the parent's origin and unscaled, so the satellite's local
    // position is directly its position on the orbit.
    EXPECT_EQ(orbitObject->GetTransform().LocalPosition(), Vector3(0.0f));
    EXPECT_EQ(orbitObject->GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_EQ(satellite->GetTransform().LocalScale(), Vector3(1.0f));

    // The orbit line: the orbit and its style, with the line renderer it needs; not baked.
    AstroOrbitRenderer* renderer = orbitObject->GetComponent<AstroOrbitRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(orbitObject->GetComponent<VLineRenderer>(), nullptr);
    EXPECT_FALSE(orbitObject->GetComponent<VLineRenderer>()->isVisible());
    ASSERT_EQ(renderer->infos.size(), 1u);
    EXPECT_EQ(renderer->infos[0].visualInfo.segments, 16);
    EXPECT_EQ(renderer->infos[0].visualInfo.width, 2.0f);
    EXPECT_EQ(renderer->infos[0].orbit.semiMajorAxis, 1.0);

    // The child entry.
    ASSERT_EQ(tree.sun->children.size(), 1u);
    const SatelliteSystemChild& child = tree.sun->children[0];
    EXPECT_EQ(child.satelliteTransform.Get(), &satellite->GetTransform());
    EXPECT_EQ(child.satelliteOrbitTransform.Get(), &orbitObject->GetTransform());
    EXPECT_EQ(child.satelliteSystem.Get(), node);
    EXPECT_EQ(child.orbit.meanAnomaly, 357.5);
    EXPECT_EQ(child.body.mass, 5.97e24);
    EXPECT_EQ(child.scaleWithVisualFactor, 0.25f);
    // The new node's own body and element info are set apart.
    EXPECT_EQ(node->barycenter.mass, 0.0);
    EXPECT_FALSE(node->elementInfo);

    // At the J2000 epoch around the Sun; the next placement moves it to the instant given.
    const Vector3 atEpoch(earth.orbit.OrbitPositionAtTime(tree.sun->barycenter, Astro::AstroTime(0.0)));
    EXPECT_EQ(satellite->GetTransform().LocalPosition(), atEpoch);
    tree.root->SetSystemTime(Astro::AstroTime(91.3));
    const Vector3 later(earth.orbit.OrbitPositionAtTime(tree.sun->barycenter, Astro::AstroTime(91.3)));
    EXPECT_EQ(satellite->GetTransform().LocalPosition(), later);
    // 91.3 of about 365.25 days is a quarter of the orbit, and the chord of a quarter circle of
    // radius 1 is about 1.41, well above the limit.
    EXPECT_GT(glm::distance(atEpoch, later), 1.0f);  // about a quarter turn
}

// ---------------------------------------------------------------- the table of bodies

Astro::BodyTableEntry Entry(const std::string& name, const std::string& parent, double a = 1.0, double e = 0.0) {
    Astro::BodyTableEntry entry;
    entry.name = name;
    entry.parent = parent;
    entry.body = Testing::MakeBody(1.0e24, 1.0e6);
    // With all angles zero the body is at its periapsis at time 0, on the x axis at a * (1 - e).
    // The form is left at its default, which takes this orbit as given.
    entry.orbit = Testing::MakeOrbit(e, 0.0, 0.0, 0.0, 0.0, a);
    return entry;
}

TEST(SolarSystemTable, ThePublishedFormsGiveTheTreesElements) {
    Astro::BodyTableEntry mars = Entry("Mars", "Sun");
    mars.form = Astro::OrbitForm::Planetary;
    // In order: semi-major axis, eccentricity, inclination, mean longitude, longitude of
    // perihelion and longitude of the node. The argument of periapsis and the mean anomaly have to
    // be derived from the last three.
    mars.planetary = {1.52371034, 0.09339410, 1.84969142, -4.55343205, -23.94362959, 49.55953891};
    const Astro::AstroOrbit m = mars.Orbit();
    EXPECT_EQ(m.semiMajorAxis, 1.52371034);
    EXPECT_EQ(m.eccentricity, 0.09339410);
    EXPECT_EQ(m.inclination, 1.84969142);
    EXPECT_EQ(m.ascendingNode, 49.55953891);
    // Both derived angles are plain differences, not brought into 0 to 360: -23.94 - 49.56 =
    // -73.50 here, and -4.55 + 23.94 = 19.39 for the mean anomaly.
    EXPECT_DOUBLE_EQ(m.argPeriapsis, -23.94362959 - 49.55953891);  // long. perihelion - long. node
    EXPECT_DOUBLE_EQ(m.meanAnomaly, -4.55343205 + 23.94362959);    // L - long. perihelion
    EXPECT_EQ(m.epoch, 0.0);

    Astro::BodyTableEntry moon = Entry("Moon", "Earth");
    moon.form = Astro::OrbitForm::Satellite;
    // The order differs from the planetary form: axis in km, eccentricity, argument of periapsis,
    // mean anomaly, inclination and node. The angles pass through unchanged, and the axis becomes
    // 3.844e8 / 1.496e11, about 0.00257 AU.
    moon.satellite = {384400.0, 0.0554, 318.15, 135.27, 5.16, 125.08};
    // The epoch is a field of the entry and not one of the six elements, so the conversion has to
    // carry it over separately.
    moon.epoch = 12.5;
    const Astro::AstroOrbit o = moon.Orbit();
    EXPECT_DOUBLE_EQ(o.semiMajorAxis, 384400.0 * 1000.0 / 1.496e11);  // km to AU
    EXPECT_EQ(o.argPeriapsis, 318.15);
    EXPECT_EQ(o.meanAnomaly, 135.27);
    EXPECT_EQ(o.inclination, 5.16);
    EXPECT_EQ(o.ascendingNode, 125.08);
    EXPECT_EQ(o.epoch, 12.5);

    Astro::BodyTableEntry comet = Entry("67P", "Sun", 3.46, 0.64);
    EXPECT_EQ(comet.Orbit().semiMajorAxis, 3.46);  // Keplerian: the orbit as given
}

struct TableCase {
    std::string name;
    std::function<void(Astro::SolarSystemTable&)> change;
    std::string problem;  // a part of the one problem expected
};

class TableProblems : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableProblems, NameTheEntry) {
    Astro::SolarSystemTable table;
    table.bodies = {Entry("Sun", ""), Entry("Earth", "Sun"), Entry("Moon", "Earth", 0.0026, 0.05)};
    // Checks the starting table first, so the problem found later can only come from the change.
    ASSERT_TRUE(table.Problems().empty());
    GetParam().change(table);
    const std::vector<std::string> problems = table.Problems();
    // Exactly one: a single mistake must not set off follow-up messages about other entries.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
}

// Indices count from zero. The Moon is the last entry and nobody's parent, so changing or clearing
// its name can't break another link. An eccentricity of exactly 1 is already refused, as a
// parabola never closes. After the swap in ParentLater the Moon stands at index 1, ahead of the
// Earth it names.
INSTANTIATE_TEST_SUITE_P(
    Table, TableProblems,
    ::testing::Values(
        TableCase{"NoBodies", [](Astro::SolarSystemTable& changed) { changed.bodies.clear(); },
                  "the table has no bodies"},
        TableCase{"RootWithAParent", [](Astro::SolarSystemTable& changed) { changed.bodies[0].parent = "Earth"; },
                  "bodies[0] (Sun): the first entry is the root body"},
        TableCase{"SecondRoot", [](Astro::SolarSystemTable& changed) { changed.bodies[2].parent = ""; },
                  "bodies[2] (Moon): only the first entry may be without a parent"},
        TableCase{"ParentLater",
                  [](Astro::SolarSystemTable& changed) { std::swap(changed.bodies[1], changed.bodies[2]); },
                  "bodies[1] (Moon): the parent \"Earth\" is not named by an earlier entry"},
        TableCase{"UnknownParent", [](Astro::SolarSystemTable& changed) { changed.bodies[2].parent = "Terra"; },
                  "the parent \"Terra\""},
        TableCase{"NameTwice", [](Astro::SolarSystemTable& changed) { changed.bodies[2].name = "Earth"; },
                  "bodies[2] (Earth): the name \"Earth\" is given twice"},
        TableCase{"Unnamed", [](Astro::SolarSystemTable& changed) { changed.bodies[2].name.clear(); },
                  "bodies[2]: the entry has no name"},
        TableCase{"OpenOrbit", [](Astro::SolarSystemTable& changed) { changed.bodies[1].orbit.eccentricity = 1.0; },
                  "bodies[1] (Earth): the eccentricity"},
        TableCase{"NegativeAxis",
                  [](Astro::SolarSystemTable& changed) { changed.bodies[1].orbit.semiMajorAxis = -1.0; },
                  "the semi-major axis"},
        TableCase{"NegativeRadius", [](Astro::SolarSystemTable& changed) { changed.bodies[2].body.radius = -5.0; },
                  "bodies[2] (Moon): the mass and the radius"}),
    Testing::CaseName());

TEST(SolarSystemTable, AProblemIsALoadErrorNamingTheFile) {
    Astro::SolarSystemTable table;
    Engine::LoadReport report;
    Engine::ReadContext context("data/Broken.asset.json", report);
    // Reading an asset runs the table's check as well. The Earth names "Sol", which no earlier
    // entry has, and the message lands in the report together with the path held by the context.
    Engine::TypeOf<Astro::SolarSystemTable>().ReadAsset(
        table, Engine::Json::parse(R"({"bodies": [{"name": "Sun"}, {"name": "Earth", "parent": "Sol"}]})"), context);
    ASSERT_TRUE(report.HasErrors());
    EXPECT_NE(report.Text().find("data/Broken.asset.json"), std::string::npos) << report.Text();
    EXPECT_NE(report.Text().find("bodies[1] (Earth): the parent \"Sol\""), std::string::npos) << report.Text();
}

// ---------------------------------------------------------------- the whole tree

class Build : public Editing {
protected:
    // Two levels below the Sun: the Earth with its Moon, and Mars beside the Earth. The base
    // constructor has run by now, so the world is not playing.
    Build() {
        SceneObject& system = world.CreateObject("Solar System");
        root = &system.AddComponent<AstroRootSystem>();
        // The Moon alone gets element info, so the factor 0.03 and the 8 segments found on it
        // later can only come from here.
        auto moonInfo = std::make_shared<Astro::AstroElementInfo>();
        moonInfo->info.scaleOrbitWithParentVisualFactor = 0.03f;
        moonInfo->info.orbitLine = {1.5f, 8, Engine::Color(0.7f, 0.7f, 0.7f, 1.0f)};
        table.bodies = {Entry("Sun", ""), Entry("Earth", "Sun"), Entry("Moon", "Earth", 0.0026, 0.05),
                        Entry("Mars", "Sun", 1.5)};
        table.bodies[0].body = Testing::MakeBody(2.0e30, 7.0e8);
        table.bodies[2].elementInfo = Engine::AssetRef<Astro::AstroElementInfo>(moonInfo);
    }

    // Null when the object is missing or carries no node, so a test can also use it to show that a
    // body is gone.
    AstroSatelliteSystem* Node(const std::string& name) const {
        SceneObject* object = world.Find("Satellite (" + name + ")");
        return object != nullptr ? object->GetComponent<AstroSatelliteSystem>() : nullptr;
    }

    AstroRootSystem* root = nullptr;
    Astro::SolarSystemTable table;
};

TEST_F(Build, TheTableBecomesTheTreeUnderTheRootSystemWithBakedLines) {
    SolarSystemBuildResult built = BuildSolarSystem(*root, table);
    ASSERT_NE(built.root, nullptr) << built.error;
    EXPECT_EQ(built.nodes, 4);
    // Four entries give four nodes but three lines, since the first entry has no parent to orbit.
    EXPECT_EQ(built.orbitLines, 3);
    // The build links the root to the new tree; without this the root's operations would have no
    // node to act on.
    EXPECT_EQ(root->satelliteSystem.Get(), built.root);
    EXPECT_EQ(built.root, Node("Sun"));
    // The Sun's node gets its own object below the root system here, unlike in SolarTree, where
    // both components share one.
    EXPECT_EQ(built.root->GetSceneObject().ParentObject(), &root->GetSceneObject());
    EXPECT_EQ(built.root->barycenter.mass, 2.0e30);

    // Children in table order, each with its own body and element info.
    ASSERT_EQ(built.root->children.size(), 2u);
    EXPECT_EQ(built.root->children[0].satelliteSystem.Get(), Node("Earth"));
    EXPECT_EQ(built.root->children[1].satelliteSystem.Get(), Node("Mars"));
    AstroSatelliteSystem* earth = Node("Earth");
    ASSERT_EQ(earth->children.size(), 1u);
    EXPECT_EQ(earth->children[0].satelliteSystem.Get(), Node("Moon"));
    EXPECT_EQ(earth->children[0].scaleWithVisualFactor, 0.03f);  // from the Moon's element info
    EXPECT_EQ(Node("Moon")->barycenter.radius, 1.0e6);
    EXPECT_EQ(Node("Moon")->elementInfo.Get(), table.bodies[2].elementInfo.Get());
    EXPECT_EQ(Node("Moon")->GetSceneObject().ParentObject()->Name(), "Orbit (Moon)");
    // The orbit is circular with all angles zero, so Mars starts on the x axis at its full
    // distance of 1.5.
    ExpectNear(Node("Mars")->GetTransform().LocalPosition(), {1.5f, 0.0f, 0.0f});

    // Baked: the Moon's 8 points and the closing one, two vertices each.
    const VLineRenderer* line = world.Find("Orbit (Moon)")->GetComponent<VLineRenderer>();
    ASSERT_TRUE(line->isVisible());
    EXPECT_EQ(line->GetMesh()->VertexCount(), 18u);
    EXPECT_EQ(log.CountType(Engine::LogType::Warning) + log.CountType(Engine::LogType::Error), 0);
}

TEST_F(Build, BuildingAgainReplacesTheTree) {
    ASSERT_NE(BuildSolarSystem(*root, table).root, nullptr);
    table.bodies.pop_back();  // without Mars
    SolarSystemBuildResult again = BuildSolarSystem(*root, table);
    ASSERT_NE(again.root, nullptr);
    // One child means the old tree was removed and not just unlinked. The node count below looks
    // through the whole world for strays: the Sun, the Earth and the Moon make three.
    EXPECT_EQ(root->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(again.root->children.size(), 1u);
    EXPECT_EQ(Node("Mars"), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<AstroSatelliteSystem>().size(), 3u);
}

TEST_F(Build, OrbitTagsStartFlagsAndAttachmentsComeFromTheTable) {
    // An overlay template: a tagged object with a line, made from a live object.
    scene.DefineTag("Orbit_Probe");
    SceneObject& overlay = world.CreateObject("Probe Trajectory");
    overlay.SetTag("Orbit_Probe");
    // Switched off so that the test can follow the flag through the template into the attached
    // copy.
    overlay.AddComponent<VLineRenderer>().SetEnabled(false);
    const std::shared_ptr<Engine::Template> probe = Engine::Template::FromObject(overlay);
    // The template holds what it needs by now. The live object must go, or the search by tag at
    // the end would count it too.
    world.DestroyImmediate(&overlay);

    table.bodies[1].orbitTag = "Orbit";
    table.bodies[2].orbitTag = "Orbit_Moon";
    table.bodies[2].orbitLineEnabled = false;
    table.bodies[0].attachments = {Engine::AssetRef<Engine::Template>(probe)};
    SolarSystemBuildResult built = BuildSolarSystem(*root, table);
    ASSERT_NE(built.root, nullptr) << built.error;
    EXPECT_EQ(built.attachments, 1);

    EXPECT_EQ(world.Find("Orbit (Earth)")->Tag(), "Orbit");
    EXPECT_EQ(world.Find("Orbit (Moon)")->Tag(), "Orbit_Moon");
    EXPECT_EQ(world.Find("Orbit (Mars)")->Tag(), "Untagged");
    EXPECT_TRUE(scene.Tags().contains("Orbit_Moon")) << "the build defines the tags it sets";
    EXPECT_FALSE(world.Find("Orbit (Moon)")->GetComponent<VLineRenderer>()->IsEnabled());
    EXPECT_TRUE(world.Find("Orbit (Earth)")->GetComponent<VLineRenderer>()->IsEnabled());

    // The attachment hangs under the Sun's node, after its orbit objects, in its frame.
    Engine::Transform& sun = Node("Sun")->GetTransform();
    // Two orbit objects, for the Earth and Mars, and then the attachment at index 2. The Moon's
    // orbit hangs under the Earth's node and doesn't count here.
    ASSERT_EQ(sun.ChildCount(), 3u);
    Engine::SceneObject& attached = sun.GetChild(2).GetSceneObject();
    EXPECT_EQ(attached.Name(), "Probe Trajectory");
    EXPECT_EQ(attached.Tag(), "Orbit_Probe");
    EXPECT_FALSE(attached.GetComponent<VLineRenderer>()->IsEnabled());

    // Building again gives one copy, not two.
    ASSERT_NE(BuildSolarSystem(*root, table).root, nullptr);
    EXPECT_EQ(world.FindObjectsWithTag("Orbit_Probe").size(), 1u);
}

TEST_F(Build, ATableWithProblemsLeavesTheSceneAsItWas) {
    ASSERT_NE(BuildSolarSystem(*root, table).root, nullptr);
    // The node's address is the witness: after the failed build both the object found by name and
    // the root's reference must still be this one.
    AstroSatelliteSystem* before = Node("Sun");
    // Mars now names a parent that isn't in the table. The check has to come before the old tree
    // is taken down, since a failed build must keep it.
    table.bodies[3].parent = "Jupiter";
    SolarSystemBuildResult failed = BuildSolarSystem(*root, table);
    EXPECT_EQ(failed.root, nullptr);
    EXPECT_NE(failed.error.find("bodies[3] (Mars): the parent \"Jupiter\""), std::string::npos) << failed.error;
    EXPECT_EQ(Node("Sun"), before);
    EXPECT_EQ(root->satelliteSystem.Get(), before);
}

// ---------------------------------------------------------------- element info, spawner

TEST(AstroElementInfo, EarlierStoredNamesAreReadIntoTheNewFields) {
    Astro::AstroElementInfo info;
    Engine::LoadReport report;
    Engine::ReadContext context("data/Old.asset.json", report);
    // The text uses the earlier keys: name is read into bodyNameKey, prefab into bodyPrefab,
    // scaleWithVisualFactor into scaleOrbitWithParentVisualFactor and bodyScaleFactor into
    // bodyVisualScaleFactor.
    Engine::TypeOf<Astro::AstroElementInfo>().ReadAsset(
        info, Engine::Json::parse(R"({"info": {"name": "body.mars.name", "prefab": null, "scaleWithVisualFactor": 0.5,
                                         "bodyScaleFactor": 0.25, "orbitLine": {"width": 3, "segments": 90},
                                         "overlay": {"visibilityInfo": {"alwaysVisible": true}}},
                                "tourBodyScaling": {"enableOverrides": true, "tourRootBodyScaleOverride": 40}})"),
        context);
    // An earlier name is accepted without any diagnostic, not even a warning, so old assets load
    // quietly.
    EXPECT_EQ(report.Diagnostics().size(), 0u) << report.Text();
    EXPECT_EQ(info.info.bodyNameKey, "body.mars.name");
    EXPECT_FALSE(info.info.bodyPrefab);
    EXPECT_EQ(info.info.scaleOrbitWithParentVisualFactor, 0.5f);
    EXPECT_EQ(info.info.bodyVisualScaleFactor, 0.25f);
    EXPECT_EQ(info.info.orbitLine.segments, 90);
    EXPECT_TRUE(info.info.overlay.visibilityInfo.alwaysVisible);
    EXPECT_TRUE(info.tourBodyScaling.enableOverrides);
    EXPECT_EQ(info.tourBodyScaling.tourRootBodyScaleOverride, 40.0f);

    // Saved under the new names.
    Engine::LoadReport writeReport;
    Engine::WriteContext write("data/Old.asset.json", writeReport);
    const Engine::Json saved = Engine::TypeOf<Astro::AstroElementInfo>().WriteAsset(info, write);
    EXPECT_EQ(saved["info"]["bodyNameKey"], "body.mars.name");
    // 0.25 is exact in binary, so the stored float still equals the double here; a value such as
    // 0.1 would not.
    EXPECT_EQ(saved["info"]["bodyVisualScaleFactor"], 0.25);
    EXPECT_FALSE(saved["info"].contains("name"));
}

TEST(AstroBodySpawner, InstantiatesTheBodyUnderItsObjectBeforeTheFirstFrame) {
    Engine::World world;
    world.CreateScene("SolarSystemScene");
    auto body = std::make_shared<Engine::Template>();
    Engine::LoadReport report;
    Engine::ReadContext context("Body.template.json", report);
    body->ReadFile(R"({"format": "template", "version": 1,
                       "object": {"id": 1, "name": "Comet", "position": [0, 2, 0], "scale": [3, 3, 3]}})",
                   context);
    ASSERT_FALSE(report.HasErrors()) << report.Text();

    SceneObject& holder = world.CreateObject("Holder");
    // Away from the origin, so that local and world position differ: (0, 2, 0) under a holder at
    // (10, 0, 0) is (10, 2, 0) in the world.
    holder.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    AstroBodySpawner& spawner = holder.AddComponent<AstroBodySpawner>();
    spawner.bodyPrefab = Engine::AssetRef<Engine::Template>(body);
    // Setting the template creates nothing yet; the body appears with the first step.
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0u);
    world.Step(0.02f);
    ASSERT_EQ(holder.GetTransform().ChildCount(), 1u);
    const Engine::Transform& comet = holder.GetTransform().GetChild(0);
    EXPECT_EQ(comet.GetSceneObject().Name(), "Comet");
    EXPECT_EQ(comet.LocalPosition(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(comet.LocalScale(), Vector3(3.0f));
    EXPECT_EQ(comet.Position(), Vector3(10.0f, 2.0f, 0.0f));
    world.Step(0.02f);
    EXPECT_EQ(holder.GetTransform().ChildCount(), 1u);  // once
}

}  // namespace
