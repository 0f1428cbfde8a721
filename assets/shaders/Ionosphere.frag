#version 330 core
// The ionosphere ray-trace surface: the wavefront coloured by its height above the ground
// and shaded from both sides by the Sun.
//   _ColorLow, _ColorHigh   colours at the ground and at _HeightScale above it
//   _HeightScale            model units above the sphere of radius 0.5 (the Earth's surface)
//   _Opacity, _Ambient      the surface's opacity and the share of light it has in shade

in vec3 vWorldPosition;
in vec3 vWorldNormal;
in vec3 vObjectPosition;

uniform vec4 _ColorLow;
uniform vec4 _ColorHigh;
uniform float _HeightScale;
uniform float _Opacity;
uniform float _Ambient;
uniform vec4 _AstroMainLightPosition;

out vec4 outColor;

void main() {
    float height = length(vObjectPosition) - 0.5;
    float t = clamp(height / max(_HeightScale, 1e-6), 0.0, 1.0);
    vec3 n = normalize(vWorldNormal);
    vec3 toSun = _AstroMainLightPosition.xyz - vWorldPosition;
    float lambert = dot(toSun, toSun) > 0.0 ? abs(dot(n, normalize(toSun))) : 1.0;
    vec3 colour = mix(_ColorLow.rgb, _ColorHigh.rgb, t) * (_Ambient + (1.0 - _Ambient) * lambert);
    outColor = vec4(colour, _Opacity);
}
