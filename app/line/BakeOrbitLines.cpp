// The edit-time command that bakes orbit lines: runs AstroOrbitRenderer::UpdateMesh on the
// orbit objects of the scene opened in tools/solar-edit, which then saves the scene with
// the meshes stored inside it.
//
//   solar-edit scenes/SolarSystemScene.scene.json bake orbit lines [OBJECT NAME]
//
// Without a name every AstroOrbitRenderer of the scene is baked, on active and inactive
// objects alike; with one, only those on objects of that name.

#include "app/line/AstroOrbitRenderer.h"
#include "app/line/VLineRenderer.h"

#include "engine/assets/EditCommand.h"
#include "engine/assets/SceneDocument.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace {

bool BakeOrbitLines(Engine::EditContext& edit) {
    std::string only;
    for (const std::string& word : edit.arguments) only += (only.empty() ? "" : " ") + word;
    std::vector<AstroOrbitRenderer*> renderers;
    for (Engine::SceneObject* root : edit.document.GetScene().RootObjects()) {
        for (AstroOrbitRenderer* r : root->GetComponentsInChildren<AstroOrbitRenderer>(true)) {
            if (only.empty() || r->GetSceneObject().Name() == only) renderers.push_back(r);
        }
    }
    if (renderers.empty()) {
        edit.out << (only.empty() ? std::string("no orbit lines to bake")
                                  : "no object \"" + only + "\" with an AstroOrbitRenderer")
                 << "\n";
        return only.empty();
    }
    for (AstroOrbitRenderer* r : renderers) {
        r->UpdateMesh();
        const VLineRenderer* line = r->GetComponent<VLineRenderer>();
        const size_t vertices = line != nullptr && line->GetMesh() ? line->GetMesh()->VertexCount() : 0;
        edit.out << "baked " << r->GetSceneObject().Name() << ": " << r->infos.size() << " orbit"
                 << (r->infos.size() == 1 ? "" : "s") << ", " << vertices << " vertices\n";
    }
    edit.modified = true;
    return true;
}

}  // namespace

ENGINE_REGISTER_EDIT_COMMAND("bake orbit lines",
                             "bakes the line meshes of the orbit objects (all, or those of the named object)",
                             BakeOrbitLines);
