#version 330 core
// User-interface graphics: canvas geometry with a colour and a texture coordinate per
// vertex, drawn over the scene (overlays) or in it (world-space canvases).

layout(location = 0) in vec3 inPosition;
layout(location = 3) in vec2 inUV;
layout(location = 4) in vec4 inColor;

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToCamera;
uniform mat4 _Projection;

out vec2 vUV;
out vec4 vColor;

void main() {
    vUV = inUV;
    vColor = inColor;
    gl_Position = _Projection * (_WorldToCamera * (_ObjectToWorld * vec4(inPosition, 1.0)));
}
