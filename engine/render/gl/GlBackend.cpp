/*
 * Draws frames with OpenGL into an offscreen multisampled target, then resolves them into a plain
 * one that can be shown or read back. A frame runs BeginFrame, DrawCamera once per camera,
 * EndFrame; draws outside that pair are ignored. For each item DrawCamera fetches the compiled
 * program, the mesh buffers and the textures from caches keyed by object id, which upload again
 * when the object's version has changed. Each use stamps the entry with the frame number, and
 * Purge drops meshes and textures whose stamp is too old. All of it, construction and destruction
 * included, needs the OpenGL context to be current.
 */
#include "engine/render/gl/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Engine {

namespace {

// Buffers of meshes and textures not drawn for this many frames are released.
constexpr int kKeepUnusedFrames = 600;

// These attribute locations double as bit positions in missingChannels, and DrawCamera loops from
// 0 up to kColor, so kColor must stay the highest.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kTangent = 2;
constexpr GLuint kUV = 3;
constexpr GLuint kColor = 4;

}  // namespace

GlBackend::GlBackend(int requestedSamples, std::function<void(int, int)> presentFrame)
    : present(std::move(presentFrame)) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Between 1 and what the driver offers: with a maximum of 4, a request for 8 gives 4 and a
    // request for 0 gives 1.
    samples = std::clamp(requestedSamples, 1, std::max(1, static_cast<int>(maxSamples)));
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter reads mipmaps, and this texture has none; without this line it
    // would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Runs while the context still exists: the names freed here mean nothing without it. The programs
// are cleared by hand for the same reason, in step with the other objects.
GlBackend::~GlBackend() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.handle);
    programs.clear();
    glDeleteTextures(1, &whiteTexture);
    DestroyTargets();
}

// glGetString may return null, for instance without a current context, and a std::string must not
// be built from that; "?" stands in.
std::string GlBackend::Describe() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string("OpenGL ") + (version != nullptr ? version : "?") + " on " +
           (renderer != nullptr ? renderer : "?") + ", " + std::to_string(samples) + "x multisampling";
}

// Setting the names and the size to 0 marks the targets as gone, so a second call does nothing and
// the next EnsureTargets builds them anew.
void GlBackend::DestroyTargets() {
    if (msaaFbo != 0) glDeleteFramebuffers(1, &msaaFbo);
    if (resolveFbo != 0) glDeleteFramebuffers(1, &resolveFbo);
    if (msaaColor != 0) glDeleteRenderbuffers(1, &msaaColor);
    if (msaaDepth != 0) glDeleteRenderbuffers(1, &msaaDepth);
    if (resolveColor != 0) glDeleteRenderbuffers(1, &resolveColor);
    msaaFbo = resolveFbo = msaaColor = msaaDepth = resolveColor = 0;
    width = height = 0;
}

