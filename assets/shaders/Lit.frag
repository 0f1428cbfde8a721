#version 330 core
// Bodies lit by the Sun: one point light, diffuse (Lambert) with a little ambient light.
//
// _AstroMainLightPosition is the light's world position (xyz, scene units), set every frame
// by the app from the object that carries the solar system's root (the Sun). Its w is 0 in
// this app's convention and still means "a position", not a direction: w is not read.

in vec3 vWorldPosition;
in vec3 vWorldNormal;
in vec2 vUV;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Ambient;  // share of light on the night side, 0..1
uniform vec4 _AstroMainLightPosition;

out vec4 outColor;

void main() {
    vec3 n = normalize(vWorldNormal);
    vec3 toLight = _AstroMainLightPosition.xyz - vWorldPosition;
    float lambert = dot(toLight, toLight) > 0.0 ? max(dot(n, normalize(toLight)), 0.0) : 0.0;
    vec4 albedo = _Color * texture(_MainTex, vUV);
    float light = _Ambient + (1.0 - _Ambient) * lambert;
    outColor = vec4(albedo.rgb * light, albedo.a);
}
