/*
 * Gives the input tests small action assets as JSON text, a recorder that turns an action's
 * notifications into strings, and a fixture with a running input system. A test joins ActionJson
 * and BindingJson pieces with MapJson, loads the text with Load, attaches a Recorder to an action
 * and steps the world with Frame.
 */
#pragma once
// A world with an input system and helpers to build small action assets.

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine::InputTesting {

// One map "Test" with the given actions and bindings (JSON array bodies).
inline std::string MapJson(const std::string& actions, const std::string& bindings) {
    // The pieces are pasted in as they are: several actions or bindings need commas between them,
    // and nothing is escaped.
    return R"({"version": 1, "name": "Test Actions", "maps": [{"name": "Test", "actions": [)" + actions +
           R"(], "bindings": [)" + bindings + "]}]}";
}

inline std::string ActionJson(const std::string& name, const std::string& type, bool initialStateCheck = false) {
    return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "initialStateCheck": )" +
           (initialStateCheck ? "true" : "false") + "}";
}

// Options left out are still written, as empty strings.
inline std::string BindingJson(const std::string& action, const std::string& path, const std::string& processors = "",
                               const std::string& interactions = "", const std::string& groups = "") {
    return R"({"action": ")" + action + R"(", "path": ")" + path + R"(", "processors": ")" + processors +
           R"(", "interactions": ")" + interactions + R"(", "groups": ")" + groups + R"("})";
}

// Records notifications as "started:0.5" lines.
class Recorder {
public:
    void OnStarted(const InputAction::CallbackContext& c) { Record("started", c); }
    void OnPerformed(const InputAction::CallbackContext& c) { Record("performed", c); }
    void OnCanceled(const InputAction::CallbackContext& c) { Record("canceled", c); }

    // The action is given a pointer to this recorder, so the recorder must outlive the action or
    // be detached first.
    void Attach(InputAction& action) {
        action.started.Add(this, &Recorder::OnStarted);
        action.performed.Add(this, &Recorder::OnPerformed);
        action.canceled.Add(this, &Recorder::OnCanceled);
    }
    void Detach(InputAction& action) {
        action.started.Remove(this, &Recorder::OnStarted);
        action.performed.Remove(this, &Recorder::OnPerformed);
        action.canceled.Remove(this, &Recorder::OnCanceled);
    }
    // Event names only.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Cuts at the first colon, so colons within the value do no harm.
        for (const auto& e : events) names.push_back(e.substr(0, e.find(':')));
        return names;
    }

    // In the order of arrival, over all the actions attached.
    std::vector<std::string> events;

private:
    void Record(const char* what, const InputAction::CallbackContext& c) {
        // std::to_string writes six decimals, so a float of 0.5 is recorded as "started:0.500000".
        std::string v = c.value.type == InputValueType::Float ? std::to_string(c.value.data[0]) : c.value.ToString();
        events.push_back(std::string(what) + ":" + v);
    }
};

// The order of the members matters: the input system needs the world, and the three references are
// taken from the system's devices. Destruction runs the other way round.
class InputTest : public ::testing::Test {
protected:
    World world;
    InputSystem input{world};
    InputDevice& left = *input.LeftHand();
    InputDevice& right = *input.RightHand();
    InputDevice& headset = *input.Headset();

    static std::unique_ptr<InputActionAsset> Load(const std::string& json) {
        return InputActionAsset::FromJson(json, "test asset");
    }
    // One frame of the world (the input update runs in it).
    void Frame() { world.Step(0.02f); }
};

}  // namespace Engine::InputTesting
