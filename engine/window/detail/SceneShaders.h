/*
 * Holds the two shader stages as source strings, with the light limit shared by C++ and GLSL. The
 * vertex stage passes on world position, normal, eye distance and the light it has summed so far;
 * the fragment stage adds the lights from uDirectionalCount up to uLightCount. SceneRenderer looks
 * the uniforms up by name, so a rename must be made there too, and a uniform declared in both
 * stages must keep the same type in each.
 */
#pragma once

// GLSL 330 sources of the scene's one program: material colour times texture times vertex colour, lit by
// the ambient light and up to kMaxLights lights, then fogged. The ambient and directional light is worked
// out at the vertices and blended across each triangle (the shapes are smooth enough for that to look the
// same); point and spot lights, which fall off over a surface, are worked out at each pixel. The lights
// come directional first.

namespace engine::detail {

// Both shader strings repeat this number, because a raw string cannot refer to the constant; all
// three must change together. Each light also needs its own bit in the int uLightMask.
inline constexpr int kMaxLights = 8;

// Ambient blends by the normal's height: n.y of 0.5 is halfway from equator to sky, and -0.25 a
// quarter of the way to ground. Unlit items keep vLight at 1. vDistance is the straight distance
// from the eye, not the depth, so fog stays the same as the camera turns.
inline constexpr const char* kSceneVertexShader = R"(#version 330 core
const int kMaxLights = 8;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // xy scale, zw offset
uniform int uLit;
uniform int uTrilight;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uDirectionalCount;
uniform int uLightMask;
uniform vec4 uLightPosition[kMaxLights];  // xyz: direction to the light (w 0) or its position (w 1 point, 2 spot)
uniform vec4 uLightColor[kMaxLights];     // rgb: colour times intensity; w: range
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;  // ambient and directional
out float vDistance;

vec3 Ambient(vec3 n) {
    if (uTrilight == 0) return uAmbientSky;
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 eye = uView * world;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vLight = vec3(1.0);
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vLight = Ambient(n);
        for (int i = 0; i < uDirectionalCount; ++i)
            if (((uLightMask >> i) & 1) != 0)
                vLight += uLightColor[i].rgb * max(dot(n, uLightPosition[i].xyz), 0.0);
    }
    vDistance = length(eye.xyz);
    gl_Position = uProjection * eye;
}
)";

// Attenuation is (1 - x * x) squared, with x the share of the range: 0.5625 at half range and 0 at
// its end. A spot with outer cosine 0.866 fades in up to about 0.9. The normal is normalised again
// because blending across a triangle shortens it. Linear fog from 10 to 50 leaves (50 - 20) / 40 =
// 0.75 of the colour at distance 20. The 1e-4 floors prevent division by zero, and alpha ignores
// light and fog.
inline constexpr const char* kSceneFragmentShader = R"(#version 330 core
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vDistance;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform int uDirectionalCount;
uniform int uLightCount;
uniform int uLightMask;
uniform vec4 uLightPosition[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform vec4 uLightSpot[kMaxLights];      // xyz: the spot's forward; w: cosine of half its cone
uniform int uFogMode;                     // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;                  // density, start, end
out vec4 fragColor;

void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor * vColor;
    vec3 rgb = albedo.rgb;
    if (uLit == 1) {
        vec3 light = vLight;
        if (uDirectionalCount < uLightCount) {
            vec3 n = normalize(vNormal);
            for (int i = uDirectionalCount; i < uLightCount; ++i) {
                if (((uLightMask >> i) & 1) == 0) continue;
                vec3 d = uLightPosition[i].xyz - vWorld;
                float distance = max(length(d), 1e-4);
                vec3 toLight = d / distance;
                float x = clamp(distance / max(uLightColor[i].w, 1e-4), 0.0, 1.0);
                float attenuation = (1.0 - x * x) * (1.0 - x * x);
                if (uLightPosition[i].w > 1.5) {
                    float outer = uLightSpot[i].w;
                    float c = dot(-toLight, uLightSpot[i].xyz);
                    attenuation *= smoothstep(outer, mix(outer, 1.0, 0.25), c);
                }
                light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * attenuation;
            }
        }
        rgb *= light;
    }
    if (uFogMode != 0) {
        float f = 1.0;
        if (uFogMode == 1)
            f = clamp((uFogParams.z - vDistance) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2)
            f = exp(-uFogParams.x * vDistance);
        else
            f = exp(-(uFogParams.x * vDistance) * (uFogParams.x * vDistance));
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

}  // namespace engine::detail
