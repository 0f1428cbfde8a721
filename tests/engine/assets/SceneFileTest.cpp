/*
 * Writes scene files below an asset root, loads them through SceneDocument, and checks the world
 * that results as well as the JSON that a save puts back. The fixture can throw the world and the
 * store away and make new ones while the files stay, so what a test finds after a restart came
 * from disk. One helper builds a rich scene for the round trip tests; the others write small files
 * by hand to pin down how ids are resolved, kept and handed out. Problems of a load are collected
 * in the document's report, which is expected to be empty unless a test breaks a reference on
 * purpose.
 */
#include "AssetRoot.h"
#include "Fixtures.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneDocument.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Engine {
namespace {

using AssetTesting::AssetRoot;
using AssetTesting::DerivedTarget;
using AssetTesting::Info;
using AssetTesting::Mode;
using AssetTesting::Orbit;
using AssetTesting::Probe;
using AssetTesting::Target;

// The root is declared first because the constructor's Start already needs its path, and it is
// destroyed last, after the world and the store. It also outlives a Restart, so files written
// earlier can be loaded by the new store.
class SceneFiles : public ::testing::Test {
protected:
    SceneFiles() { Start(); }
    ~SceneFiles() override { Stop(); }

    // The world is given a raw pointer to the store; ownership stays with the fixture.
    void Start() {
        world = std::make_unique<World>();
        store = std::make_unique<AssetStore>(root.Path());
        world->AddSystem(store.get());
    }
    // The world goes first because it was given a pointer to the store and must not outlive it.
    void Stop() {
        world.reset();
        store.reset();
    }
    // Every pointer and reference into the old world is dead after this. Tests look their objects
    // up again instead of keeping them.
    void Restart() {
        Stop();
        Start();
    }

    AssetRoot root;
    std::unique_ptr<World> world;
    std::unique_ptr<AssetStore> store;
};

// Builds a scene with every kind of field, reference and binding.
void BuildScene(World& world, AssetStore& store) {
    // The caller must have written data/Info.asset.json first, because the probe loads it from the
    // store below. The three objects form a chain, Root over Child over Leaf, and the values set
    // here are the ones the tests compare with after loading.
    Scene& scene = world.CreateScene("Built");
    scene.DefineTag("Probe");
    SceneObject& top = world.CreateObject("Root", &scene);
    top.SetTag("Probe");
    top.SetLayer(3);
    top.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    top.GetTransform().SetLocalRotation(Rotation::Euler(10.0f, 20.0f, 30.0f));
    top.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    SceneObject& child = world.CreateObject("Child", &scene);
    child.GetTransform().SetParent(&top.GetTransform(), false);
    SceneObject& leaf = world.CreateObject("Leaf", &scene);
    leaf.GetTransform().SetParent(&child.GetTransform(), false);

    Probe& probe = top.AddComponent<Probe>();
    Target& target = child.AddComponent<Target>();
    DerivedTarget& derived = leaf.AddComponent<DerivedTarget>();
    derived.extra = 9;
    // A disabled component and, next, an inactive object: both states have to be stored
    // separately. Leaf itself stays active and is off only through its parent.
    derived.SetEnabled(false);
    child.SetActive(false);
    // Child refers up to the probe on Root, and the probe refers down to this target. With such a
    // cycle no order of creating the components lets every reference be resolved as soon as it is
    // read.
    target.back = &probe;

    probe.flag = true;
    probe.count = -42;
    // 0.1 has no exact float form, so the saved text has to be one that reads back to the same
    // bits; the later comparison is exact.
    probe.speed = 0.1f;
    probe.time = 8765.4321;
    // The quotation marks have to be escaped in the file and come back unescaped.
    probe.label = "Earth \"blue\"";
    probe.mode = Mode::Fast;
    probe.level = AssetTesting::Level::High;
    probe.offset = {0.5f, -1.25f, 1e-7f};
    probe.turn = Rotation::Euler(0.0f, 90.0f, 0.0f);
    probe.tint = Color(0.25f, 0.5f, 0.75f, 0.5f);
    probe.orbit = Orbit{0.0167, 1.00000261};
    probe.orbits = {Orbit{0.2, 0.39}, Orbit{0.0068, 0.72}};
    // The empty string in the middle must survive as an entry, or the list would shrink from 3 to
    // 2.
    probe.names = {"a", "", "c"};
    probe.other = &child;
    probe.otherTransform = &leaf.GetTransform();
    probe.target = &target;
    // The list holds a derived component next to a plain one, so a reference must accept a subtype
    // of its declared type.
    probe.targets = {&target, &derived};
    // This asset has a file of its own and is saved as its path. The text asset made below exists
    // in memory alone, so the scene file has to carry its content.
    probe.info = store.Load<Info>("data/Info.asset.json");
    auto text = std::make_shared<TextAsset>();
    text->SetName("Notes");
    text->SetText("line one\nline two\n");
    probe.text = text;
    // Set to something other than its default of 7, so a load that yields 7 proves the value was
    // left out of the file.
    probe.notStored = 99;
    EXPECT_TRUE(probe.onClick.AddBinding(target, "Toggle", SceneArgument::Bool(true)));
    // The target here is an object, not a component. This binding turns Leaf off before the later
    // Ping reaches a component on that same object.
    EXPECT_TRUE(probe.onClick.AddBinding(leaf, "SetActive", SceneArgument::Bool(false)));
    EXPECT_TRUE(probe.onClick.AddBinding(target, "Say", SceneArgument::String("hi")));
    EXPECT_TRUE(probe.onClick.AddBinding(target, "Focus", SceneArgument::ObjectRef(&leaf)));
    EXPECT_TRUE(probe.onClick.AddBinding(target, "Count", SceneArgument::Int(7)));
    EXPECT_TRUE(probe.onClick.AddBinding(derived, "Ping"));
    // The dynamic binding comes before the fixed one on purpose of order: after an Invoke,
    // lastFloat holds the 2.5 of the binding that ran last.
    EXPECT_TRUE(probe.onValue.AddDynamicBinding(target, "Speed"));
    EXPECT_TRUE(probe.onValue.AddBinding(target, "Speed", SceneArgument::Float(2.5f)));
}

// The stored key "name" is read into the member bodyNameKey, so the key in the file and the
// member's name differ.
const char* const kInfo = R"({"format": "asset", "version": 1, "type": "AssetTesting.Info",
  "fields": {"name": "body.earth.name", "factor": 0.5}})";

