#pragma once
// A linked OpenGL program made from a shader asset, with the uniforms it reads.

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace Engine {

class Shader;

struct GlUniform {
    GLint location = -1;
    GLenum type = 0;
    int propertyId = 0;  // Shader::PropertyToID of the uniform's name
    int textureUnit = -1;
};

class GlProgram {
public:
    // Compiles and links; on failure Valid() is false and error holds the compiler's log.
    explicit GlProgram(const Shader& shader);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return program != 0; }
    const std::string& Error() const { return error; }
    GLuint Handle() const { return program; }

    // Locations of the values every draw sets (-1 when the program does not read them).
    GLint objectToWorld = -1;
    GLint worldToObject = -1;
    GLint worldToCamera = -1;
    GLint projection = -1;
    GLint screenSize = -1;
    GLint cameraPosition = -1;
    // Every other uniform: set from the property block, the material or the globals.
    std::vector<GlUniform> properties;

private:
    GLuint program = 0;
    std::string error;
};

}  // namespace Engine
