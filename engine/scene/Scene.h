#pragma once
// A scene: a named set of root objects, with its build index and the tags it defines.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;
class World;

// Settings that a scene brings with it; each one is unset unless the scene gives it.
struct SceneSettings {
    // The world clock's fixed time step (seconds), set when the scene loads.
    std::optional<float> fixedDeltaTime;
};

class Scene {
public:
    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    // The file the scene was loaded from (empty for scenes made in code).
    const std::string& Path() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }
    bool IsLoaded() const { return loaded; }

    // Tags: a scene defines the tags its objects may carry. Looking up a tag that no loaded
    // scene defines is an error (UndefinedTagError).
    void DefineTag(std::string_view tag);
    const std::set<std::string, std::less<>>& Tags() const { return tags; }

    const SceneSettings& Settings() const { return settings; }
    void SetSettings(const SceneSettings& value) { settings = value; }

    // Root objects of this scene in creation order.
    std::vector<SceneObject*> RootObjects() const;

private:
    friend class World;
    Scene(World& world, std::string name, int buildIndex);

    World* world;
    std::string name;
    int buildIndex;
    std::string path;
    bool loaded = true;
    std::set<std::string, std::less<>> tags;
    SceneSettings settings;
};

}  // namespace Engine