TEST_F(SceneFiles, LoadSaveLoadKeepsObjectsFieldsReferencesAndBindings) {
    root.Write("data/Info.asset.json", kInfo);
    BuildScene(*world, *store);
    // Adopt ties a document to a scene that was built in code and gives it the path that Save
    // writes to.
    auto built = SceneDocument::Adopt(*world->FindScene("Built"), *store, "scenes/Built.scene.json");
    built->Save();
    std::string firstText = root.Read("scenes/Built.scene.json");
    // Setting this environment variable to any value prints the saved scene for reading; the
    // checks are the same either way.
    if (std::getenv("SOLAR_PRINT_SCENE") != nullptr) std::printf("%s", firstText.c_str());

    // From here on nothing of the built scene is left except the file and the text copied from it.
    Restart();
    auto loaded = SceneDocument::Load(*world, *store, "scenes/Built.scene.json");
    EXPECT_TRUE(loaded->Report().Empty()) << loaded->Report().Text();
    Scene& scene = loaded->GetScene();
    EXPECT_EQ(scene.Name(), "Built");
    EXPECT_EQ(world->ActiveScene(), &scene);
    EXPECT_TRUE(scene.Tags().count("Probe"));
    // The counts are asserted before each step down the tree because the next line indexes into
    // it.
    ASSERT_EQ(scene.RootObjects().size(), 1u);
    SceneObject& top = *scene.RootObjects()[0];
    ASSERT_EQ(top.ChildObjectCount(), 1u);
    SceneObject& child = top.ChildObject(0);
    ASSERT_EQ(child.ChildObjectCount(), 1u);
    SceneObject& leaf = child.ChildObject(0);
    EXPECT_EQ(top.Name(), "Root");
    EXPECT_EQ(top.Tag(), "Probe");
    EXPECT_EQ(top.Layer(), 3);
    EXPECT_EQ(top.GetTransform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(top.GetTransform().LocalRotation(), Rotation::Euler(10.0f, 20.0f, 30.0f));
    EXPECT_EQ(top.GetTransform().LocalScale(), Vector3(2.0f));
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_TRUE(leaf.ActiveSelf());
    // Leaf was saved as active, and is off in the hierarchy because Child is inactive. The two
    // flags must not be mixed up when saving.
    EXPECT_FALSE(leaf.ActiveInHierarchy());

    Probe* probe = top.GetComponent<Probe>();
    Target* target = child.GetComponent<Target>();
    auto* derived = leaf.GetComponent<DerivedTarget>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(derived, nullptr);
    EXPECT_FALSE(derived->IsEnabled());
    EXPECT_EQ(derived->extra, 9);
    // This reference was not set when the scene was built, so it has to come back as null without
    // an entry in the report.
    EXPECT_EQ(derived->back.Get(), nullptr);
    EXPECT_EQ(target->back.Get(), probe);

    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -42);
    EXPECT_EQ(probe->speed, 0.1f);
    EXPECT_EQ(probe->time, 8765.4321);
    EXPECT_EQ(probe->label, "Earth \"blue\"");
    EXPECT_EQ(probe->mode, Mode::Fast);
    EXPECT_EQ(probe->level, AssetTesting::Level::High);
    EXPECT_EQ(probe->offset, Vector3(0.5f, -1.25f, 1e-7f));
    EXPECT_EQ(probe->turn, Rotation::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(probe->tint, Color(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_EQ(probe->orbit, (Orbit{0.0167, 1.00000261}));
    EXPECT_EQ(probe->orbits, (std::vector<Orbit>{Orbit{0.2, 0.39}, Orbit{0.0068, 0.72}}));
    EXPECT_EQ(probe->names, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(probe->other.Get(), &child);
    EXPECT_EQ(probe->otherTransform.Get(), &leaf.GetTransform());
    EXPECT_EQ(probe->target.Get(), target);
    ASSERT_EQ(probe->targets.size(), 2u);
    EXPECT_EQ(probe->targets[0].Get(), target);
    EXPECT_EQ(probe->targets[1].Get(), derived);
    // 99 was set before saving. The 7 is the member's default, since the file has no value for it.
    EXPECT_EQ(probe->notStored, 7);
    ASSERT_TRUE(probe->info);
    EXPECT_EQ(probe->info->bodyNameKey, "body.earth.name");
    EXPECT_EQ(probe->info->factor, 0.5f);
    // Comparing addresses shows that the path was resolved through the store: a further Load
    // returns the same instance that the field holds, not a second copy.
    EXPECT_EQ(probe->info.Get(), store->Load<Info>("data/Info.asset.json").Get());
    ASSERT_TRUE(probe->text);
    EXPECT_EQ(probe->text->Text(), "line one\nline two\n");
    EXPECT_EQ(probe->text->Name(), "Notes");

    // All six bindings must be there, in the order they were added, before they are indexed below.
    ASSERT_EQ(probe->onClick.BindingCount(), 6u);
    const auto& bindings = probe->onClick.Bindings();
    EXPECT_EQ(bindings[0].target.Get(), target);
    EXPECT_EQ(bindings[0].operation, "Toggle");
    EXPECT_EQ(bindings[0].argument, BindingArgument::Bool);
    EXPECT_TRUE(bindings[0].value.boolValue);
    EXPECT_EQ(bindings[1].target.Get(), &leaf);
    EXPECT_EQ(bindings[1].operation, "SetActive");
    EXPECT_EQ(bindings[2].value.stringValue, "hi");
    EXPECT_EQ(bindings[3].value.objectValue.Get(), &leaf);
    EXPECT_EQ(bindings[4].value.intValue, 7);
    EXPECT_EQ(bindings[5].target.Get(), derived);
    ASSERT_EQ(probe->onValue.BindingCount(), 2u);
    // A dynamic binding is kept as a kind of its own, so it does not turn into a fixed argument of
    // zero on loading.
    EXPECT_EQ(probe->onValue.Bindings()[0].argument, BindingArgument::Dynamic);
    EXPECT_EQ(probe->onValue.Bindings()[1].value.floatValue, 2.5f);

    // Saving what was loaded gives the same file, byte for byte.
    loaded->SaveAs("scenes/Again.scene.json");
    EXPECT_EQ(root.Read("scenes/Again.scene.json"), firstText);
}

TEST_F(SceneFiles, LoadedBindingsRunInOrderWithTheirArguments) {
    root.Write("data/Info.asset.json", kInfo);
    BuildScene(*world, *store);
    SceneDocument::Adopt(*world->FindScene("Built"), *store, "scenes/Built.scene.json")->Save();
    Restart();
    auto loaded = SceneDocument::Load(*world, *store, "scenes/Built.scene.json");
    SceneObject& top = *loaded->GetScene().RootObjects()[0];
    SceneObject& child = top.ChildObject(0);
    SceneObject& leaf = child.ChildObject(0);
    // Child was saved inactive. Turning it on makes Leaf active in the hierarchy, so Leaf being
    // off after the Invoke can be put down to the SetActive binding.
    child.SetActive(true);
    ASSERT_TRUE(leaf.ActiveInHierarchy());
    Probe& probe = *top.GetComponent<Probe>();
    Target& target = *child.GetComponent<Target>();
    probe.onClick.Invoke();
    // Four of the six bindings aim at this component. The other two go to Leaf and to the
    // component on it, and are checked next.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Toggle(true)", "Say(hi)", "Focus(Leaf)", "Count(7)"}));
    EXPECT_FALSE(leaf.ActiveSelf());
    // Ping arrives although the component is disabled and its object has just been turned off:
    // neither state stops a binding.
    EXPECT_EQ(leaf.GetComponent<DerivedTarget>()->calls, (std::vector<std::string>{"Ping"}));
    target.calls.clear();
    probe.onValue.Invoke(0.75f);
    // Both bindings ran, the dynamic one with 0.75 and then the fixed one with 2.5.
    EXPECT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.lastFloat, 2.5f);  // the fixed argument ran last
}

TEST_F(SceneFiles, SavedFileIsReadableJsonInDeclarationOrder) {
    root.Write("data/Info.asset.json", kInfo);
    BuildScene(*world, *store);
    SceneDocument::Adopt(*world->FindScene("Built"), *store, "scenes/Built.scene.json")->Save();
    Json file = Json::parse(root.Read("scenes/Built.scene.json"));
    EXPECT_EQ(file["format"], "scene");
    EXPECT_EQ(file["tags"], Json::array({"Probe"}));
    const Json& top = file["objects"][0];
    EXPECT_EQ(top["name"], "Root");
    const Json& probe = top["components"][0];
    EXPECT_EQ(probe["type"], "AssetTesting.Probe");
    std::vector<std::string> keys;
    // The keys are visited in file order. A JSON type that sorted them would put "count" ahead of
    // "flag" and fail the checks below.
    for (const auto& item : probe["fields"].items()) keys.push_back(item.key());
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[0], "flag");
    EXPECT_EQ(keys[1], "count");
    // Widening 0.1f to double and printing that would give 0.10000000149011612, which is not equal
    // to 0.1.
    EXPECT_EQ(probe["fields"]["speed"], Json(0.1));  // the shortest text of the float
    // The two enums are stored differently: mode by the name of its value, level by its number.
    EXPECT_EQ(probe["fields"]["mode"], "Fast");
    EXPECT_EQ(probe["fields"]["level"], 5);
    EXPECT_EQ(probe["fields"]["info"], "data/Info.asset.json");
    // The leading '#' marks a reference to an asset inside this file, found in its "assets" list,
    // where the field above holds a path to a file.
    EXPECT_EQ(probe["fields"]["text"].get<std::string>().front(), '#');
    EXPECT_FALSE(probe["fields"].contains("notStored"));
    EXPECT_EQ(file["assets"][0]["type"], "Engine.TextAsset");
    EXPECT_EQ(file["assets"][0]["name"], "Notes");
}

TEST_F(SceneFiles, CreationStepsRunAfterEveryFieldIsSet) {
    // The watcher comes first in the file and refers to a component further down; its
    // creation step still sees the reference set.
    root.Write("scenes/Steps.scene.json", R"({"format": "scene", "version": 1, "objects": [
      {"id": 1, "name": "A", "components": [{"id": 2, "type": "AssetTesting.AwakeWatcher", "fields": {"target": 4}}]},
      {"id": 3, "name": "B", "components": [{"id": 4, "type": "AssetTesting.Target"}]}]})");
    // The creation steps run within Load: no frame is stepped before the watcher is checked.
    auto loaded = SceneDocument::Load(*world, *store, "scenes/Steps.scene.json");
    EXPECT_TRUE(loaded->Report().Empty()) << loaded->Report().Text();
    auto* watcher = world->Find("A")->GetComponent<AssetTesting::AwakeWatcher>();
    EXPECT_TRUE(watcher->sawTarget);
    EXPECT_EQ(watcher->target.Get(), world->Find("B")->GetComponent<Target>());
}

