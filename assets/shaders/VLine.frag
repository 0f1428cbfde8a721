#version 330 core
// The line shader's colour: the vertex colour (with its alpha), tinted by _Color.

in vec4 vColor;
out vec4 outColor;

void main() { outColor = vColor; }
