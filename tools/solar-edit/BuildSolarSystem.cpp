// The edit-time command that builds the solar-system tree of a scene from the table of
// bodies and bakes its orbit lines, which the tool then stores with the scene:
//
//   solar-edit scenes/SolarSystemScene.scene.json build solar system [TABLE]
//
// TABLE is the asset path of the table (default data/SolarSystemBodies.asset.json). The
// scene must hold an object with an AstroRootSystem; every child of that object is
// replaced by the tree built from the table (AddSatellite for every body), so running the
// command again gives the same scene. A table, or an element info of one of its bodies, that
// loaded with errors builds nothing.

#include "app/astro/AstroRootSystem.h"
#include "app/astro/SolarSystemBuilder.h"
#include "app/astro/SolarSystemTable.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/EditCommand.h"
#include "engine/assets/SceneDocument.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kDefaultTable = "data/SolarSystemBodies.asset.json";

bool BuildSolarSystemCommand(Engine::EditContext& edit) {
    if (edit.arguments.size() > 1) {
        edit.out << "build solar system takes at most one argument, the table's asset path\n";
        return false;
    }
    const std::string tablePath = edit.arguments.empty() ? std::string(kDefaultTable) : edit.arguments.front();

    std::vector<AstroRootSystem*> roots;
    for (Engine::SceneObject* object : edit.document.GetScene().RootObjects()) {
        for (AstroRootSystem* root : object->GetComponentsInChildren<AstroRootSystem>(true)) roots.push_back(root);
    }
    if (roots.size() != 1) {
        edit.out << edit.document.Path() << ": the scene holds " << roots.size()
                 << " objects with an AstroRootSystem; the tree is built under exactly one\n";
        return false;
    }

    Engine::AssetRef<Astro::SolarSystemTable> table = edit.assets.Load<Astro::SolarSystemTable>(tablePath);
    if (const Engine::LoadReport* report = edit.assets.ReportOf(tablePath); report != nullptr && report->HasErrors()) {
        edit.out << report->Text();
        return false;
    }
    // The tree takes each body's orbit factor and line style from its element info: one that
    // loaded with errors would be built and saved without them.
    // Many bodies may share one element info: its report is written once.
    bool broken = false;
    std::set<std::string, std::less<>> checked;
    for (const Astro::BodyTableEntry& entry : table->bodies) {
        if (!entry.elementInfo || entry.elementInfo->Path().empty()) continue;
        if (!checked.emplace(entry.elementInfo->Path()).second) continue;
        const Engine::LoadReport* report = edit.assets.ReportOf(entry.elementInfo->Path());
        if (report != nullptr && report->HasErrors()) {
            edit.out << report->Text();
            broken = true;
        }
    }
    if (broken) return false;
    SolarSystemBuildResult built = BuildSolarSystem(*roots.front(), *table);
    if (built.root == nullptr) {
        edit.out << tablePath << ": " << built.error << "\n";
        return false;
    }
    edit.out << "built " << built.nodes << " nodes under " << roots.front()->GetSceneObject().Name() << " from "
             << tablePath << ", baked " << built.orbitLines << " orbit lines, instantiated " << built.attachments
             << " attachments\n";
    edit.modified = true;
    return true;
}

}  // namespace

ENGINE_REGISTER_EDIT_COMMAND("build solar system",
                             "builds the solar-system tree under the AstroRootSystem from a table of bodies "
                             "(default data/SolarSystemBodies.asset.json) and bakes its orbit lines",
                             BuildSolarSystemCommand);
