#pragma once
// Gives its object an overlay badge. Before its first frame it instantiates the badge
// template at the scene root with the template's own position and rotation, names it
// "OverlayIcon (" + this object's name + ")", titles it with titleKey (adding an
// OverlayIcon when the template has none) and makes it follow this object's position but
// keep its own rotation (adding a FollowConstraint when the template has none). The badge
// keeps the template's visibility settings and lives on at the scene root on its own.

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace Engine

class OverlayIconSpawner : public Engine::Component {
public:
    Engine::AssetRef<Engine::Template> iconPrefab;  // the badge template
    std::string titleKey;                           // the badge's title key

    void Start() override;

    // Stored fields: iconPrefab, titleKey.
    static void Reflect(Engine::TypeBuilder<OverlayIconSpawner>& type);
};
