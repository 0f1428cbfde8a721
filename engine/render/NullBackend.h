#pragma once
// A back end that draws nothing and records every draw, for tests without OpenGL.

#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <span>
#include <stdexcept>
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

// The draws of a frame, in drawing order.
class DrawRecords : public std::span<const DrawRecord> {
public:
    using std::span<const DrawRecord>::span;
    const DrawRecord& at(size_t i) const {
        if (i >= size()) throw std::out_of_range("no such draw record");
        return (*this)[i];
    }
};

class NullBackend : public RenderBackend {
public:
    void BeginFrame(int width, int height, const ShaderProperties& globals) override;
    void DrawCamera(const CameraView& view, std::span<const DrawItem> items) override;
    void EndFrame() override;
    std::string Describe() const override { return "null"; }

    // Draws of the frame being drawn or, after EndFrame, of the last finished frame.
    DrawRecords Draws() const { return {draws.data(), drawsUsed}; }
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
    // The records are kept from frame to frame and written over (their texts and blocks
    // keep their storage), so a frame like the last one allocates nothing; the first
    // drawsUsed are this frame's.
    std::vector<DrawRecord> draws;
    size_t drawsUsed = 0;
    std::vector<CameraView> cameras;
    ShaderProperties globals;
    int frames = 0;
    size_t totalDraws = 0;
    int width = 0;
    int height = 0;
};

}  // namespace Engine
