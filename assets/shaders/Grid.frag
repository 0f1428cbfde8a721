#version 330 core
// A floor grid: _Cells cells across the texture coordinates' 0..1, lines about a pixel wide
// in _Color, clear between them.

in vec2 vUV;

uniform vec4 _Color;
uniform float _Cells;

out vec4 outColor;

void main() {
    vec2 cell = vUV * _Cells;
    vec2 distance = abs(fract(cell - 0.5) - 0.5) / max(fwidth(cell), vec2(1e-4));
    float line = 1.0 - min(min(distance.x, distance.y), 1.0);
    outColor = vec4(_Color.rgb, _Color.a * line);
}
