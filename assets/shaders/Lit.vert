#version 330 core
// Bodies lit by the Sun: world-space position and normal for the fragment stage.

layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 3) in vec2 inUV;

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _WorldToCamera;
uniform mat4 _Projection;

out vec3 vWorldPosition;
out vec3 vWorldNormal;
out vec2 vUV;

void main() {
    vec4 world = _ObjectToWorld * vec4(inPosition, 1.0);
    vWorldPosition = world.xyz;
    vWorldNormal = transpose(mat3(_WorldToObject)) * inNormal;
    vUV = inUV;
    gl_Position = _Projection * (_WorldToCamera * world);
}
