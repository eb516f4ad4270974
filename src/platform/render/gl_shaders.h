/*
 * Holds the GLSL text of six programs as vertex and fragment pairs: meshes, shadow depth, sky,
 * particles, UI and the final stretch to the screen. Within a pair, the vertex outputs and
 * fragment inputs must agree in name and type or linking fails. Attribute locations are fixed in
 * the text, and the mesh and shadow programs share 0 and 3..6, so the same buffers fit both. Each
 * string begins with #version directly after the opening bracket, because GLSL ES accepts nothing
 * before it, not even a newline.
 */
#pragma once
// GLSL ES 3.00 sources of the renderer's programs. World space is left-handed (+Z forward, +Y up);
// colours are used as they are stored (no sRGB conversion), as the materials are authored.
namespace zelk::shaders {

// Meshes, instanced: one model matrix per instance in attributes 3..6.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec4 uTextureScaleOffset;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  // For translation-rotation-scale matrices the inverse transpose is M * S^-2, with S^2 the
  // squared column lengths: exact without shear and far cheaper per vertex than inverse().
  mat3 m = mat3(model);
  vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
  vNormal = m * (aNormal / scale2);
  vUv = aUv * uTextureScaleOffset.xy + uTextureScaleOffset.zw;
  gl_Position = uViewProjection * world;
}
)";

// Light is summed first, then emission is added unlit, then fog covers both; alpha passes through
// unchanged. Only light 0 is tested against the shadow map, so the shadow caster must come first,
// and uLightCount may not exceed the 4 array entries. Points outside the map count as lit. With
// strength 0.75 and all four samples blocked, 0.25 of the light remains; at 0.04 from the map's
// edge fade is 0.5, which leaves 0.625. With fog from 60 to 400, a point at 230 m gets clear = 170
// / 340 = 0.5, half fog.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uMainTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];  // the way the light travels, unit length
uniform vec3 uLightColor[4];      // colour times intensity
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;           // start, end in metres
uniform vec3 uCameraPosition;
uniform bool uShadows;                  // the first light casts shadows
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;             // world to the shadow map's 0..1 coordinates and depth
uniform float uShadowTexel;             // one shadow-map texel, in map coordinates
uniform float uShadowNormalOffset;      // metres along the normal, against self-shadowing
uniform float uShadowStrength;          // 0 no shadow .. 1 black
out vec4 fragColor;
float sunVisibility(vec3 n) {
  if (!uShadows) return 1.0;
  vec4 p = uShadowMatrix * vec4(vWorldPosition + n * uShadowNormalOffset, 1.0);
  vec3 c = p.xyz / p.w;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float lit = 0.0;
  float o = uShadowTexel * 0.75;
  lit += texture(uShadowMap, vec3(c.xy + vec2(-o, -o), c.z));
  lit += texture(uShadowMap, vec3(c.xy + vec2(o, -o), c.z));
  lit += texture(uShadowMap, vec3(c.xy + vec2(-o, o), c.z));
  lit += texture(uShadowMap, vec3(c.xy + vec2(o, o), c.z));
  // Fade out towards the edge of the shadowed area instead of ending in a line.
  vec2 edge = min(c.xy, 1.0 - c.xy);
  float fade = smoothstep(0.0, 0.08, min(edge.x, edge.y));
  return 1.0 - uShadowStrength * fade * (1.0 - lit * 0.25);
}
void main() {
  vec4 base = uColor * texture(uMainTexture, vUv);
  vec3 color = base.rgb;
  if (uLit) {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
      float facing = max(dot(n, -uLightDirection[i]), 0.0);
      if (i == 0 && facing > 0.0) facing *= sunVisibility(n);
      light += uLightColor[i] * facing;
    }
    color *= light;
  }
  color += uEmission;
  if (uFog) {
    float d = distance(vWorldPosition, uCameraPosition);
    float clear = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    color = mix(uFogColor, color, clear);
  }
  fragColor = vec4(color, base.a);
}
)";

