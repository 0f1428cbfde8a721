#pragma once
// A scene and its file: loading a scene file into the world, and saving a live scene back.
//
// Loading creates a scene named after the file ("scenes/Menu.scene.json" gives "Menu"),
// defines its tags, makes it the active scene (so objects that components instantiate while
// the scene comes up land in it), creates every object and component, sets every field, and
// only then runs the creation and enable steps (while the world is playing, or for the
// components that run in the editor). Problems are written to the log with the file and the
// place and kept in Report(); what can be read soundly still loads.
//
// A scene that loaded with errors is never saved back over its file: Save throws
// AssetError, and so does a save whose writing found errors (a component of an
// unregistered type would be lost). The file is replaced whole: written beside it as
// "<file>.saving", flushed to the disk, then renamed over it; a failed save removes that
// temporary, and a save clears one that an earlier, killed save left behind.
//
// Parse reads and parses the file only, without touching the world, so it can run on a
// background thread; Build then makes the scene on the main thread. Build frees a large
// parsed file on a thread of the document's own, which the document waits for when it goes.

#include "engine/assets/Diagnostics.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneFile.h"

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace Engine {

class AssetStore;
class Object;
class Scene;
class World;

struct ParsedScene {
    std::string path;  // normalised asset path
    std::string name;  // the scene's name
    Json document;
    size_t textBytes = 0;  // the size of the file's text
};

class SceneDocument {
public:
    // The scene name of a scene file path ("scenes/Menu.scene.json" gives "Menu").
    static std::string SceneNameOf(std::string_view path);

    // Throws AssetError for a missing file, a file that is not JSON or not a scene file.
    static ParsedScene Parse(const AssetStore& store, std::string_view path);
    static ParsedScene ParseText(std::string_view path, const std::string& bytes);
    static std::unique_ptr<SceneDocument> Build(World& world, AssetStore& store, ParsedScene parsed,
                                                int buildIndex = -1);
    static std::unique_ptr<SceneDocument> Load(World& world, AssetStore& store, std::string_view path,
                                               int buildIndex = -1);
    // A document for a scene made in code, to be saved to path.
    static std::unique_ptr<SceneDocument> Adopt(Scene& scene, AssetStore& store, std::string_view path);

    // Waits for the freeing of the parsed file (see Build) when it still goes on.
    ~SceneDocument();
    SceneDocument(const SceneDocument&) = delete;
    SceneDocument& operator=(const SceneDocument&) = delete;

    Scene& GetScene() const { return *scene; }
    const std::string& Path() const { return path; }
    const LoadReport& Report() const { return report; }
    bool LoadedWithErrors() const { return report.HasErrors(); }

    // The scene's current content in the file form; problems go to writeReport.
    Json ToJson(LoadReport& writeReport);
    // The file-local id that an object or component takes at the next save, for edit
    // commands that keep what they make in an id range of their own (ids otherwise go to
    // objects made since the load as the smallest free ones). An id that another object
    // keeps as well goes to the one met first in the file; the other takes a free one.
    void SetFileId(const Object& object, int fileId);
    // Saves over the scene's own file; throws AssetError (see above).
    void Save();
    // Saves to a file; after a load with errors only to another file than the one loaded.
    // Throws AssetError.
    void SaveAs(std::string_view targetPath);

private:
    SceneDocument(Scene& scene, AssetStore& store, std::string path);
    void Write(const std::string& targetPath);

    Scene* scene;
    AssetStore* store;
    std::string path;
    std::string loadedPath;  // the file the scene came from
    LoadReport report;
    FileIds ids;
    std::thread release;  // frees a large parsed file after Build has returned
};

}  // namespace Engine
