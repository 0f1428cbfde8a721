/*
 * Runs SceneManager over a build list of four scenes, three of which are written to disk while the
 * fourth has no file. Asynchronous loads return an operation, and the tests step the world until
 * it is done, because the number of frames it takes is not fixed. They check which scene is
 * active, which objects survive and in what order requests are served. Failed requests must leave
 * an error line and the open scenes as they were. The rest covers the build list itself, both the
 * project's own and lists that have to be refused.
 */
#include "AssetRoot.h"
#include "Fixtures.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace Engine {
namespace {

using AssetTesting::AssetRoot;
using AssetTesting::Target;

// The name goes into the JSON unescaped, so it must not contain quotation marks or backslashes.
// The watcher component lets a test see that creation steps ran.
std::string OneObjectScene(const std::string& name) {
    return R"({"format": "scene", "version": 1, "objects": [{"id": 1, "name": ")" + name +
           R"(", "components": [{"id": 2, "type": "AssetTesting.AwakeWatcher"}]}]})";
}

// Asks for a load by name from its per-frame step.
class Loader : public Component {
public:
    std::string scene;
    bool accepted = false;
    void Update() override {
        // Clearing the name afterwards makes this a single request. It also touches the component
        // after LoadScene returns, which relies on the load being put off until the step is over
        // instead of destroying this object inside the call.
        if (!scene.empty()) accepted = SceneManager::Current()->LoadScene(scene);
        scene.clear();
    }
};

class SceneManagers : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the manager has its list before the
    // files exist; they are needed once a load is requested. Missing.scene.json is left unwritten.
    SceneManagers() {
        root.Write("scenes/First.scene.json", OneObjectScene("In First"));
        root.Write("scenes/Second.scene.json", OneObjectScene("In Second"));
        root.Write("scenes/Third.scene.json", OneObjectScene("In Third"));
    }

    // Steps until the operation is done, at most a bounded number of frames.
    void StepUntilDone(const SceneLoadOperation& operation) {
        // Gives up after 500 frames, so a load that hangs fails the test instead of blocking it.
        // The assertion below returns from this helper alone, and the calling test carries on.
        for (int i = 0; i < 500 && !operation.IsDone(); ++i) {
            world.Step(0.02f);
            if (!operation.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(operation.IsDone());
    }

    AssetRoot root;
    World world;
    AssetStore store{root.Path()};
    // Declared last because it works on the world and the store, and so is destroyed before them.
    // The list gives the indices 0 to 3.
    SceneManager manager{world, store,
                         BuildList({"scenes/First.scene.json", "scenes/Second.scene.json", "scenes/Third.scene.json",
                                    "scenes/Missing.scene.json"})};
};

TEST_F(SceneManagers, AnAsynchronousLoadReplacesTheOpenScenesAndKeepsKeptObjects) {
    // Outside a frame, LoadScene is complete when it returns, so the active scene can be checked
    // without a step.
    ASSERT_TRUE(manager.LoadScene("First"));
    EXPECT_EQ(manager.ActiveSceneName(), "First");
    SceneObject& kept = world.CreateObject("Kept");
    world.KeepAcrossLoads(kept);
    EXPECT_EQ(SceneManager::SceneNameOf(kept), "DontDestroyOnLoad");

    // Index 1 is Second. The operation comes back unfinished, and First stays open until the
    // activation.
    auto operation = manager.LoadSceneAsync(1);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_LT(operation->Progress(), 1.0f);
    EXPECT_EQ(operation->SceneName(), "Second");
    world.Step(0.02f);  // never activated in the frame of the request
    StepUntilDone(*operation);
    EXPECT_FALSE(operation->Failed());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(manager.ActiveSceneName(), "Second");
    EXPECT_EQ(world.Find("In First"), nullptr);
    SceneObject* loaded = world.Find("In Second");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SceneManager::SceneNameOf(*loaded), "Second");
    EXPECT_TRUE(loaded->GetComponent<AssetTesting::AwakeWatcher>()->awoke);
    // The same address shows that the object was kept, not copied. The scene it lives in is not
    // among the loaded scenes, whose count is 1.
    EXPECT_EQ(world.Find("Kept"), &kept);
    ASSERT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_EQ(world.LoadedScenes()[0]->BuildIndex(), 1);
    EXPECT_NE(manager.DocumentOf(*world.LoadedScenes()[0]), nullptr);
}

