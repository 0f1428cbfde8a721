#pragma once
// Instantiates a body template under its own object before its first frame, keeping the
// template's local pose relative to the new parent. Without a template it does nothing.

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class AstroBodySpawner : public Engine::Component {
public:
    Engine::AssetRef<Engine::Template> bodyPrefab;

    void Start() override;

    // Stored field: bodyPrefab.
    static void Reflect(Engine::TypeBuilder<AstroBodySpawner>& type);
};
