#version 330 core
// Unlit surfaces (the Sun, markers): colour and texture only.

layout(location = 0) in vec3 inPosition;
layout(location = 3) in vec2 inUV;

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToCamera;
uniform mat4 _Projection;

out vec2 vUV;

void main() {
    vUV = inUV;
    gl_Position = _Projection * (_WorldToCamera * (_ObjectToWorld * vec4(inPosition, 1.0)));
}
