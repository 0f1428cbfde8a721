#version 330 core
// The graphic's colour (per vertex) times its texture (a sprite or the glyph atlas) times
// the draw's colour (_UIColor: the tint, its alpha times the canvas groups' alpha).

in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _UIColor;

out vec4 outColor;

void main() { outColor = vColor * texture(_MainTex, vUV) * _UIColor; }
