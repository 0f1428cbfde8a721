#version 330 core
// The line shader: widens line strips in screen space.
//
// Vertex contract (see app/line/VLineGenerator.h): position = the point P, normal = the
// point before it (A), tangent.xyz = the point after it (B), uv.x = the side (+1 or -1),
// uv.y = the full line width in pixels, colour = the line colour. A, P and B are in the
// same model space.
//
// Each vertex moves sideways from P by half the width, perpendicular to the strip on
// screen. At a corner the two neighbouring directions are joined by a miter, shortened
// past a turn of 120 degrees so that sharp corners do not spike; at the ends of a strip
// (A = P or B = P) the line ends square at the point. Points behind the near plane are
// moved onto it along their segment so that lines crossing the camera keep their width.

layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec4 inTangent;
layout(location = 3) in vec2 inUV;
layout(location = 4) in vec4 inColor;

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToCamera;
uniform mat4 _Projection;
uniform vec4 _ScreenSize;  // width, height, 1 / width, 1 / height (pixels)
uniform vec4 _Color;       // tint laid over the vertex colour

out vec4 vColor;

vec4 ToClip(vec3 p) { return _Projection * (_WorldToCamera * (_ObjectToWorld * vec4(p, 1.0))); }

// How far a clip-space point is in front of the near plane (z = -w in OpenGL's clip space).
float NearDistance(vec4 c) { return c.z + c.w; }

// The point where the segment from p (behind the near plane) to q (in front) crosses it,
// nudged a little to the front.
vec4 OntoNearPlane(vec4 p, vec4 q) {
    float dp = NearDistance(p);
    float dq = NearDistance(q);
    float t = dp / (dp - dq);
    return mix(p, q, min(t + 1e-4, 1.0));
}

vec2 ToPixels(vec4 c) { return c.xy / c.w * 0.5 * _ScreenSize.xy; }

vec2 Perpendicular(vec2 d) { return vec2(-d.y, d.x); }

void main() {
    vec4 cP = ToClip(inPosition);
    vec4 cA = ToClip(inNormal);
    vec4 cB = ToClip(inTangent.xyz);

    if (NearDistance(cP) < 0.0) {
        // Behind the camera: stand in for P where its segment toward a visible neighbour
        // enters the view. With no visible neighbour the whole piece is clipped anyway.
        if (NearDistance(cA) > 0.0) {
            cP = OntoNearPlane(cP, cA);
            cB = cP;
        } else if (NearDistance(cB) > 0.0) {
            cP = OntoNearPlane(cP, cB);
            cA = cP;
        }
    } else {
        if (NearDistance(cA) < 0.0) cA = OntoNearPlane(cA, cP);
        if (NearDistance(cB) < 0.0) cB = OntoNearPlane(cB, cP);
    }

    vec2 sP = ToPixels(cP);
    vec2 dIn = sP - ToPixels(cA);
    vec2 dOut = ToPixels(cB) - sP;
    bool hasIn = dot(dIn, dIn) > 1e-8;
    bool hasOut = dot(dOut, dOut) > 1e-8;

    float halfWidth = 0.5 * inUV.y;
    vec2 offset = vec2(0.0);
    if (hasIn && hasOut) {
        vec2 nIn = Perpendicular(normalize(dIn));
        vec2 nOut = Perpendicular(normalize(dOut));
        vec2 miter = nIn + nOut;
        if (dot(miter, miter) < 1e-6) {
            offset = nOut * halfWidth;  // the strip turns back on itself
        } else {
            miter = normalize(miter);
            offset = miter * (halfWidth / max(dot(miter, nOut), 0.5));
        }
    } else if (hasIn) {
        offset = Perpendicular(normalize(dIn)) * halfWidth;
    } else if (hasOut) {
        offset = Perpendicular(normalize(dOut)) * halfWidth;
    }

    cP.xy += offset * inUV.x * 2.0 * _ScreenSize.zw * cP.w;
    gl_Position = cP;
    vColor = inColor * _Color;
}
