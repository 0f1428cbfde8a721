#version 330 core
// Two looks of one graphic and a blend between them: set 1 (_Color1 times _MainTex1) at
// _Blend 0, set 2 (_Color2 times _MainTex2) at _Blend 1; times the graphic's colour and
// the draw's colour like every user-interface graphic.

in vec2 vUV;
in vec4 vColor;

uniform vec4 _Color1;
uniform vec4 _Color2;
uniform sampler2D _MainTex1;
uniform sampler2D _MainTex2;
uniform float _Blend;
uniform vec4 _UIColor;

out vec4 outColor;

void main() {
    vec4 first = _Color1 * texture(_MainTex1, vUV);
    vec4 second = _Color2 * texture(_MainTex2, vUV);
    outColor = mix(first, second, clamp(_Blend, 0.0, 1.0)) * vColor * _UIColor;
}
