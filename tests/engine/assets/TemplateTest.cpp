/*
 * Writes template files under an asset root, loads them through the store and makes live copies of
 * them in a world. One group of tests uses spawner components that ask for further copies during
 * their creation steps, and checks that a template which leads back to itself is refused once
 * while the frames go on. The others use a body with a child, whose references point both ways, to
 * check that each copy is wired to its own parts, keeps its pose and can be copied or turned into
 * a template again. A template's file has to be written before the store is asked for it.
 */
#include "AssetRoot.h"
#include "Fixtures.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using AssetTesting::AssetRoot;
using AssetTesting::AwakeWatcher;
using AssetTesting::Probe;
using AssetTesting::Target;

// A body with a child; the probe refers to the child's target, the target back to the
// probe, and the probe's click is bound to the child's target.
const char* const kBody = R"({
  "format": "template", "version": 1, "tags": ["Body"],
  "object": {
    "id": 1, "name": "Body", "tag": "Body", "position": [3, 0, 0],
    "components": [
      {"id": 2, "type": "AssetTesting.Probe", "fields": {
        "count": 5, "target": 4, "other": 3,
        "onClick": [{"target": 4, "operation": "Say", "string": "click"}]}}
    ],
    "children": [
      {"id": 3, "name": "Moon", "position": [0, 1, 0], "components": [
        {"id": 4, "type": "AssetTesting.Target", "fields": {"back": 2}},
        {"id": 5, "type": "AssetTesting.AwakeWatcher", "fields": {"target": 4}}]}
    ]
  }
})";

// Member order matters: store is built from root.Path() and scene is created by world, so root and
// world must come before them.
class Templates : public ::testing::Test {
protected:
    Templates() {
        // The constructor body runs after the members are built, so the store is complete when the
        // world is given its address.
        world.AddSystem(&store);
        root.Write("templates/Body.template.json", kBody);
    }

    AssetRoot root;
    World world;
    AssetStore store{root.Path()};
    Scene& scene = world.CreateScene("Test");
};

// The step and underItself go into the template file, while message is the middle part of the
// expected error, between the fixed words around it.
struct SelfCase {
    std::string name;
    std::string step;
    bool underItself;
    std::string message;
    friend void PrintTo(const SelfCase& c, std::ostream* os) { *os << c.name; }
};

// Templates is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SelfInstantiation : public Templates, public ::testing::WithParamInterface<SelfCase> {};

// Once such a template hung the first frame, or overflowed the stack, nesting copies for
// ever. Now the one copy the scene asks for is made, its own request is refused with an
// error naming the template, and the frames go on.
TEST_P(SelfInstantiation, IsRefusedByNameAndTheFrameGoesOn) {
    const SelfCase& c = GetParam();
    // The prefab field names the very file it stands in, so each copy comes with a spawner that
    // asks for the same template again.
    root.Write("templates/Self.template.json",
               R"({"format": "template", "version": 1, "object": {"id": 1, "name": "Self", "components": [
                   {"id": 2, "type": "AssetTesting.Spawner", "fields": {"prefab": "templates/Self.template.json",
                    "step": ")" + c.step + R"(", "underItself": )" + (c.underItself ? "true" : "false") + "}}]}}");
    AssetRef<Template> self = store.Load<Template>("templates/Self.template.json");
    LogCapture log;
    SceneObject& spawner = world.CreateObject("Spawner", &scene);
    auto& first = spawner.AddComponent<AssetTesting::Spawner>();
    first.prefab = self;
    // The scene's own spawner uses Start in each case; the step under test belongs to the spawner
    // inside the template.
    first.step = AssetTesting::SpawnStep::Start;
    world.Step();
    // The second step gives a copy made in the first one another frame to act in, so a loop that
    // is not stopped would show in the count below.
    world.Step();
    // A refused request must leave nothing behind: a third spawner here would mean that a copy was
    // made, even if the error was logged as well.
    EXPECT_EQ(world.FindObjectsOfType<AssetTesting::Spawner>().size(), 2u) << "the scene's spawner and its one copy";
    EXPECT_EQ(log.CountContaining(LogType::Error, "templates/Self.template.json: the template instantiates itself " +
                                                      c.message + "; the copy is not made"),
              1)
        << log.Entries().size();
}

// The two steps reach the refusal differently. Awake runs inside the Instantiate call, so the
// template is still being instantiated; Start is reported as coming from an instance that already
// exists. Where the copy would stand does not change the message here.
INSTANTIATE_TEST_SUITE_P(
    Table, SelfInstantiation,
    ::testing::Values(SelfCase{"FromStartUnderItself", "Start", true, "from the Start step of one of its instances"},
                      SelfCase{"FromStartAtTheRoot", "Start", false, "from the Start step of one of its instances"},
                      SelfCase{"FromAwakeUnderItself", "Awake", true, "while it is being instantiated"},
                      SelfCase{"FromAwakeAtTheRoot", "Awake", false, "while it is being instantiated"}),
    Testing::CaseName());

