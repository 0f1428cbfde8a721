// The input update with an asset about the size of the app's (4 maps, 35 actions, about
// 65 bindings, a wildcard pass-through and composites), idle and with moving controllers.

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One entry of a map's "bindings" array. The arguments are pasted in without escaping, so they
// must hold no quotes or backslashes. Binding("Drag", "p") gives {"action": "Drag", "path": "p",
// "processors": "", "interactions": ""}.
std::string Binding(const std::string& action, const std::string& path, const std::string& processors = "",
                    const std::string& interactions = "") {
    return R"({"action": ")" + action + R"(", "path": ")" + path + R"(", "processors": ")" + processors +
           R"(", "interactions": ")" + interactions + R"("})";
}

// One part of a composite binding, such as its "up" direction. HandMap writes the parts straight
// after the entry marked isComposite that they belong to.
std::string Part(const std::string& action, const std::string& part, const std::string& path,
                 const std::string& processors) {
    return R"({"action": ")" + action + R"(", "name": ")" + part + R"(", "path": ")" + path + R"(", "processors": ")" +
           processors + R"(", "isPartOfComposite": true})";
}

// The map of one controller, as JSON text: 14 actions and 26 bindings. The bindings are 13 in the
// first list, two composites of five entries each, and three at the end.
std::string HandMap(const std::string& name, const std::string& hand) {
    // The start of every control path in this map: for "LeftHand" it is <XRController>{LeftHand}/,
    // to which the control's name is added.
    const std::string d = "<XRController>{" + hand + "}/";
    std::string actions = R"({"name": "Position", "type": "Value", "initialStateCheck": true},
        {"name": "Rotation", "type": "Value", "initialStateCheck": true},
        {"name": "Select", "type": "Button"}, {"name": "Activate", "type": "Button"}, {"name": "UI Press", "type": "Button"},
        {"name": "Haptic", "type": "PassThrough"}, {"name": "Teleport Select", "type": "Button"},
        {"name": "Teleport Activate", "type": "Button"}, {"name": "Teleport Cancel", "type": "Button"},
        {"name": "Turn", "type": "Value"}, {"name": "Move", "type": "Value"}, {"name": "Rotate", "type": "Value"},
        {"name": "Translate", "type": "Value"}, {"name": "Joystick", "type": "Value"})";
    // The stick, primary2DAxis, is bound whole five times here and by axis in the composites
    // below, so one stick movement reaches many bindings. The last entry, "*", is the wildcard.
    // The list ends without a comma; whatever is appended next must bring its own.
    std::string bindings =
        Binding("UI Press", d + "triggerPressed") + "," + Binding("Rotation", d + "deviceRotation") + "," +
        Binding("Teleport Activate", d + "primary2DAxis", "", "Sector(directions=1)") + "," +
        Binding("Teleport Activate", d + "primaryButton") + "," + Binding("Teleport Cancel", d + "gripPressed") + "," +
        Binding("Teleport Select", d + "primary2DAxis", "", "Sector(directions=-1,sweepBehavior=3)") + "," +
        Binding("Teleport Select", d + "primaryButton") + "," + Binding("Position", d + "devicePosition") + "," +
        Binding("Activate", d + "triggerPressed") + "," +
        Binding("Turn", d + "primary2DAxis", "", "Sector(directions=12,sweepBehavior=1)") + "," +
        Binding("Turn", d + "primary2DAxis", "", "Sector(directions=2,sweepBehavior=2)") + "," +
        Binding("Move", d + "primary2DAxis", "StickDeadzone") + "," + Binding("Haptic", d + "*");
    for (const char* composite : {"Rotate", "Translate"}) {
        std::string c = composite;
        // The raw string uses the delimiter j because its text contains a closing parenthesis
        // followed by a quote, after mode=2, which would end a plain raw string there. The text
        // starts with the comma that separates it from the bindings before.
        bindings +=
            R"(, {"action": ")" + c +
            R"j(", "name": "2D Vector", "path": "2DVector(mode=2)", "processors": "StickDeadzone", "isComposite": true},)j";
        // Rotate uses only the x axis of the stick and Translate only the y axis; the two unused
        // parts are still written, with an empty path. The down and left parts end with Invert, so
        // that the negative half of the axis comes out positive: a y of -0.5 gives 0.5 for down.
        bindings += Part(c, "up", c == "Rotate" ? "" : d + "primary2DAxis/y", "Clamp(max=1)") + ",";
        bindings += Part(c, "down", c == "Rotate" ? "" : d + "primary2DAxis/y", "Clamp(min=-1),Invert") + ",";
        bindings += Part(c, "left", c == "Rotate" ? d + "primary2DAxis/x" : "", "Clamp(min=-1),Invert") + ",";
        bindings += Part(c, "right", c == "Rotate" ? d + "primary2DAxis/x" : "", "Clamp(max=1)");
    }
    // The last part of a composite has no comma after it, so this list starts with one.
    bindings += "," + Binding("Joystick", d + "joystick", "StickDeadzone") + "," +
                Binding("Joystick", d + "touchpad", "StickDeadzone") + "," + Binding("Select", d + "triggerPressed");
    return R"({"name": ")" + name + R"(", "actions": [)" + actions + R"(], "bindings": [)" + bindings + "]}";
}

