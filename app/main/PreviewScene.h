#pragma once
// A small scene built in code that the executable shows until scenes load from files: the
// Sun, four planets with their orbit lines and a camera looking down on them.

namespace Engine {
class World;
}

void BuildPreviewScene(Engine::World& world, int width, int height);