// With templates 3 and loops set, the chain is T0, T1, T2 and back to T0; without loops T2 has no
// prefab and the chain ends there.
struct LoopCase {
    std::string name;
    int templates;  // T0 spawns T1, ..., the last spawns T0 when loops
    bool loops;
    std::string step;
    bool underItself;
    std::string message;  // what the error says of T0, when loops
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class LoopInstantiation : public Templates, public ::testing::WithParamInterface<LoopCase> {};

// A loop through several templates (each copy's spawner making the next template, the last
// one the first again) nested copies for ever, one per frame, when the copies stood at the
// root. Now each template is made once, the first one's second copy is refused with an
// error naming it, and the frames go on.
TEST_P(LoopInstantiation, IsRefusedByNameAndTheFrameGoesOn) {
    const LoopCase& c = GetParam();
    auto file = [](int i) { return "templates/Loop" + std::to_string(i) + ".template.json"; };
    for (int i = 0; i < c.templates; ++i) {
        const bool last = i + 1 == c.templates;
        // For three templates, files 0 and 1 name files 1 and 2, and file 2 names file 0 or holds
        // null. The quotes are part of the string, because null must be written without them.
        const std::string prefab = last && !c.loops ? "null" : "\"" + file(last ? 0 : i + 1) + "\"";
        root.Write(file(i), R"({"format": "template", "version": 1, "object": {"id": 1, "name": "Loop)" +
                                std::to_string(i) + R"(", "components": [
                   {"id": 2, "type": "AssetTesting.Spawner", "fields": {"prefab": )" + prefab + R"(,
                    "step": ")" + c.step + R"(", "underItself": )" + (c.underItself ? "true" : "false") + "}}]}}");
    }
    AssetRef<Template> first = store.Load<Template>(file(0));
    LogCapture log;
    SceneObject& spawner = world.CreateObject("Spawner", &scene);
    auto& start = spawner.AddComponent<AssetTesting::Spawner>();
    start.prefab = first;
    start.step = AssetTesting::SpawnStep::Start;
    // The scene's spawner follows the case here too, so the first copy is placed the same way as
    // the later ones.
    start.underItself = c.underItself;
    // Gives 9 frames for two templates and 12 for three. At one new copy per frame, that is enough
    // for a running loop to go round more than once and spoil the count.
    for (int frame = 0; frame < 3 * c.templates + 3; ++frame) world.Step();
    EXPECT_EQ(world.FindObjectsOfType<AssetTesting::Spawner>().size(), static_cast<size_t>(c.templates) + 1)
        << "the scene's spawner and one copy of each template";
    // The count alone could be met by two copies of one template and none of another, so each name
    // is looked up as well.
    for (int i = 0; i < c.templates; ++i) EXPECT_NE(world.Find("Loop" + std::to_string(i)), nullptr) << i;
    // Counts refusals whatever file they name. Together with the count for file(0) below, it shows
    // that the one refusal concerns the first template and no other.
    const int errors = log.CountContaining(LogType::Error, "the template instantiates itself");
    if (c.loops) {
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(log.CountContaining(LogType::Error, file(0) + ": the template instantiates itself " + c.message +
                                                          "; the copy is not made"),
                  1);
    } else {
        EXPECT_EQ(errors, 0);
    }
}

// At the root the second request for T0 comes from a copy that does not stand under T0's instance,
// so the error speaks of other templates. When copies are nested, the request comes from beneath
// an instance of T0 and reads as it does for a template that makes itself. The two chains without
// a loop check that plain nesting of different templates is not refused.
INSTANTIATE_TEST_SUITE_P(
    Table, LoopInstantiation,
    ::testing::Values(
        LoopCase{"TwoFromStartAtTheRoot", 2, true, "Start", false,
                 "through other templates, from the Start step of a copy that one of its instances made"},
        LoopCase{"ThreeFromStartAtTheRoot", 3, true, "Start", false,
                 "through other templates, from the Start step of a copy that one of its instances made"},
        LoopCase{"TwoFromStartUnderThemselves", 2, true, "Start", true, "from the Start step of one of its instances"},
        LoopCase{"TwoFromAwakeAtTheRoot", 2, true, "Awake", false, "while it is being instantiated"},
        LoopCase{"AChainWithoutALoopAtTheRoot", 3, false, "Start", false, ""},
        LoopCase{"AChainWithoutALoopUnderThemselves", 3, false, "Start", true, ""}),
    Testing::CaseName());

