#version 330 core
// Isosurfaces: a see-through shell that glows toward its outline.
//   _Color     colour; its alpha is the shell's strongest opacity
//   _Power     how tightly the glow hugs the outline: opacity x (1 - |n . v|)^_Power
//   _TailFade  how fast it fades on the side away from the Sun (the magnetotail side):
//              x exp(-_TailFade x max(0, -n . toSun))
//   _Phase     where the bands along the field lines stand (radians)
//   _Speed     how fast they drift: the band phase grows by _Speed / 10 per second of game time
// The Sun is _AstroMainLightPosition (world position; w is not read), the time _Time.

in vec3 vWorldPosition;
in vec3 vWorldNormal;
in vec3 vObjectPosition;

uniform vec4 _Color;
uniform float _Power;
uniform float _TailFade;
uniform float _Phase;
uniform float _Speed;
uniform float _Time;
uniform vec4 _AstroMainLightPosition;
uniform vec4 _WorldSpaceCameraPos;

out vec4 outColor;

void main() {
    vec3 n = normalize(vWorldNormal);
    vec3 v = normalize(_WorldSpaceCameraPos.xyz - vWorldPosition);
    float rim = pow(max(1.0 - abs(dot(n, v)), 1e-4), max(_Power, 0.0));
    vec3 toSun = _AstroMainLightPosition.xyz - vWorldPosition;
    float away = dot(toSun, toSun) > 0.0 ? max(0.0, -dot(n, normalize(toSun))) : 0.0;
    float tail = exp(-max(_TailFade, 0.0) * away);
    float bands = 0.75 + 0.25 * sin(_Phase + 0.1 * _Speed * _Time + 40.0 * vObjectPosition.y);
    outColor = vec4(_Color.rgb, clamp(_Color.a * rim * tail * bands, 0.0, 1.0));
}
