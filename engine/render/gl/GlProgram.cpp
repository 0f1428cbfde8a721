/*
 * Turns a shader's two sources into a linked program, then sorts its active uniforms in one pass.
 * Six known names go to fixed location fields; the rest become entries in properties, keyed by
 * property id. A compile or link failure ends the constructor early, with program still 0 and the
 * log in error.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/render/Shader.h"

namespace Engine {

namespace {

// A result of 0 stands for failure, as GL gives no shader that name. The failed shader object is
// deleted here, so the caller has nothing to free.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing NUL. With no log it is 0, and the one-byte buffer
        // then reads as an empty string.
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(s, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.c_str();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const Shader& shader) {
    GLuint vs = Compile(GL_VERTEX_SHADER, shader.VertexSource(), error);
    if (vs == 0) return;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, shader.FragmentSource(), error);
    if (fs == 0) {
        glDeleteShader(vs);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram. The
    // fixed numbers let one vertex layout serve all programs made here.
    glBindAttribLocation(p, 0, "inPosition");
    glBindAttribLocation(p, 1, "inNormal");
    glBindAttribLocation(p, 2, "inTangent");
    glBindAttribLocation(p, 3, "inUV");
    glBindAttribLocation(p, 4, "inColor");
    glLinkProgram(p);
    // A deleted shader lives on while it is attached, so GL frees both together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(p, length, nullptr, log.data());
        error = std::string("link: ") + log.c_str();
        glDeleteProgram(p);
        return;
    }
    program = p;
    // glUniform1i below writes to the program in use, so this one must be current during the loop.
    glUseProgram(program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        const std::string n(name, static_cast<size_t>(length));
        const GLint location = glGetUniformLocation(program, name);
        // Active uniforms inside a uniform block have no location of their own and are left out.
        if (location < 0) continue;
        if (n == "_ObjectToWorld") {
            objectToWorld = location;
        } else if (n == "_WorldToObject") {
            worldToObject = location;
        } else if (n == "_WorldToCamera") {
            worldToCamera = location;
        } else if (n == "_Projection") {
            projection = location;
        } else if (n == "_ScreenSize") {
            screenSize = location;
        } else if (n == "_WorldSpaceCameraPos") {
            cameraPosition = location;
        } else {
            GlUniform u;
            u.location = location;
            u.type = type;
            u.propertyId = Shader::PropertyToID(n);
            if (type == GL_SAMPLER_2D) {
                // Samplers take units in the order GL lists them: the first two get 0 and 1. The
                // unit is written once, since uniform values stay with the program.
                u.textureUnit = nextUnit++;
                glUniform1i(location, u.textureUnit);
            }
            properties.push_back(u);
        }
    }
    glUseProgram(0);
}

GlProgram::~GlProgram() {
    if (program != 0) glDeleteProgram(program);
}

}  // namespace Engine
