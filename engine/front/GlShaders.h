/*
 * Holds the GLSL text for the renderer's passes: lit meshes, the sea, shadow depth, plain coloured
 * geometry and camera-facing particles. kSurfaceShading is not a shader by itself: it goes in
 * front of kLitFragment or kWaterFragment and gives them their precision, the fragColor output,
 * the shared uniforms and the Shade, IsOnShadowMap and Fogged helpers. The mesh, sea and shadow
 * vertex shaders build each instance's model matrix from four columns at locations 2 to 5, so one
 * instance layout can serve all three. Data then passes through the v-prefixed outputs, whose
 * names and types must match the fragment shader's inputs.
 */
#pragma once

// The renderer's shader sources, without their #version line (the window
// adds "330 core" or "300 es"). Both dialects read them alike.
namespace engine::front::shaders {

// The cofactor matrix keeps normals perpendicular under uneven scale. Stretching x by 2 gives the
// diagonal 1, 2, 2, so a normal along (1, 1, 0) turns to (1, 2, 0) before it is normalised. A
// mirrored model has a negative determinant, which would turn the cofactor result inward; side
// flips it back.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLightSpace;
out vec3 vWorld;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of the model's 3x3 part, up to its determinant:
    // the cofactor matrix costs three cross products instead of an inverse.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float side = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
    vNormal = normalize(cofactor * aNormal) * side;
    vColor = aColor;
    vEmission = aEmission;
    vWorld = world.xyz;
    vLightSpace = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// What the lit surfaces and the sea share, placed before each one's fragment
// shader: the sun and sky light, the shadow map's bounds and the fog.
inline constexpr const char* kSurfaceShading = R"(
precision highp float;
precision highp sampler2DShadow;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCamera;
uniform vec3 uSky;
uniform float uFogStart;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
// Sun and sky light on a surface facing n; a shadowed one keeps a quarter of the sun.
vec3 Shade(vec3 rgb, vec3 n, float shadow) {
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(vec3(0.40, 0.38, 0.36), vec3(0.60, 0.66, 0.74), n.y * 0.5 + 0.5);
    return rgb * (ambient + uLightColor * diffuse * mix(0.25, 1.0, shadow) * 0.8);
}
// Whether a point in the light's space (0 to 1 on each axis) lies on the shadow map.
bool IsOnShadowMap(vec3 p) {
    return p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0;
}
// The colour faded toward the sky with the distance from the camera.
vec4 Fogged(vec3 rgb, float distance, float alpha) {
    float fog = clamp((distance - uFogStart) / (uFogStart * 1.5), 0.0, 0.85);
    return vec4(mix(rgb, uSky, fog), alpha);
}
)";

// Shadow averages four comparisons taken 0.75 texel off the centre. With three of them lit it
// returns 0.75, and Shade then keeps 0.8125 of the sun. The 0.002 taken from the depth stops a
// surface from shadowing itself, and points off the map count as lit. vEmission.w is a switch, not
// light: above 0.5 the surface receives shadows. With uLit other than 1 the colour skips Shade but
// still gets emission and fog.
inline constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLightSpace;
in vec3 vWorld;
uniform int uLit;
float Shadow() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (!IsOnShadowMap(p)) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel * 0.75, p.z - 0.002));
    return lit * 0.25;
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 rgb = vColor.rgb;
    if (uLit == 1) rgb = Shade(rgb, n, vEmission.w > 0.5 ? Shadow() : 1.0);
    rgb += vEmission.rgb;
    fragColor = Fogged(rgb, length(vWorld - uCamera), vColor.a);
}
)";

// The sea: its own pair, because a software rasteriser runs every branch of
// a shader for every fragment, and the sea covers most of the screen. Flat
// facets from the screen-space derivatives of the waved surface, one filtered
// shadow tap, the sky's reflection at grazing angles, fog.
inline constexpr const char* kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uTime;
uniform float uWaveHeight;
uniform float uWaveSpeed;
out vec4 vColor;
out vec4 vLightSpace;
out vec3 vWorld;
float Wave(vec2 p) {
    float t = uTime * uWaveSpeed;
    return sin(p.x * 0.55 + t * 2.0) * 0.6 + sin(p.y * 0.8 - t * 1.6) * 0.4 +
           sin((p.x + p.y) * 1.3 + t * 3.1) * 0.25;
}
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    world.y += Wave(world.xz) * uWaveHeight;
    vColor = aColor;
    vWorld = world.xyz;
    vLightSpace = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// The derivatives of vWorld are constant across a triangle, so their cross product is one flat
// normal per facet and no normal attribute is needed. Its sign depends on how the triangle faces
// the screen, hence the flip to point upward. Reflection grows with the cube of edge: none when
// looking straight along the normal, 0.0625 at edge 0.5 and one half at a grazing view.
inline constexpr const char* kWaterFragment = R"(
in vec4 vColor;
in vec4 vLightSpace;
in vec3 vWorld;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    n = n.y < 0.0 ? -n : n;
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    float shadow = IsOnShadowMap(p) ? texture(uShadowMap, vec3(p.xy, p.z - 0.002)) : 1.0;
    vec3 rgb = Shade(vColor.rgb, n, shadow);
    vec3 toEye = uCamera - vWorld;
    float distance = length(toEye);
    float edge = 1.0 - max(dot(n, toEye / distance), 0.0);
    rgb = mix(rgb, uSky, edge * edge * edge * 0.5);
    fragColor = Fogged(rgb, distance, vColor.a);
}
)";

// Depths stored by this pass can be compared with vLightSpace only if uViewProj holds the matrix
// that the lit and sea passes receive as uLightViewProj. The model columns sit at the same
// locations as in kLitVertex.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The body is empty because the depth value is written without it; this pass has no colour output.
inline constexpr const char* kShadowFragment = R"(
precision mediump float;
void main() {}
)";

// Positions are already in world space, so no model matrix is applied. Location 1 is a colour here
// but a normal in kLitVertex, so the two need different vertex layouts.
inline constexpr const char* kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Pairs with either kColorVertex or kParticleVertex, since both write vColor. Alpha passes through
// unchanged, and neither light nor fog is applied.
inline constexpr const char* kColorFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Spreads each corner along the camera's right and up axes so the quad faces the viewer. A corner
// at (0.5, -0.5) with size 2 lands one unit right and one unit below the centre, provided both
// axes have unit length. The corner's z is ignored.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aCorner;
layout(location = 2) in vec4 aPositionSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec4 vColor;
void main() {
    vColor = aColor;
    vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aPositionSize.w;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

}  // namespace engine::front::shaders