// Makes two framebuffers of one size: a multisampled one with colour and depth to draw into, and a
// single-sample one with colour alone to resolve into, since glReadPixels cannot read a
// multisampled one. Nothing happens while the size stays the same.
void GlBackend::EnsureTargets(int w, int h) {
    if (w == width && h == height && msaaFbo != 0) return;
    DestroyTargets();
    // Set after DestroyTargets, which zeroes both.
    width = w;
    height = h;
    glGenRenderbuffers(1, &msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
    // Depth must have the same number of samples as colour, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    // Logged once per build of the targets, not once per frame, because the next call with the
    // same size returns early.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("OpenGL: the " + std::to_string(samples) + "x multisampled target of " + std::to_string(w) + "x" +
                   std::to_string(h) + " is incomplete");
    }
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void GlBackend::BeginFrame(int w, int h, const ShaderProperties& frameGlobals) {
    // Counted up before anything is drawn, so that the stamps in lastFrame belong to this frame
    // and frame 0 means that none was begun.
    ++frame;
    drawCalls = 0;
    // A copy, so the globals stay the same for the whole frame whatever is set meanwhile.
    globals = frameGlobals;
    // A minimized window may give a size of 0; at least 1 x 1 keeps the targets valid and the
    // divisions in DrawCamera finite.
    EnsureTargets(std::max(w, 1), std::max(h, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, and the last draw of the previous frame may have left it off;
    // the depth would then keep its old values.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frameOpen = true;
}

// Compiles a shader on its first use. A program that fails is kept as well, so its error is logged
// once and later calls return null without compiling again. The pointer belongs to the cache.
GlProgram* GlBackend::Program(const Shader& shader) {
    auto it = programs.find(shader.Id());
    if (it == programs.end()) {
        ProgramEntry entry;
        entry.program = std::make_unique<GlProgram>(shader);
        if (!entry.program->Valid()) {
            Log::Error("Shader \"" + shader.Name() + "\" does not compile: " + entry.program->Error());
        }
        it = programs.emplace(shader.Id(), std::move(entry)).first;
    }
    it->second.lastFrame = frame;
    return it->second.program->Valid() ? it->second.program.get() : nullptr;
}

// Uploads a mesh when its version differs from the uploaded one and returns its cached buffers.
// This relies on a new entry starting with a version that no mesh reports, or it would be returned
// empty.
GlBackend::MeshBuffers* GlBackend::Buffers(const Mesh& mesh) {
    MeshBuffers& b = meshes[mesh.Id()];
    b.lastFrame = frame;
    if (b.version == mesh.Version()) return &b;
    if (b.vao == 0) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
    }
    b.version = mesh.Version();
    b.missingChannels = 0;
    const size_t n = mesh.VertexCount();
    // A channel counts as present only with exactly one value per vertex; any other length is
    // treated as missing, so that a draw cannot read past its block.
    const bool hasNormals = mesh.Normals().size() == n;
    const bool hasTangents = mesh.Tangents().size() == n;
    const bool hasUV = mesh.UV().size() == n;
    const bool hasColors = mesh.Colors().size() == n;
    // Planar layout: each present channel in its own block of the one buffer.
    const size_t positionBytes = n * sizeof(Vector3);
    const size_t normalBytes = hasNormals ? n * sizeof(Vector3) : 0;
    const size_t tangentBytes = hasTangents ? n * sizeof(Vector4) : 0;
    const size_t uvBytes = hasUV ? n * sizeof(Vector2) : 0;
    const size_t colorBytes = hasColors ? n * sizeof(Color) : 0;
    const size_t total = positionBytes + normalBytes + tangentBytes + uvBytes + colorBytes;
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // Reserves the whole buffer without data; the channel calls below fill it block by block.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, usage);
    size_t offset = 0;
    // Places one channel at the running offset and moves the offset on. With 4 vertices, positions
    // and UVs only, positions take bytes 0 to 47 and UVs start at 48; normal, tangent and colour
    // set bits 1, 2 and 4, so missingChannels is 2 + 4 + 16 = 22. Calls must keep the order in
    // which the blocks are laid out.
    auto channel = [&](GLuint index, bool has, const void* data, size_t bytes, GLint components) {
        if (!has || n == 0) {
            glDisableVertexAttribArray(index);
            b.missingChannels |= 1u << index;
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
        glEnableVertexAttribArray(index);
        // Stride 0 means tightly packed values. The call also ties the attribute to the buffer now
        // bound to GL_ARRAY_BUFFER, so the vertex array remembers it.
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
        offset += bytes;
    };
    channel(kPosition, true, mesh.Vertices().data(), positionBytes, 3);
    channel(kNormal, hasNormals, mesh.Normals().data(), normalBytes, 3);
    channel(kTangent, hasTangents, mesh.Tangents().data(), tangentBytes, 4);
    channel(kUV, hasUV, mesh.UV().data(), uvBytes, 2);
    channel(kColor, hasColors, mesh.Colors().data(), colorBytes, 4);

    const bool wide = mesh.GetIndexFormat() == IndexFormat::UInt32;
    b.indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const size_t indexSize = wide ? 4 : 2;
    size_t indexCount = 0;
    // The indices of all sub-meshes share one buffer, one after the other; each range says where
    // its part lies.
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) indexCount += mesh.GetIndices(s).size();
    std::vector<uint8_t> indexBytes(indexCount * indexSize);
    b.ranges.clear();
    size_t at = 0;
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& idx = mesh.GetIndices(s);
        MeshBuffers::Range r;
        // In bytes, as glDrawElements wants it: after a first sub-mesh of 6 indices of 16 bits,
        // the second starts at 6 * 2 = 12.
        r.offset = at * indexSize;
        r.count = static_cast<GLsizei>(idx.size());
        r.mode = mesh.GetTopology(s) == MeshTopology::Points ? GL_POINTS : GL_TRIANGLES;
        for (uint32_t i : idx) {
            if (wide) {
                std::memcpy(indexBytes.data() + at * 4, &i, 4);
            } else {
                const auto v = static_cast<uint16_t>(i);
                std::memcpy(indexBytes.data() + at * 2, &v, 2);
            }
            ++at;
        }
        // One range per sub-mesh, empty ones too, so that DrawCamera can index the list by
        // sub-mesh number.
        b.ranges.push_back(r);
    }
    // The index buffer binding is part of the vertex array, so this must come while b.vao is
    // bound; a draw then needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes.size()), indexBytes.data(), usage);
    glBindVertexArray(0);
    return &b;
}

