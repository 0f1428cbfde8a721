#pragma once
// The OpenGL 3.3 core back end. It draws every frame into a 4x multisampled offscreen
// target, resolves it into a plain one (read back for pictures) and, for a window, copies
// that to the window and swaps. GL functions come through libepoxy; a context must be
// current on this thread for the back end's whole life (GlDevice makes one).

#include "engine/render/RenderBackend.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <set>
#include <unordered_map>

namespace Engine {

class GlProgram;
class Shader;
class Texture2D;

class GlBackend : public RenderBackend {
public:
    // present: called after each frame is resolved, with the resolved target bound for
    // reading (a window copies it and swaps); none for offscreen drawing.
    explicit GlBackend(int samples = 4, std::function<void(int, int)> present = {});
    ~GlBackend() override;

    void BeginFrame(int width, int height, const ShaderProperties& globals) override;
    void DrawCamera(const CameraView& view, std::span<const DrawItem> items) override;
    void EndFrame() override;
    bool ReadPixels(Image& out) override;
    std::string Describe() const override;
    void Finish() override { glFinish(); }

    int Samples() const { return samples; }
    // Draw calls issued in the last frame.
    int DrawCalls() const { return drawCalls; }

private:
    struct MeshBuffers {
        uint64_t version = 0;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
        struct Range {
            size_t offset = 0;  // bytes
            GLsizei count = 0;
            GLenum mode = GL_TRIANGLES;
        };
        std::vector<Range> ranges;
        unsigned missingChannels = 0;  // bit per attribute without data: read as a constant
        int lastFrame = 0;
    };
    struct TextureObject {
        uint64_t version = 0;
        GLuint handle = 0;
        int lastFrame = 0;
    };
    struct ProgramEntry {
        std::unique_ptr<GlProgram> program;
        int lastFrame = 0;
    };

    void EnsureTargets(int width, int height);
    void DestroyTargets();
    MeshBuffers* Buffers(const Mesh& mesh);
    GlProgram* Program(const Shader& shader);
    GLuint TextureHandle(const Texture2D& texture);
    void ApplyState(const Shader& shader);
    void Purge();

    int samples;
    std::function<void(int, int)> present;
    int width = 0;
    int height = 0;
    GLuint msaaFbo = 0;
    GLuint msaaColor = 0;
    GLuint msaaDepth = 0;
    GLuint resolveFbo = 0;
    GLuint resolveColor = 0;
    int frame = 0;
    int drawCalls = 0;
    bool frameOpen = false;
    ShaderProperties globals;
    std::unordered_map<uint64_t, MeshBuffers> meshes;
    std::unordered_map<uint64_t, TextureObject> textures;
    std::unordered_map<uint64_t, ProgramEntry> programs;
    GLuint whiteTexture = 0;
    std::set<GLenum> reportedErrors;
};

}  // namespace Engine