TEST_F(Templates, ATemplateMayBeInstantiatedAgainFromItsInstancesLaterSteps) {
    // A spawner that is told to spawn from its frame step, as a person's action would, is
    // not a loop that runs by itself.
    root.Write("templates/Self.template.json",
               R"({"format": "template", "version": 1, "object": {"id": 1, "name": "Self", "components": [
                   {"id": 2, "type": "AssetTesting.Spawner", "fields": {"step": "Awake"}}]}})");
    AssetRef<Template> self = store.Load<Template>("templates/Self.template.json");
    SceneObject& copy = Instantiate(self);
    auto* spawner = copy.GetComponent<AssetTesting::Spawner>();
    ASSERT_NE(spawner, nullptr);
    // The file sets no prefab, so the Awake step had nothing to make when it ran inside
    // Instantiate. Setting it now and calling Spawn by hand puts the request outside the creation
    // steps.
    spawner->prefab = self;
    spawner->Spawn();
    // The new copy is made from the file, not from this changed spawner, so its own prefab is
    // unset and the spawning ends after one child.
    EXPECT_EQ(copy.ChildObjectCount(), 1u);
}

TEST_F(Templates, TwoInstancesAreIndependentCopiesWithReferencesInsideEach) {
    AssetRef<Template> body = store.Load<Template>("templates/Body.template.json");
    SceneObject& first = Instantiate(body);
    SceneObject& second = Instantiate(body);
    ASSERT_NE(&first, &second);
    // Ids 2, 3 and 4 in the file must become pointers to objects of the same copy. Each is
    // compared with what is found by walking that copy, so a reference into the other copy or into
    // the template would fail.
    for (SceneObject* copy : {&first, &second}) {
        Probe* probe = copy->GetComponent<Probe>();
        ASSERT_NE(probe, nullptr);
        ASSERT_EQ(copy->ChildObjectCount(), 1u);
        SceneObject& moon = copy->ChildObject(0);
        Target* target = moon.GetComponent<Target>();
        EXPECT_EQ(probe->target.Get(), target);
        EXPECT_EQ(probe->other.Get(), &moon);
        EXPECT_EQ(target->back.Get(), probe);
        ASSERT_EQ(probe->onClick.BindingCount(), 1u);
        EXPECT_EQ(probe->onClick.Bindings()[0].target.Get(), target);
        EXPECT_EQ(copy->GetScene(), &scene);
        EXPECT_EQ(copy->Tag(), "Body");
    }
    first.GetComponent<Probe>()->count = 9;
    EXPECT_EQ(second.GetComponent<Probe>()->count, 5);
    // The click runs the binding stored in the file, "Say" with the string "click", on the first
    // copy's target. The second copy's target must hear nothing, which shows that bindings are
    // remapped like plain references.
    first.GetComponent<Probe>()->onClick.Invoke();
    EXPECT_EQ(first.ChildObject(0).GetComponent<Target>()->calls, (std::vector<std::string>{"Say(click)"}));
    EXPECT_TRUE(second.ChildObject(0).GetComponent<Target>()->calls.empty());
    // The template defines its tag in the scene that receives it.
    EXPECT_TRUE(scene.Tags().count("Body"));
    // Both copies are found by the tag, although the test never defined it in the scene itself.
    EXPECT_EQ(world.FindObjectsWithTag("Body").size(), 2u);
}

// No world step is taken here, so whatever the watcher recorded happened before Instantiate
// returned. Its target is another component of the same child, so that reference had to be
// resolved before the Awake step ran.
TEST_F(Templates, CreationStepsRunInsideTheCallWithEveryFieldSet) {
    SceneObject& copy = Instantiate(store.Load<Template>("templates/Body.template.json"));
    auto* watcher = copy.ChildObject(0).GetComponent<AwakeWatcher>();
    EXPECT_TRUE(watcher->awoke);
    EXPECT_TRUE(watcher->sawTarget);
}

