#version 330 core
// Unlit surfaces: _Color times _MainTex.

in vec2 vUV;

uniform vec4 _Color;
uniform sampler2D _MainTex;

out vec4 outColor;

void main() { outColor = _Color * texture(_MainTex, vUV); }
