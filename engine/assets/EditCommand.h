#pragma once
// Edit-time commands: named operations that tools/solar-edit runs on a scene opened for
// editing (the world not playing, so only components that run in the editor get steps),
// the way an editor's menu commands run. A command that changes the scene sets modified;
// the tool then saves the scene back over its file (never one that loaded with errors).
//
// Registration, next to the command's code (in any library the tool links):
//   bool BakeOrbitLines(Engine::EditContext& edit) { ...; edit.modified = true; return true; }
//   ENGINE_REGISTER_EDIT_COMMAND("bake orbit lines", "bakes every orbit line mesh", BakeOrbitLines);
// Names are lower-case words; on the command line they may be given as separate words or
// with hyphens ("bake orbit lines", bake-orbit-lines).

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetStore;
class SceneDocument;
class World;

struct EditContext {
    World& world;
    AssetStore& assets;
    SceneDocument& document;
    std::vector<std::string> arguments;  // the words after the command's name
    std::ostream& out;                   // what the command reports to the person running it
    bool modified = false;               // set when the scene changed and should be saved
};

struct EditCommand {
    std::string name;
    std::string description;
    // Returns false when the command failed (nothing is saved then).
    std::function<bool(EditContext&)> run;
};

class EditCommands {
public:
    // Registering a name twice keeps the first and returns false.
    static bool Register(std::string name, std::string description, std::function<bool(EditContext&)> run);
    static const EditCommand* Find(std::string_view name);
    // Every command, by name.
    static std::vector<const EditCommand*> All();

    // The command named by the leading words (the longest name that matches; hyphens count
    // as spaces) and how many words its name took; none when no name matches.
    static const EditCommand* Match(const std::vector<std::string>& words, size_t& used);
};

}  // namespace Engine

#define ENGINE_EDIT_CONCAT_INNER(a, b) a##b
#define ENGINE_EDIT_CONCAT(a, b) ENGINE_EDIT_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_EDIT_COMMAND(name, description, function)                                   \
    [[maybe_unused]] static const bool ENGINE_EDIT_CONCAT(engineRegisteredEditCommand_, __COUNTER__) = \
        ::Engine::EditCommands::Register(name, description, function)
