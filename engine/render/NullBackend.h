#pragma once
// A back end that draws nothing and records every draw, for tests without OpenGL.

#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

#include <string>
#include <vector>

namespace Engine {

// The pointers identify what was drawn; they are not kept alive past the frame.
struct DrawRecord {
    const Camera* camera = nullptr;
    std::string cameraName;
    DrawItem item;
    std::string meshName;
    std::string materialName;
    size_t indexCount = 0;
    bool hasProperties = false;
    MaterialPropertyBlock properties;  // a copy of the draw's property block
    int frame = 0;  // the back end's frame number, counted from 1
};

class NullBackend : public RenderBackend {
public:
    void BeginFrame(int width, int height, const ShaderProperties& globals) override;
    void DrawCamera(const CameraView& view, std::span<const DrawItem> items) override;
    void EndFrame() override;
    std::string Describe() const override { return "null"; }

    // Draws of the frame being drawn or, after EndFrame, of the last finished frame.
    const std::vector<DrawRecord>& Draws() const { return draws; }
    // Cameras of that frame, in drawing order.
    const std::vector<CameraView>& Cameras() const { return cameras; }
    int Frames() const { return frames; }
    size_t TotalDraws() const { return totalDraws; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The global values handed in with the last frame.
    const ShaderProperties& Globals() const { return globals; }
    // Draws of the last frame whose mesh is the given one.
    size_t CountDraws(const Mesh* mesh) const;

private:
    std::vector<DrawRecord> draws;
    std::vector<CameraView> cameras;
    ShaderProperties globals;
    int frames = 0;
    size_t totalDraws = 0;
    int width = 0;
    int height = 0;
};

}  // namespace Engine