// A file of 256 KB and more is parsed in parts and freed on the document's own thread after
// the load: the world is whole at once, and stays so whichever goes first.
TEST_F(SceneFiles, ALargeFileLoadsWholeAndItsDocumentMayGoAtAnyTime) {
    // 256 KB spread over 4000 objects is about 66 bytes each, and every entry written below is
    // longer than that. Lowering the count or shortening the text can drop the file under the size
    // this test is about.
    constexpr int kObjects = 4000;
    std::string text = R"({"format": "scene", "version": 1, "objects": [)";
    // Three ids per round: i = 2 gives object 7, probe 8 and target 9, and aims at 6, the target
    // of object 1. Object 0 has nothing before it, so its reference is null.
    for (int i = 0; i < kObjects; ++i) {
        if (i > 0) text += ",\n  ";
        // Object 3i+1 holds a probe (3i+2) aimed at the target (3i) of the object before it,
        // and its own target (3i+3).
        text += R"({"id": )" + std::to_string(3 * i + 1) + R"(, "name": "Object )" + std::to_string(i) +
                R"(", "components": [{"id": )" + std::to_string(3 * i + 2) +
                R"(, "type": "AssetTesting.Probe", "fields": {"label": "label of object )" + std::to_string(i) +
                R"(", "count": )" + std::to_string(i) + R"(, "target": )" + (i > 0 ? std::to_string(3 * i) : "null") +
                R"(}}, {"id": )" + std::to_string(3 * i + 3) + R"(, "type": "AssetTesting.Target"}]})";
    }
    text += "]}";
    ASSERT_GE(text.size(), 256u * 1024u);
    root.Write("scenes/Large.scene.json", text);
    for (bool documentFirst : {true, false}) {
        SCOPED_TRACE(documentFirst ? "document first" : "world first");
        auto loaded = SceneDocument::Load(*world, *store, "scenes/Large.scene.json");
        EXPECT_TRUE(loaded->Report().Empty()) << loaded->Report().Text();
        // In the first round the document is gone before the world is looked at. In the second it
        // lives until the end of the round, past the Restart that removes its world and store.
        if (documentFirst) loaded.reset();
        const std::vector<Probe*> probes = world->FindObjectsOfType<Probe>();
        ASSERT_EQ(probes.size(), static_cast<size_t>(kObjects));
        // The samples are both ends, the second and a middle object. Object 0 is left out of the
        // reference check below because its target is null.
        for (int i : {0, 1, kObjects / 2, kObjects - 1}) {
            SceneObject* object = world->Find("Object " + std::to_string(i));
            ASSERT_NE(object, nullptr);
            Probe* probe = object->GetComponent<Probe>();
            EXPECT_EQ(probe->label, "label of object " + std::to_string(i));
            EXPECT_EQ(probe->count, i);
            if (i > 0) {
                EXPECT_EQ(probe->target.Get(), world->Find("Object " + std::to_string(i - 1))->GetComponent<Target>());
            }
        }
        // Gives the next round an empty world. In the round where the world goes first, this is
        // the step that takes it away from under the live document.
        Restart();
    }
}

