/*
 * Holds the GLSL for two programs as string constants: one lights instanced meshes, the other
 * shades flat interface quads. In each pair the vertex stage hands its `out` variables to the
 * fragment stage by name, so a rename or type change must be made in both strings. The two draw
 * paths share a convention: colour leaves the fragment stage already multiplied by alpha, in
 * display gamma, so one blend setup can serve both.
 */
#include "render/shader_sources.hpp"

namespace tombola::render::shaders {

// iModel0 to iModel3 are the columns of the instance's matrix, so iModel3.xyz is its translation.
// The locations are fixed here, and whatever sets up the vertex arrays must use the same numbers.
// Normals go through the plain upper 3x3 instead of its inverse transpose, which keeps their
// direction only while the scale is near uniform. Their length is restored in the fragment stage.
const char* const kMeshVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmissive;
layout(location = 9) in vec4 iParams;

uniform mat4 uViewProj;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmissive;
out vec4 vParams;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Scales are uniform or nearly so in these scenes; renormalised below.
    vNormal = mat3(model) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vEmissive = iEmissive;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
)GLSL";

// vParams holds roughness in x, the picture layer in y and the unlit switch in z; vEmissive.a is
// the metal amount. Roughness is kept at 0.04 or more, because at 0 the highlight term D would
// become 0/0 where N meets H. Dividing by tex.a undoes premultiplication: a stored 0.4 at alpha
// 0.5 reads as 0.8. With tex.a 0.5, a mesh of alpha 0.5 ends at 0.25, while one of alpha 1.0 stays
// at 1.0. Alpha is multiplied in last, after the tone curve and square root, since both are
// nonlinear.
const char* const kMeshFragment = R"GLSL(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmissive;
in vec4 vParams;

uniform sampler2DArray uPictures;
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;

layout(location = 0) out vec4 outColor;

const float PI = 3.14159265;

// Gamma 2 instead of 2.2: a square and a square root are far cheaper on
// software renderers, and the difference does not show.
vec3 toLinear(vec3 c) { return c * c; }

// A studio: cool dome above, warm floor below, two soft boxes. Metals show
// it in their reflections; rough surfaces see its blurred version.
vec3 studio(vec3 d, float rough) {
    float up = d.y;
    vec3 sky = mix(vec3(0.50, 0.56, 0.72), vec3(0.12, 0.15, 0.30), clamp(up, 0.0, 1.0));
    vec3 ground = mix(vec3(0.30, 0.25, 0.22), vec3(0.10, 0.08, 0.08), clamp(-up * 2.0, 0.0, 1.0));
    // A soft horizon, so flat metal facing the camera does not split in two.
    vec3 c = mix(ground, sky, smoothstep(-0.35, 0.35, up));
    float sharp = mix(90.0, 3.0, rough);
    float glow = mix(5.0, 0.6, rough);
    c += vec3(1.0, 0.97, 0.92) * glow * pow(max(dot(d, normalize(vec3(-0.45, 0.75, -0.55))), 0.0), sharp);
    c += vec3(0.75, 0.82, 1.0) * glow * 0.6 * pow(max(dot(d, normalize(vec3(0.75, 0.35, -0.4))), 0.0), sharp);
    return c;
}

vec3 directLight(vec3 N, vec3 V, vec3 L, vec3 radiance, vec3 albedo, float metal, float rough, vec3 F0) {
    vec3 H = normalize(V + L);
    float NdotL = max(dot(N, L), 0.0);
    float NdotV = max(dot(N, V), 0.001);
    float NdotH = max(dot(N, H), 0.0);
    float a = rough * rough;
    float a2 = a * a;
    float denom = NdotH * NdotH * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * denom * denom);
    float k = (rough + 1.0) * (rough + 1.0) / 8.0;
    float G = (NdotV / (NdotV * (1.0 - k) + k)) * (NdotL / (NdotL * (1.0 - k) + k));
    float m = 1.0 - max(dot(H, V), 0.0);
    float m2 = m * m;
    vec3 F = F0 + (1.0 - F0) * (m2 * m2 * m);
    vec3 spec = D * G * F / (4.0 * NdotV * max(NdotL, 0.001));
    vec3 diffuse = (vec3(1.0) - F) * (1.0 - metal) * albedo / PI;
    return (diffuse + spec) * radiance * NdotL;
}

