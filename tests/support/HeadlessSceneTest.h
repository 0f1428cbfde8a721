#pragma once
// A fixture with a world as the runner makes it for a headless run on the null back end, in
// a window of Width x Height pixels, with the pointer input and the canvases: the input
// system, the pointer input module, the asset store of the assets, the render system, the
// canvas system and the scene manager with the build list, made in that order and removed in
// reverse. Members of a derived fixture are made after these and removed before them.

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/PointerInputModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace Testing {

template <int Width, int Height>
class HeadlessSceneTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::InputSystem input{world};
    Engine::PointerInputModule pointers{world};
    Engine::AssetStore store{SOLAR_ASSET_ROOT};
    Engine::RenderSystem render{world, std::make_unique<Engine::NullBackend>(), Width, Height};
    Engine::CanvasSystem canvases{world, render};
    Engine::SceneManager scenes{world, store, Engine::BuildList::Load(store)};
};

}  // namespace Testing
