#version 330 core
// Isosurfaces (shells of constant field strength): world-space position and normal, and the
// model-space position for the bands.

layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _WorldToCamera;
uniform mat4 _Projection;

out vec3 vWorldPosition;
out vec3 vWorldNormal;
out vec3 vObjectPosition;

void main() {
    vec4 world = _ObjectToWorld * vec4(inPosition, 1.0);
    vWorldPosition = world.xyz;
    vWorldNormal = transpose(mat3(_WorldToObject)) * inNormal;
    vObjectPosition = inPosition;
    gl_Position = _Projection * (_WorldToCamera * world);
}