// The whole asset: two HMD actions, 14 for each hand and five in General make 35; two HMD
// bindings, 26 for each hand and 11 in General make 65. Adding entries changes the load that the
// benchmarks below measure.
std::string AssetJson() {
    std::string general = R"({"name": "General", "actions": [{"name": "Menu", "type": "Button"},
        {"name": "DragPosition", "type": "Value", "initialStateCheck": true}, {"name": "Drag", "type": "Button"},
        {"name": "DragVelocity", "type": "Value", "initialStateCheck": true},
        {"name": "DragPose", "type": "Value", "initialStateCheck": true}], "bindings": [)";
    // Six bindings for the one action Menu. Their paths name no hand, unlike the Drag bindings
    // below. Each may end with a comma because the Drag binding always follows.
    for (const char* click : {"touchpadClicked", "trackpadPressed", "joystickClicked", "touchpadClick",
                              "thumbstickClicked", "trackpadClicked"}) {
        general += Binding("Menu", std::string("<XRController>/") + click) + ",";
    }
    general += Binding("Drag", "<XRController>{RightHand}/gripPressed") + "," +
               Binding("DragPosition", "<XRController>{RightHand}/devicePosition") + "," +
               Binding("DragVelocity", "<XRController>{RightHand}/deviceVelocity") + "," +
               Binding("DragVelocity", "<ViveController>{RightHand}/devicePose/velocity") + "," +
               Binding("DragPose", "<ViveController>/devicePose") + "]}";
    std::string hmd = R"({"name": "HMD", "actions": [{"name": "Position", "type": "Value", "initialStateCheck": true},
        {"name": "Rotation", "type": "Value", "initialStateCheck": true}], "bindings": [)" +
                      Binding("Position", "<XRHMD>/centerEyePosition") + "," +
                      Binding("Rotation", "<XRHMD>/centerEyeRotation") + "]}";
    return R"({"version": 1, "maps": [)" + hmd + "," + HandMap("LeftHand", "LeftHand") + "," +
           HandMap("RightHand", "RightHand") + "," + general + "]}";
}

// The text is built once, outside the loop, so the time covers parsing it and building the asset,
// and the freeing of each result.
void BM_AssetFromJson(benchmark::State& state) {
    std::string json = AssetJson();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::InputActionAsset::FromJson(json));
}
BENCHMARK(BM_AssetFromJson);

// No control is set between updates, so this is the cost of a frame in which no controller moves.
void BM_UpdateIdle(benchmark::State& state) {
    Engine::World world;
    Engine::InputSystem input(world);
    auto asset = Engine::InputActionAsset::FromJson(AssetJson());
    asset->Enable();
    for (auto _ : state) input.Update();
}
BENCHMARK(BM_UpdateIdle);

// Each iteration feeds new values to both controllers, updates, and reads one action back, as a
// frame with moving hands would.
void BM_UpdateMovingHands(benchmark::State& state) {
    Engine::World world;
    Engine::InputSystem input(world);
    auto asset = Engine::InputActionAsset::FromJson(AssetJson());
    asset->Enable();
    // Bound to the right hand's devicePosition, which the loop changes every time, so the value
    // read at the end follows t.
    Engine::InputAction* position = asset->FindAction("General/DragPosition");
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        input.RightHand()->Set("devicePosition", Engine::Vector3(t, 1.0f, 0.5f));
        input.RightHand()->Set("deviceVelocity", Engine::Vector3(1.0f, 0.0f, 0.0f));
        // The stick's y is the fraction of t, which climbs from 0 towards 1 and starts again: a t
        // of 1.25 gives 0.25. This keeps it within the range of a stick while t grows.
        input.LeftHand()->Set("primary2DAxis", Engine::Vector2(0.5f, t - static_cast<float>(static_cast<int>(t))));
        input.Update();
        benchmark::DoNotOptimize(position->ReadValue<Engine::Vector3>());
    }
}
BENCHMARK(BM_UpdateMovingHands);

}  // namespace