// Uploads the picture when its version has changed and returns its texture name. On an upload the
// texture is left bound to the active unit.
GLuint GlBackend::TextureHandle(const Texture2D& texture) {
    TextureObject& t = textures[texture.Id()];
    t.lastFrame = frame;
    if (t.version == texture.Version()) return t.handle;
    if (t.handle == 0) glGenTextures(1, &t.handle);
    t.version = texture.Version();
    glBindTexture(GL_TEXTURE_2D, t.handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    // Mipmaps are made from level 0, so this follows the upload. The mipmap filter below needs the
    // full chain; without mipmaps the plain linear filter reads level 0 alone.
    if (texture.Mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.Mipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, texture.ClampEdges() ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t.handle;
}

// Sets depth, blending and culling for each draw, in the off cases too, because the context still
// holds what the previous shader chose.
void GlBackend::ApplyState(const Shader& shader) {
    const RenderState& s = shader.State();
    if (s.zTest) {
        glEnable(GL_DEPTH_TEST);
        // An equal depth passes, so the same surface can be drawn again over itself.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    switch (s.blend) {
        case BlendMode::Off:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: a source alpha of
            // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would give 0.5 * 0.5
            // + 1 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the source, scaled by its alpha, to what is there; with alpha 0 the target's
            // colour stays unchanged.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
    switch (s.cull) {
        case CullMode::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case CullMode::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case CullMode::Off:
            glDisable(GL_CULL_FACE);
            break;
    }
}

// Draws the items in the order given, without sorting, so the caller must bring them in queue
// order. Several cameras can draw into one frame; each clears only what its view asks for.
void GlBackend::DrawCamera(const CameraView& view, std::span<const DrawItem> items) {
    if (!frameOpen) return;
    GLbitfield clear = 0;
    if (view.clearColorBuffer) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepthBuffer) {
        // An earlier camera's last draw may have turned depth writes off, and the clear would then
        // do nothing.
        glDepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear != 0) glClear(clear);
    glFrontFace(GL_CCW);
    // Size and its inverse in pixels: 800 x 600 gives (800, 600, 0.00125, 0.00167).
    const Vector4 screen{static_cast<float>(width), static_cast<float>(height), 1.0f / static_cast<float>(width),
                         1.0f / static_cast<float>(height)};
    const Vector4 cameraPosition{view.position, 1.0f};

    for (const DrawItem& item : items) {
        if (item.mesh == nullptr || item.material == nullptr || !item.material->GetShader()) continue;
        // Keeps the index into buffers->ranges below within bounds, and skips draws of no indices.
        if (item.subMesh >= item.mesh->SubMeshCount() || item.mesh->GetIndices(item.subMesh).empty()) continue;
        const Shader& shader = *item.material->GetShader();
        GlProgram* program = Program(shader);
        if (program == nullptr) continue;
        MeshBuffers* buffers = Buffers(*item.mesh);
        const MeshBuffers::Range& range = buffers->ranges[item.subMesh];

        glUseProgram(program->Handle());
        ApplyState(shader);
        // A location of -1 means that the program does not use the uniform; this holds for the
        // built-in ones below as well.
        if (program->objectToWorld >= 0)
            glUniformMatrix4fv(program->objectToWorld, 1, GL_FALSE, glm::value_ptr(item.objectToWorld));
        // The inverse is worked out only for programs that read it.
        if (program->worldToObject >= 0) {
            const Matrix4x4 inverse = glm::inverse(item.objectToWorld);
            glUniformMatrix4fv(program->worldToObject, 1, GL_FALSE, glm::value_ptr(inverse));
        }
        if (program->worldToCamera >= 0)
            glUniformMatrix4fv(program->worldToCamera, 1, GL_FALSE, glm::value_ptr(view.worldToCamera));
        if (program->projection >= 0)
            glUniformMatrix4fv(program->projection, 1, GL_FALSE, glm::value_ptr(view.projection));
        if (program->screenSize >= 0) glUniform4fv(program->screenSize, 1, glm::value_ptr(screen));
        if (program->cameraPosition >= 0) glUniform4fv(program->cameraPosition, 1, glm::value_ptr(cameraPosition));

        // In order of precedence: the renderer's property block, the material, the globals. The
        // first that has a value wins.
        const ShaderProperties* sources[3] = {item.properties != nullptr ? &item.properties->Properties() : nullptr,
                                              &item.material->Properties(), &globals};
        for (const GlUniform& u : program->properties) {
            if (u.textureUnit >= 0) {
                GLuint handle = whiteTexture;
                for (const ShaderProperties* src : sources) {
                    if (src == nullptr) continue;
                    // A texture that is set but null is passed over, so a later source can still
                    // supply one; if none does, white is used.
                    if (const auto* t = src->FindTexture(u.propertyId); t != nullptr && *t) {
                        handle = TextureHandle(**t);
                        break;
                    }
                }
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
                glBindTexture(GL_TEXTURE_2D, handle);
                continue;
            }
            for (const ShaderProperties* src : sources) {
                if (src == nullptr) continue;
                // The uniform's type picks the list that is searched: a float uniform ignores a
                // vector stored under the same id, and the other way round.
                if (u.type == GL_FLOAT) {
                    if (const float* f = src->FindFloat(u.propertyId)) {
                        glUniform1f(u.location, *f);
                        break;
                    }
                } else if (const Vector4* v = src->FindVector(u.propertyId)) {
                    // Stored vectors have four parts; smaller uniforms take the leading ones, so a
                    // vec2 gets x and y.
                    if (u.type == GL_FLOAT_VEC4) {
                        glUniform4fv(u.location, 1, glm::value_ptr(*v));
                    } else if (u.type == GL_FLOAT_VEC3) {
                        glUniform3f(u.location, v->x, v->y, v->z);
                    } else if (u.type == GL_FLOAT_VEC2) {
                        glUniform2f(u.location, v->x, v->y);
                    }
                    break;
                }
            }
        }
        // Constant attribute values are context state, not part of the vertex array.
        for (GLuint a = 0; a <= kColor; ++a) {
            if ((buffers->missingChannels & (1u << a)) != 0) {
                // White leaves a colour unchanged when a shader multiplies by it, so meshes
                // without vertex colours keep their material's look.
                if (a == kColor) {
                    glVertexAttrib4f(a, 1.0f, 1.0f, 1.0f, 1.0f);
                } else {
                    glVertexAttrib4f(a, 0.0f, 0.0f, 0.0f, 1.0f);
                }
            }
        }
        glBindVertexArray(buffers->vao);
        // With an index buffer bound through the vertex array, the last argument is a byte offset
        // into it, not a real pointer.
        glDrawElements(range.mode, range.count, buffers->indexType, reinterpret_cast<const void*>(range.offset));
        ++drawCalls;
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

// Closes the frame: resolves the samples, shows the picture, then does the housekeeping. Without
// an open frame it does nothing, so a second call is harmless.
void GlBackend::EndFrame() {
    if (!frameOpen) return;
    frameOpen = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    // Merges the samples of each pixel into one. Such a blit needs areas of equal size, which
    // EnsureTargets provides; depth is not copied, as the resolve target has none.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Left bound for reading so that present can copy from it; present may be empty when nothing
    // is shown.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    if (present) present(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Every 60th frame is enough: a mesh last drawn in frame 10 is kept at frame 600, being 590
    // frames old, and released at 660, being 650 old.
    if (frame % 60 == 0) Purge();
    // Report OpenGL errors once each, so a broken draw shows in the log without flooding it.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        // insert tells whether the code is new; a known one is still taken off by glGetError, so
        // the loop comes to an end.
        if (reportedErrors.insert(e).second) {
            char code[16];
            std::snprintf(code, sizeof(code), "0x%04x", static_cast<unsigned>(e));
            Log::Error(std::string("OpenGL error ") + code + " in frame " + std::to_string(frame));
        }
    }
}

// The back end is not told when a mesh or texture is destroyed, so age decides. One that is drawn
// again later gets a new entry and a new upload.
void GlBackend::Purge() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastFrame > kKeepUnusedFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry; stepping on from the erased iterator would be invalid.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastFrame > kKeepUnusedFrames) {
            glDeleteTextures(1, &it->second.handle);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies the resolved picture, top row first. It holds the last frame that EndFrame closed, so
// call it after EndFrame to get the current one. Before the first frame it empties out and returns
// false.
bool GlBackend::ReadPixels(Image& out) {
    if (resolveFbo == 0 || frame == 0) {
        out = {};
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::vector<uint8_t> bottomUp(out.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    // Rows are packed without padding, as the row size below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // OpenGL gives the bottom row first, so rows are swapped: with a height of 3, row 0 of out
        // comes from row 2, row 1 from row 1.
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    return true;
}

}  // namespace Engine