TEST_F(Templates, KeepsTheStoredLocalPoseAtTheRootAndUnderAParent) {
    SceneObject& holder = world.CreateObject("Holder");
    // The holder's offset separates local from world positions: under it the stored x of 3 stays
    // the local x and gives 10 + 3 = 13 in the world. The child adds its own y of 1, giving (13,
    // 1, 0).
    holder.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    AssetRef<Template> body = store.Load<Template>("templates/Body.template.json");
    SceneObject& atRoot = Instantiate(body);
    SceneObject& under = Instantiate(body, &holder.GetTransform());
    EXPECT_EQ(atRoot.ParentObject(), nullptr);
    EXPECT_EQ(atRoot.GetTransform().Position(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(under.ParentObject(), &holder);
    EXPECT_EQ(under.GetTransform().LocalPosition(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(under.GetTransform().Position(), Vector3(13.0f, 0.0f, 0.0f));
    EXPECT_EQ(under.ChildObject(0).GetTransform().Position(), Vector3(13.0f, 1.0f, 0.0f));
}

TEST_F(Templates, ALiveObjectCopyRemapsInsideAndKeepsReferencesOutside) {
    SceneObject& outside = world.CreateObject("Outside");
    SceneObject& original = Instantiate(store.Load<Template>("templates/Body.template.json"));
    original.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Probe& probe = *original.GetComponent<Probe>();
    // In the file this reference points at the child, inside the body. Pointing it at an outside
    // object gives the probe one reference of each kind: target must be remapped in the copy,
    // other must be kept.
    probe.other = &outside;
    probe.count = 11;

    SceneObject& copy = Instantiate(original);
    Probe& copied = *copy.GetComponent<Probe>();
    EXPECT_EQ(copied.count, 11);
    EXPECT_EQ(copied.other.Get(), &outside);
    EXPECT_EQ(copied.target.Get(), copy.ChildObject(0).GetComponent<Target>());
    EXPECT_NE(copied.target.Get(), probe.target.Get());
    // The copy takes the pose of the live object, (1, 2, 3), and not the template's stored (3, 0,
    // 0).
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));

    // A component copy returns the copy's matching component.
    Target& targetCopy = Instantiate(*probe.target.Get());
    EXPECT_NE(&targetCopy, probe.target.Get());
    EXPECT_EQ(targetCopy.back.Get(), &probe);  // the probe is outside the copied object
}

TEST_F(Templates, ATemplateIsLoadedOnceAndShared) {
    AssetRef<Template> a = store.Load<Template>("templates/Body.template.json");
    // A different spelling of the same path must lead to the same loaded object; otherwise the
    // template would be held twice.
    AssetRef<Template> b = store.Load<Template>("./templates//Body.template.json");
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(a->Name(), "Body");
    // Path() gives the plain form of the path, and Name() the file name without its folder and the
    // whole ".template.json" ending.
    EXPECT_EQ(a->Path(), "templates/Body.template.json");
}

TEST_F(Templates, AnUnsetTemplateIsRefused) {
    // An unset reference is a mistake in the calling code and throws, unlike problems inside a
    // template file, which are logged.
    EXPECT_THROW(Instantiate(AssetRef<Template>()), std::invalid_argument);
}

TEST_F(Templates, FromObjectMakesATemplateOfALiveObject) {
    SceneObject& original = Instantiate(store.Load<Template>("templates/Body.template.json"));
    original.GetComponent<Probe>()->count = 21;
    // Takes the object as it is now, so the changed count of 21 is carried over in place of the
    // file's 5. The tag list is filled from the object's tag.
    std::shared_ptr<Template> made = Template::FromObject(original);
    EXPECT_EQ(made->Tags(), (std::vector<std::string>{"Body"}));
    SceneObject& copy = Instantiate(*made);
    EXPECT_EQ(copy.GetComponent<Probe>()->count, 21);
    // References inside the object survive both conversions, to a template and back to a live
    // copy, and end in the new copy.
    EXPECT_EQ(copy.GetComponent<Probe>()->target.Get(), copy.ChildObject(0).GetComponent<Target>());
    // The result has the layout of a template file, with the object under "object", as in kBody.
    Json file = made->ToFileJson();
    EXPECT_EQ(file["format"], "template");
    EXPECT_EQ(file["object"]["name"], "Body");
}

TEST_F(Templates, ProblemsInATemplateAreWrittenWithTheFileAndThePlace) {
    // Two separate problems in one file: a component type that does not exist, and text where the
    // probe's count needs a number.
    root.Write("templates/Broken.template.json", R"({"format": "template", "object": {"name": "B",
      "components": [{"type": "AssetTesting.Nope"}, {"type": "AssetTesting.Probe", "fields": {"count": "x"}}]}})");
    // The capture starts before the load, so it sees messages from loading as well as from
    // instantiating.
    LogCapture log;
    SceneObject& copy = Instantiate(store.Load<Template>("templates/Broken.template.json"));
    // One bad component does not stop the rest: the probe after it is still made, even though one
    // of its own fields could not be read.
    EXPECT_NE(copy.GetComponent<Probe>(), nullptr);
    // A component of unknown type is placed by its index, while the probe's error names the
    // component type and the field. Each message must appear exactly once over loading and
    // instantiating together.
    EXPECT_EQ(log.CountContaining(LogType::Error,
                                  "templates/Broken.template.json: object 'B', field 'components[0]': unknown "
                                  "component type 'AssetTesting.Nope'"),
              1);
    EXPECT_EQ(log.CountContaining(LogType::Error, "templates/Broken.template.json: object 'B', component "
                                                  "'AssetTesting.Probe', field 'count': expected a whole number"),
              1);
}

}  // namespace
}  // namespace Engine