// References resolve whatever range a file's ids come from: near 1, a range far from 1 (as
// files made from an id range are), ids below the first one read, far beyond it, the largest.
struct IdCase {
    const char* name;
    int first;   // the object that holds the probe
    int probe;
    int second;  // the object that holds the target
    int target;
    int missing;  // an id that no object or component of the file has
};

// SceneFiles already derives from the test base class, so only the parameter interface is added
// here; TestWithParam would bring in that base a second time.
class SceneFileIds : public SceneFiles, public ::testing::WithParamInterface<IdCase> {};

TEST_P(SceneFileIds, AReferenceFindsItsTargetAndAMissingIdIsAnError) {
    const IdCase& c = GetParam();
    const auto id = [](int value) { return std::to_string(value); };
    // Builds the same file for both loads; only the id that the probe refers to changes. The
    // holder is written first, so the reference points forward to a component not yet read.
    const auto scene = [&](int targetRef) {
        return R"({"format": "scene", "version": 1, "objects": [
            {"id": )" + id(c.first) + R"(, "name": "Holder", "components": [{"id": )" + id(c.probe) +
               R"(, "type": "AssetTesting.Probe", "fields": {"target": )" + id(targetRef) + R"(}}]},
            {"id": )" + id(c.second) + R"(, "name": "Aimed", "components": [{"id": )" + id(c.target) +
               R"(, "type": "AssetTesting.Target"}]}]})";
    };
    root.Write("scenes/Ids.scene.json", scene(c.target));
    auto loaded = SceneDocument::Load(*world, *store, "scenes/Ids.scene.json");
    EXPECT_TRUE(loaded->Report().Empty()) << loaded->Report().Text();
    Probe* probe = world->Find("Holder")->GetComponent<Probe>();
    EXPECT_EQ(probe->target.Get(), world->Find("Aimed")->GetComponent<Target>());

    // The second file goes to the same path, so it is loaded by a new store into a new world,
    // where nothing of the first load can answer for it.
    Restart();
    root.Write("scenes/Ids.scene.json", scene(c.missing));
    auto broken = SceneDocument::Load(*world, *store, "scenes/Ids.scene.json");
    // A missing id does not make Load throw. The document is still returned, and the error in its
    // report names the id.
    EXPECT_NE(broken->Report().Text().find("no object or component with id " + id(c.missing)), std::string::npos)
        << broken->Report().Text();
}

// In BelowTheFirst the first id read is 450010 and the target is 450002. In FarBeyondTheFirst 1 <<
// 22 is 4194304, so the target is 4194317 and the missing id 4194318. TheLargest ends at
// 2147483647, the top of a 32-bit int, so arithmetic that goes past an id would overflow there.
INSTANTIATE_TEST_SUITE_P(Ranges, SceneFileIds,
                         ::testing::Values(IdCase{"NearOne", 1, 2, 3, 4, 9},
                                           IdCase{"FarFromOne", 450001, 450002, 450003, 450004, 450009},
                                           IdCase{"BelowTheFirst", 450010, 450011, 450001, 450002, 450005},
                                           IdCase{"FarBeyondTheFirst", 5, 6, 5 + (1 << 22) + 7, 5 + (1 << 22) + 8,
                                                  5 + (1 << 22) + 9},
                                           IdCase{"TheLargest", 1, 2, 2147483646, 2147483647, 3}),
                         [](const ::testing::TestParamInfo<IdCase>& row) { return std::string(row.param.name); });

TEST_F(SceneFiles, ATransformTypeReplacesTheObjectsTransformAndRoundTrips) {
    // The transform entry has no id of its own. The user's "rect" gives 1, the id of the object,
    // and is still expected to resolve to that object's transform.
    const char* text = R"({"format": "scene", "version": 1, "objects": [
      {"id": 1, "name": "Panel", "position": [1, 2, 3], "components": [
        {"type": "AssetTesting.WideTransform", "fields": {"width": 250}},
        {"id": 2, "type": "AssetTesting.WideUser", "fields": {"rect": 1}}],
       "children": [{"id": 3, "name": "Inner"}]}]})";
    root.Write("scenes/Wide.scene.json", text);
    auto loaded = SceneDocument::Load(*world, *store, "scenes/Wide.scene.json");
    EXPECT_TRUE(loaded->Report().Empty()) << loaded->Report().Text();
    SceneObject& panel = *world->Find("Panel");
    // GetTransform returns the base type, so the cast tells whether the object really holds the
    // wide one. The position is given on the object and must reach this replacement.
    auto* wide = dynamic_cast<AssetTesting::WideTransform*>(&panel.GetTransform());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 250.0f);
    EXPECT_EQ(wide->LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // The child has to hang under the replacing transform, not under one that was discarded.
    EXPECT_EQ(world->Find("Inner")->ParentObject(), &panel);
    EXPECT_EQ(panel.GetComponent<AssetTesting::WideUser>()->rect.Get(), wide);
    loaded->SaveAs("scenes/Wide2.scene.json");
    Json saved = Json::parse(root.Read("scenes/Wide2.scene.json"));
    const Json& components = saved["objects"][0]["components"];
    EXPECT_EQ(components[0]["type"], "AssetTesting.WideTransform");
    // The form is kept on saving: no id for the transform, and the reference to it written as the
    // id of its object.
    EXPECT_FALSE(components[0].contains("id"));
    EXPECT_EQ(components[1]["fields"]["rect"], 1);
}

TEST_F(SceneFiles, NewObjectsTakeTheSmallestFreeIdsAndKeptOnesKeepTheirs) {
    // Ids 1 and 2 kept, 3 and 4 free (their objects are gone), 350001 from a hand-kept range.
    root.Write("scenes/Ids.scene.json", R"({"format": "scene", "version": 1, "objects": [
      {"id": 1, "name": "Kept", "children": [{"id": 2, "name": "Child"}, {"id": 3, "name": "Gone",
        "children": [{"id": 4, "name": "GoneToo"}]}]},
      {"id": 350001, "name": "High"}]})");
    auto loaded = SceneDocument::Load(*world, *store, "scenes/Ids.scene.json");
    // Destroying Gone takes its child GoneToo along, which frees both 3 and 4.
    world->DestroyImmediate(world->Find("Gone"));
    SceneObject& fresh = world->CreateObject("Fresh", world->FindScene("Ids"));
    SceneObject& freshChild = world->CreateObject("FreshChild", world->FindScene("Ids"));
    freshChild.GetTransform().SetParent(&fresh.GetTransform(), false);
    world->CreateObject("Third", world->FindScene("Ids"));
    // Ids are given out during the save, parents before children and one root after the other:
    // Fresh gets 3, FreshChild 4 and Third 5. The high 350001 does not push new ids to 350002.
    loaded->Save();
    Json saved = Json::parse(root.Read("scenes/Ids.scene.json"));
    const Json& objects = saved["objects"];
    // The roots are Kept, High, Fresh and Third, with the loaded ones ahead of the new ones.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]["id"], 1);
    EXPECT_EQ(objects[0]["children"][0]["id"], 2);
    EXPECT_EQ(objects[1]["id"], 350001);
    EXPECT_EQ(objects[2]["id"], 3);
    EXPECT_EQ(objects[2]["children"][0]["id"], 4);
    EXPECT_EQ(objects[3]["id"], 5);
}