void main() {
    vec3 N = normalize(vNormal);
    if (!gl_FrontFacing) N = -N;
    vec3 V = normalize(uCameraPos - vWorld);
    vec4 tex = texture(uPictures, vec3(vUv, vParams.y));
    // Pictures are stored with premultiplied alpha; a mesh takes the
    // picture's own colour even where its edge fades out.
    vec3 texColor = tex.a > 0.002 ? tex.rgb / tex.a : vec3(1.0);
    vec3 albedo = toLinear(vColor.rgb * texColor);
    // A see-through mesh also lets its picture's empty parts through; an
    // opaque one is drawn without blending and keeps its whole face.
    float alpha = vColor.a < 1.0 ? vColor.a * tex.a : vColor.a;
    if (vParams.z > 0.5) {
        // Unlit: the colour itself, as the screen shows it.
        outColor = vec4(clamp(vColor.rgb * texColor, 0.0, 1.0) * alpha, alpha);
        return;
    }
    float metal = clamp(vEmissive.a, 0.0, 1.0);
    float rough = clamp(vParams.x, 0.04, 1.0);
    vec3 F0 = mix(vec3(0.04), albedo, metal);

    vec3 c = directLight(N, V, normalize(uKeyDir), uKeyColor, albedo, metal, rough, F0);
    c += directLight(N, V, normalize(uFillDir), uFillColor, albedo, metal, rough, F0);

    float NdotV = max(dot(N, V), 0.0);
    vec3 hemi = mix(vec3(0.08, 0.07, 0.07), vec3(0.32, 0.35, 0.46), N.y * 0.5 + 0.5);
    c += hemi * albedo * (1.0 - metal);
    float g = 1.0 - NdotV;
    float g2 = g * g;
    vec3 Fr = F0 + (max(vec3(1.0 - rough), F0) - F0) * (g2 * g2 * g);
    vec3 R = reflect(-V, N);
    c += studio(R, rough) * Fr * mix(0.6, 1.0, metal);

    c += toLinear(vEmissive.rgb);

    // Filmic curve, then back to display gamma.
    c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    c = sqrt(c);
    outColor = vec4(c * alpha, alpha);
}
)GLSL";

// uUvRect holds two opposite corners, not a corner and a size: with x 0.25 and z 0.75, aCorner.x =
// 1 samples at 0.75. Swapping the two mirrors the picture. vLocal keeps the untouched corner, so
// the fill cut and the shape do not depend on the part of the picture shown.
const char* const kFlatVertex = R"GLSL(
layout(location = 0) in vec2 aCorner;

uniform mat4 uTransform;
uniform vec4 uUvRect;

out vec2 vUv;
out vec2 vLocal;

void main() {
    vLocal = aCorner;
    vUv = mix(uUvRect.xy, uUvRect.zw, aCorner);
    gl_Position = uTransform * vec4(aCorner, 0.0, 1.0);
}
)GLSL";

// roundedBox gives a distance in pixels, negative inside and 0 on the outline, so uSizePx must be
// the quad's drawn size. Coverage fades over one pixel: d = -0.5 gives 1, 0 gives 0.5, 0.5 gives
// 0. The rim colour fades in over the last 3 pixels, so d = -1.5 mixes it at half strength. The
// fill cut comes first and leaves a straight right edge. Mode 1 needs uColor premultiplied
// already; text and panels take it straight and multiply here.
const char* const kFlatFragment = R"GLSL(
in vec2 vUv;
in vec2 vLocal;

uniform int uMode;           // 0 panel, 1 picture, 2 text, 3 backdrop, 4 disc
uniform vec4 uColor;
uniform vec4 uColor2;
uniform vec2 uSizePx;
uniform float uRadiusPx;
uniform float uLayer;
uniform float uFill;
uniform sampler2D uText;
uniform sampler2DArray uPictures;

layout(location = 0) out vec4 outColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - (halfSize - vec2(r));
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    if (vLocal.x > uFill) discard;
    vec4 c;
    if (uMode == 1) {
        c = texture(uPictures, vec3(vUv, uLayer)) * uColor;
    } else if (uMode == 2) {
        float a = texture(uText, vUv).a * uColor.a;
        c = vec4(uColor.rgb * a, a);
    } else if (uMode == 3) {
        vec2 p = vLocal - vec2(0.5, 0.45);
        float vignette = 1.0 - 0.55 * dot(p, p) * 2.0;
        vec3 rgb = mix(uColor.rgb, uColor2.rgb, vLocal.y) * vignette;
        c = vec4(rgb, 1.0);
    } else {
        vec2 p = (vLocal - vec2(0.5)) * uSizePx;
        float r = uMode == 4 ? min(uSizePx.x, uSizePx.y) * 0.5 : uRadiusPx;
        float d = roundedBox(p, uSizePx * 0.5, r);
        float a = clamp(0.5 - d, 0.0, 1.0) * uColor.a;
        // A soft sheen from top to bottom keeps panels from looking flat.
        vec3 rgb = uColor.rgb * mix(1.10, 0.86, vLocal.y);
        float edge = clamp(1.0 + d / 3.0, 0.0, 1.0);
        rgb = mix(rgb, uColor2.rgb, edge * uColor2.a);
        c = vec4(rgb * a, a);
    }
    outColor = c;
}
)GLSL";

}  // namespace tombola::render::shaders