TEST_F(SceneManagers, ProgressStandsAtNineTenthsWhileActivationWaits) {
    ASSERT_TRUE(manager.LoadScene(0));
    auto operation = manager.LoadSceneAsync(2);
    operation->SetAllowSceneActivation(false);
    // Waits for the loading part to end, with the same limit of 500 frames. Progress then stops at
    // 0.9, as the last tenth stands for the activation.
    for (int i = 0; i < 500 && operation->Progress() < 0.9f; ++i) {
        world.Step(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Further frames must change nothing as long as activation is held back.
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(manager.ActiveSceneName(), "First");
    operation->SetAllowSceneActivation(true);
    // The file is already loaded, so a single step is enough once activation is allowed.
    world.Step(0.02f);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(manager.ActiveSceneName(), "Third");
}

TEST_F(SceneManagers, AnIndexOutsideTheBuildListIsRefusedWithAnErrorLine) {
    ASSERT_TRUE(manager.LoadScene(0));
    // Four entries make 3 the last valid index, so 4 is the first one past the end. The capture is
    // made anew for each index, so one line is expected every time.
    for (int index : {-1, 4, 99}) {
        LogCapture log;
        auto operation = manager.LoadSceneAsync(index);
        EXPECT_TRUE(operation->IsDone());
        EXPECT_TRUE(operation->Failed());
        EXPECT_EQ(log.CountContaining(LogType::Error, "Scene with build index " + std::to_string(index) +
                                                          " couldn't be loaded because it is not in the build list"),
                  1);
    }
    EXPECT_FALSE(manager.LoadScene("Nowhere"));
    // Stepping gives a request that was accepted by mistake the chance to show itself as a changed
    // scene.
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(manager.ActiveSceneName(), "First");
}

TEST_F(SceneManagers, AMissingSceneFileIsAnErrorLineAndTheOpenScenesStay) {
    ASSERT_TRUE(manager.LoadScene(0));
    LogCapture log;
    // Index 3 is in the list, so the request is accepted and fails later, when the file is looked
    // for. A failed operation still counts as done, which lets the loop end.
    auto operation = manager.LoadSceneAsync(3);
    StepUntilDone(*operation);
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(log.CountContaining(LogType::Error, "Scene 'Missing' couldn't be loaded: scenes/Missing.scene.json: the "
                                                  "file does not exist"),
              1);
    EXPECT_EQ(manager.ActiveSceneName(), "First");
}

TEST_F(SceneManagers, LoadingByNameInsideAFrameCompletesAtTheEndOfThatFrame) {
    ASSERT_TRUE(manager.LoadScene("First"));
    SceneObject& asker = *world.Find("In First");
    Loader& loader = asker.AddComponent<Loader>();
    loader.scene = "Second";
    // The step destroys the asker and its loader, so the plain references are dead afterwards. The
    // handle can still be asked whether its component is alive.
    Ref<Loader> handle(&loader);
    world.Step(0.02f);
    EXPECT_FALSE(handle.IsAlive());  // it left with its scene
    EXPECT_EQ(manager.ActiveSceneName(), "Second");
    EXPECT_NE(world.Find("In Second"), nullptr);
}

TEST_F(SceneManagers, TwoQuickRequestsLoadInRequestOrder) {
    ASSERT_TRUE(manager.LoadScene(0));
    auto first = manager.LoadSceneAsync(1);
    auto second = manager.LoadSceneAsync(2);
    // Waiting for the second operation is enough, since requests are served in order and the first
    // must be done by then. Each load replaces the one before, which leaves Third alone.
    StepUntilDone(*second);
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(manager.ActiveSceneName(), "Third");
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

TEST(BuildLists, TheProjectListsMenuSolarSystemAndTourInOrder) {
    // Reads the project's real assets, so a change to its list has to be matched here. Indices are
    // positions in that list.
    AssetStore store(SOLAR_ASSET_ROOT);
    BuildList list = BuildList::Load(store);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.NameAt(0), "Menu");
    EXPECT_EQ(list.NameAt(1), "SolarSystemScene");
    EXPECT_EQ(list.NameAt(2), "SolarSystemTourScene");
    EXPECT_EQ(list.IndexOf("SolarSystemTourScene"), 2);
    // Names are compared with case, and a name that is not found gives -1.
    EXPECT_EQ(list.IndexOf("solarsystemscene"), -1);
}

// A scene path of the build list that the store refuses is an error naming the list and the
// entry, as an entry of the wrong type is.
struct BadBuildList {
    std::string name;
    // Raw JSON placed between the brackets of the array, so a row can hold entries of any type,
    // not just strings.
    const char* scenes;
    const char* message;
};

class BuildListsRefused : public ::testing::TestWithParam<BadBuildList> {};

TEST_P(BuildListsRefused, WithTheListAndTheEntry) {
    AssetTesting::AssetRoot root;
    root.Write("scenes/BuildList.json",
               std::string(R"({"format": "build list", "version": 1, "scenes": [)") + GetParam().scenes + "]}");
    AssetStore store(root.Path());
    try {
        BuildList::Load(store);
        // Reached when Load does not throw, which would otherwise let the test pass without
        // checking anything.
        ADD_FAILURE() << "the list loaded";
    } catch (const AssetError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// The index in a message counts from 0: in NotAPath the first entry is accepted and the 7 is
// reported as scenes[1]. The messages are compared whole, so any change of wording has to be made
// here too.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildListsRefused,
    ::testing::Values(
        BadBuildList{"NotAPath", R"("scenes/A.scene.json", 7)",
                     "scenes/BuildList.json: field 'scenes[1]': expected a scene file path, found the number 7"},
        BadBuildList{"LeavesTheRoot", R"("../A.scene.json")",
                     "scenes/BuildList.json: field 'scenes[0]': '../A.scene.json': the path leaves the asset root"},
        BadBuildList{"Absolute", R"("scenes/A.scene.json", "/A.scene.json")",
                     "scenes/BuildList.json: field 'scenes[1]': '/A.scene.json': absolute asset paths are refused; "
                     "give a path relative to the asset root"}),
    Testing::CaseName());

}  // namespace
}  // namespace Engine