// Shadow map depth: the mesh vertex layout, positions only.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// The body is empty because depth comes from gl_Position without any shader output. The stage
// still has to exist: an ES 3.0 program does not link without a fragment shader.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Sky: one triangle covering the screen at the far plane; the view ray picks the colour.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;  // of the camera's rotation only
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = far.xyz / far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform float uRotation;        // degrees about the vertical axis
uniform bool uPanorama;
uniform sampler2D uMainTexture; // equirectangular, row 0 at the zenith
uniform float uExposure;
uniform vec3 uSunDirection;     // towards the sun, unit length
uniform vec3 uSunColor;
uniform float uSunSize;         // angular radius, radians
uniform float uCloudAmount;     // 0..1 of the sky covered
uniform vec3 uCloudColor;
out vec4 fragColor;
const float PI = 3.14159265;
float hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}
void main() {
  vec3 d = normalize(vDirection);
  float a = radians(uRotation);
  // Turning the backdrop by +a about Y (clockwise seen from above, +Z towards +X) is sampling it
  // in the direction turned by -a.
  vec3 r = vec3(cos(a) * d.x - sin(a) * d.z, d.y, sin(a) * d.x + cos(a) * d.z);
  vec3 color;
  if (uPanorama) {
    vec2 uv = vec2(atan(r.x, r.z) / (2.0 * PI) + 0.5, acos(clamp(r.y, -1.0, 1.0)) / PI);
    color = texture(uMainTexture, uv).rgb * uExposure;
  } else {
    float y = r.y;
    color = y >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(y, 0.5)) : mix(uHorizonColor, uGroundColor, pow(-y, 0.35));
    if (uCloudAmount > 0.0 && y > 0.02) {
      vec2 p = r.xz / (y + 0.12) * 1.6;
      float n = noise(vec3(p, 0.0)) * 0.55 + noise(vec3(p * 2.1, 3.1)) * 0.3 + noise(vec3(p * 4.3, 7.7)) * 0.15;
      float cover = smoothstep(1.0 - uCloudAmount, 1.0 - uCloudAmount + 0.25, n) * smoothstep(0.02, 0.2, y);
      color = mix(color, uCloudColor, cover * 0.85);
    }
    float sun = dot(d, uSunDirection);
    color += uSunColor * smoothstep(cos(uSunSize * 1.6), cos(uSunSize), sun);
  }
  fragColor = vec4(color, 1.0);
}
)";

// Particles: camera-facing round points, size in metres at their distance.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;           // identity for world-space systems
uniform float uPixelsPerMetre; // at one metre of distance: viewport height * projection[1][1] / 2
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
  gl_PointSize = clamp(aSize * uPixelsPerMetre / max(gl_Position.w, 1e-3), 1.0, 255.0);
  vColor = aColor;
}
)";

// The square point is made round by its alpha. c runs from -1 to 1 across the point and dot(c, c)
// is the squared radius, so the fade starts at about 0.77 of the radius, is half at a squared
// radius of 0.8 and reaches 0 at the rim, leaving the corners transparent. The colour itself is
// not multiplied by alpha, so the blend function has to apply the source alpha or the square
// shows.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
uniform sampler2D uMainTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  vec2 c = gl_PointCoord * 2.0 - 1.0;
  float fade = 1.0 - smoothstep(0.6, 1.0, dot(c, c));
  vec4 color = vColor * uTint * texture(uMainTexture, gl_PointCoord);
  fragColor = vec4(color.rgb, color.a * fade);
}
)";

// The UI's screen-space triangles (pixels, bottom-left origin).
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
uniform float uScale;  // target pixels per UI pixel (larger captures)
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition * uScale / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// The texture always takes part in the product, so a plain coloured shape needs a white texel to
// keep its vertex colour. As with the particles, the result is not premultiplied by alpha.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uMainTexture, vUv); }
)";

// The 3D scene drawn at a reduced size, stretched over the whole screen with linear filtering.
inline constexpr const char* kPresentVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Takes a single sample per pixel, so the smoothing has to come from the filter set on the scene
// texture. The triangle's corners carry coordinates (0,0), (2,0) and (0,2), and the part inside
// the screen covers exactly 0..1, so the whole scene is shown once. Alpha is copied along with the
// colour.
inline constexpr const char* kPresentFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

}  // namespace zelk::shaders
