#pragma once
// A component that writes every step it receives into a shared journal.

#include "engine/scene/World.h"

#include <string>
#include <vector>

namespace Engine::Testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Journal* journal = nullptr;
    std::string label;
    bool withUpdate = true;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (!withUpdate) {
            Component::Update();
            return;
        }
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    int updates = 0;

private:
    void Note(const char* step) {
        if (journal != nullptr) journal->push_back(label + "." + step);
    }
};

// Records into the journal given at construction, so the creation step is seen too.
class EarlyRecorder : public Recorder {
public:
    EarlyRecorder(Journal& j, std::string l) {
        journal = &j;
        label = std::move(l);
    }
};

}  // namespace Engine::Testing