// An edit command keeps what it makes in a range of its own; an id that a kept object holds
// stays with it, and the object that asked for it takes a free one.
TEST_F(SceneFiles, IdsSetForNewObjectsAreTheirsInTheSaveUnlessAnotherObjectKeepsThem) {
    root.Write("scenes/Range.scene.json", R"({"format": "scene", "version": 1, "objects": [
      {"id": 1, "name": "Kept"}, {"id": 600001, "name": "Holder"}]})");
    auto loaded = SceneDocument::Load(*world, *store, "scenes/Range.scene.json");
    Scene* scene = world->FindScene("Range");
    SceneObject& made = world->CreateObject("Made", scene);
    SceneObject& child = world->CreateObject("MadeChild", scene);
    child.GetTransform().SetParent(&made.GetTransform(), false);
    SceneObject& clash = world->CreateObject("Clash", scene);
    loaded->SetFileId(made, 600010);
    loaded->SetFileId(child, 600011);
    // Holder was loaded with this id, so the request loses. It is settled in the save, not here.
    loaded->SetFileId(clash, 600001);
    loaded->Save();
    Json saved = Json::parse(root.Read("scenes/Range.scene.json"));
    const Json& objects = saved["objects"];
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[1]["id"], 600001);
    EXPECT_EQ(objects[1]["name"], "Holder");
    EXPECT_EQ(objects[2]["id"], 600010);
    EXPECT_EQ(objects[2]["children"][0]["id"], 600011);
    EXPECT_EQ(objects[3]["name"], "Clash");
    // 1 is taken by Kept, so 2 is the smallest free id, and the refused 600001 does not lead to a
    // neighbour such as 600002.
    EXPECT_EQ(objects[3]["id"], 2);
}

TEST_F(SceneFiles, NotPlayingRunsNoStepsOfOrdinaryComponents) {
    // This has to come before the load, because creation steps run inside it. The component is
    // still created and can be found; its step has just not run.
    world->SetPlaying(false);
    root.Write("scenes/Steps.scene.json", R"({"format": "scene", "version": 1, "objects": [
      {"id": 1, "name": "A", "components": [{"id": 2, "type": "AssetTesting.AwakeWatcher"}]}]})");
    auto loaded = SceneDocument::Load(*world, *store, "scenes/Steps.scene.json");
    EXPECT_FALSE(world->Find("A")->GetComponent<AssetTesting::AwakeWatcher>()->awoke);
}

}  // namespace
}  // namespace Engine
