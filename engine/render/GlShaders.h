#pragma once
// GLSL sources of the scene renderer (OpenGL 3.3 core).

namespace engine::gl_shaders {

// Lit surfaces: soft wrapped diffuse from the sun, a sky/ground ambient fill, a
// gentle highlight and rim, and haze towards the horizon colour with distance.
// Drawn instanced: each object's matrices, colour and glow come as per-instance attributes.
inline constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
flat out float vEmission;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor;
  vEmission = iEmission;
  gl_Position = uViewProjection * world;
}
)";

// Colours arrive already in linear light: whatever depends on uniforms only is worked
// out once per draw on the CPU, not once per pixel (a software renderer runs this
// shader for every pixel on the CPU too).
inline constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
flat in float vEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -uLightDirection;
  vec3 toEye = uCameraPosition - vWorld;
  float distance = length(toEye);
  vec3 v = toEye / distance;
  float ndl = dot(n, l);
  float diffuse = clamp(ndl * 0.65 + 0.35, 0.0, 1.0);
  diffuse *= diffuse;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 base = vColor.rgb;
  vec3 h = normalize(l + v);
  // Whole powers by multiplying: pow() is a log and an exp per pixel.
  float s2 = max(dot(n, h), 0.0);
  s2 *= s2;
  float s8 = s2 * s2;
  s8 *= s8;
  float s32 = s8 * s8;
  s32 *= s32;
  float highlight = s32 * s8 * 0.35 * step(0.0, ndl);
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge * 0.18;
  vec3 color = base * (ambient * 0.75 + uLightColor * diffuse * 0.9) + uLightColor * highlight + uSkyAmbient * rim;
  color = mix(color, base, vEmission);
  float fog = smoothstep(uFogRange.x, uFogRange.y, distance);
  color = mix(color, uFogColor, fog * 0.7);
  // Back to gamma 2.2 without pow(): a least-squares fit of x^(1/2.2) on x^(1/2),
  // x^(1/4), x and x^(3/4), two square roots, within a fifth of a step of 8-bit output
  // everywhere on 0..1 (brighter saturates anyway).
  vec3 c = clamp(color, 0.0, 1.0);
  vec3 r1 = sqrt(c), r2 = sqrt(r1);
  vec3 gamma = 1.1902570 * r1 + 0.0430583 * r2 + 0.1021125 * c - 0.3351381 * r1 * r2;
  fragColor = vec4(gamma, vColor.a);
}
)";

// The sky: a full-screen triangle; each pixel's view ray picks a colour between
// the horizon and the zenith, with a warm glow around the sun.
// The view ray, from the near plane to the far one, is linear across the screen (each
// plane's points share one w under a perspective or orthographic projection), so the
// vertex stage works it out and each pixel only normalizes it.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uNadir;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float up = dir.y;
  vec3 color = mix(uHorizon, uZenith, smoothstep(-0.02, 0.55, up));
  color = mix(color, uNadir, smoothstep(-0.05, -0.95, up));
  // sun^256 and sun^12 by squaring.
  float s4 = max(dot(dir, -uLightDirection), 0.0);
  s4 *= s4;
  s4 *= s4;
  float s8 = s4 * s4;
  float s256 = s8 * s8;
  s256 *= s256;
  s256 *= s256;
  s256 *= s256;
  s256 *= s256;
  color += uLightColor * (s256 * 0.8 + s8 * s4 * 0.12);
  fragColor = vec4(color, 1.0);
}
)";

// Blob shadows: a flat quad with a soft round falloff, darker when the caster is close.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
  vLocal = aPosition.xz * 2.0;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vLocal;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float a = (1.0 - smoothstep(0.35, 1.0, r)) * uStrength;
  fragColor = vec4(0.08, 0.09, 0.18, a);
}
)";

}  // namespace engine::gl_shaders
