/*
 * Draws the scene with OpenGL: first the cameras that have a target texture, then the main camera
 * into the framebuffer bound on entry. Init must succeed before Draw, since it links the programs
 * and makes the instance buffer that uploaded meshes point into. DrawView culls the registered
 * renderers and collects instances in draw lists, which DrawRuns sends to that buffer and draws
 * run by run. Its passes go opaque surfaces and particles, sky, blob shadows, see-through
 * surfaces; the later ones test against the opaque depth and reuse the bounds computed in the
 * first loop.
 */
#include "engine/render/SceneRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlShaders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

// Returns 0 on failure, a name GL never gives to a shader, with the driver's log in `error`. On
// success the caller owns the shader.
GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) return 0;
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // This only flags the shaders: GL keeps them while they are attached, and they go when the
  // program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return 0;
  }
  return program;
}

// `count` is the number of indices, not triangles: two triangles make 6.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
};

// Init fills this with a braced list, so the order of the fields must match the order of the
// lookups there.
struct SurfaceUniforms {
  GLint viewProjection, lightDirection, lightColor, skyAmbient, groundAmbient, cameraPosition, fogColor, fogRange;
};

// Per-instance attributes of the surface shader (see InstanceData): four columns of the
// model matrix, three of the normal matrix, the colour, the glow.
constexpr GLuint kFirstInstanceAttribute = 2;
// `size` counts floats, `offset` counts bytes from the start of an InstanceData.
struct InstanceAttribute {
  GLint size;
  size_t offset;
};
// Position in the table decides the attribute location: the first entry goes to 2, the ninth to
// 10. A matrix takes one location per column, and a column of four floats is 16 bytes, hence the
// steps of 16.
constexpr InstanceAttribute kInstanceAttributes[] = {
    {4, offsetof(InstanceData, model)},       {4, offsetof(InstanceData, model) + 16},
    {4, offsetof(InstanceData, model) + 32},  {4, offsetof(InstanceData, model) + 48},
    {3, offsetof(InstanceData, normal0)},     {3, offsetof(InstanceData, normal1)},
    {3, offsetof(InstanceData, normal2)},     {4, offsetof(InstanceData, color)},
    {1, offsetof(InstanceData, emission)}};

// Points the bound vertex array's instance attributes at instance `first` of the bound buffer.
void PointInstances(size_t first) {
  // The first instance is folded into the pointers: a run starting at 5 reads from byte 5 *
  // sizeof(InstanceData). GL records the pointers in the bound vertex array along with the current
  // GL_ARRAY_BUFFER, so both must be bound before the call.
  GLuint location = kFirstInstanceAttribute;
  for (const InstanceAttribute& a : kInstanceAttributes)
    glVertexAttribPointer(location++, a.size, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(first * sizeof(InstanceData) + a.offset));
}

Vec3 Rgb(Vec4 c) { return Vec3(c); }
// sRGB-ish colour (gamma 2.2) to linear light, as the surface shader lights in linear.
Vec3 ToLinear(Vec3 c) { return glm::pow(glm::max(c, Vec3(0.0f)), Vec3(2.2f)); }
// Alpha is a blend weight and not light, so it passes through unconverted.
Vec4 ToLinear(Vec4 c) { return Vec4(ToLinear(Vec3(c)), c.a); }

// Clip-space w of a point: its view depth under a perspective camera, 1 under an orthographic one.
float ClipW(const Mat4& viewProjection, Vec3 p) {
  // glm indexes columns first, so [0..3][3] is the bottom row of the matrix, the one that yields
  // w.
  return viewProjection[0][3] * p.x + viewProjection[1][3] * p.y + viewProjection[2][3] * p.z + viewProjection[3][3];
}

// The stand-in of `mesh` that looks the same at the size its bounds cover on screen.
const Mesh& ForSize(const Mesh& mesh, const Bounds& world, float clipW, float pixelsPerUnit) {
  // At or behind the eye the division below would blow up or turn negative, so the full mesh is
  // kept.
  if (clipW <= 1e-4f) return mesh;
  // Example: a 60 degree view 1080 pixels high has about 1.732 * 540 = 935 pixels per unit at w =
  // 1, so a half-size of 0.5 at depth 10 covers about 47 pixels.
  const float radius = std::max({world.extents.x, world.extents.y, world.extents.z});
  return mesh.ForScreenRadius(radius * pixelsPerUnit / clipW);
}

}  // namespace

struct SceneRenderer::Impl {
  GLuint surface = 0, sky = 0, shadow = 0, emptyVao = 0;
  SurfaceUniforms su{};
  GLint skyInverse = -1, skyHorizon = -1, skyZenith = -1, skyNadir = -1, skyLight = -1, skyLightColor = -1;
  GLint shModel = -1, shViewProjection = -1, shStrength = -1;
  // Keyed by Mesh::Id. Entries stay until the renderer is destroyed, even if the mesh itself is
  // gone.
  std::unordered_map<uint32_t, GpuMesh> meshes;
  // Instance records of the pass being drawn; grows to the largest pass and stays.
  GLuint instances = 0;
  // In bytes, not instances.
  size_t instanceCapacity = 0;
  // Reused every frame.
  std::vector<Bounds> bounds;
  std::vector<float> depths;
  // Indices into the registry's renderer list. They hold only within one DrawView, because removal
  // from that list moves its last entry.
  std::vector<uint32_t> transparent;
  DrawList opaqueList, blendedList;
  SceneStats stats;

  // Returns the GL copy of a mesh, making it on first use. A new mesh leaves vertex array 0 bound
  // and a cached one leaves the binding alone, so callers bind the returned array themselves.
  const GpuMesh& Upload(const Mesh& mesh) {
    auto it = meshes.find(mesh.Id());
    if (it != meshes.end()) return it->second;
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The index buffer binding is part of the vertex array, so it must be made while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // From here on the attributes come from the shared instance buffer, which Init must have
    // created by now.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint k = 0; k < std::size(kInstanceAttributes); ++k) {
      glEnableVertexAttribArray(kFirstInstanceAttribute + k);
      // Divisor 1 advances the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(kFirstInstanceAttribute + k, 1);
    }
    PointInstances(0);
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh.Indices().size());
    // Rehashing an unordered_map does not move its elements, so the returned reference survives
    // later uploads.
    return meshes.emplace(mesh.Id(), g).first->second;
  }

  // Sends the list's instances and draws each run with one call.
  void DrawRuns(const DrawList& list) {
    const auto& data = list.Instances();
    if (data.empty()) return;
    const size_t bytes = data.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // The store is kept and overwritten: a fresh one each pass costs a software renderer
    // an allocation and its page faults. It grows (doubling) only for a larger pass.
    if (bytes > instanceCapacity) {
      // With room for 1024 instances, a pass of 1500 grows it to 2048 and a pass of 5000 straight
      // to 5000. The buffer keeps its name, so vertex arrays that point into it stay valid.
      instanceCapacity = std::max(bytes, instanceCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
    for (const DrawList::Run& run : list.Runs()) {
      const GpuMesh& g = Upload(*run.mesh);
      // The array must be bound before PointInstances, which writes into it. Pointers left by an
      // earlier run or pass are stale, so every run sets them again.
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, instances);
      PointInstances(run.first);
      // A mirroring transform reverses the winding on screen. Without the switch, culling would
      // drop the outer faces of mirrored objects and show their insides.
      glFrontFace(run.mirrored ? GL_CCW : GL_CW);
      glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
      ++stats.drawCalls;
    }
  }
};

SceneRenderer::SceneRenderer() : _impl(std::make_unique<Impl>()) {}

// Deletes GL objects, so the context that made them must still be current.
SceneRenderer::~SceneRenderer() {
  for (auto& [id, g] : _impl->meshes) {
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    glDeleteVertexArrays(1, &g.vao);
  }
  if (_impl->emptyVao) glDeleteVertexArrays(1, &_impl->emptyVao);
  if (_impl->instances) glDeleteBuffers(1, &_impl->instances);
  for (GLuint p : {_impl->surface, _impl->sky, _impl->shadow})
    if (p) glDeleteProgram(p);
}

// Links the three programs in turn and stops at the first failure, so `error` holds the message of
// the one that failed. The GL context and its function pointers must be ready beforehand.
bool SceneRenderer::Init(std::string& error) {
  Impl& m = *_impl;
  m.surface = Link(gl_shaders::kSurfaceVertex, gl_shaders::kSurfaceFragment, error);
  m.sky = m.surface ? Link(gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, error) : 0;
  m.shadow = m.sky ? Link(gl_shaders::kShadowVertex, gl_shaders::kShadowFragment, error) : 0;
  if (!m.shadow) return false;
  auto u = [&](const char* name) { return glGetUniformLocation(m.surface, name); };
  // A name the linker dropped yields -1, and GL silently ignores writes to location -1.
  m.su = {u("uViewProjection"), u("uLightDirection"), u("uLightColor"), u("uSkyAmbient"),
          u("uGroundAmbient"),  u("uCameraPosition"), u("uFogColor"),   u("uFogRange")};
  m.skyInverse = glGetUniformLocation(m.sky, "uInverseViewProjection");
  m.skyHorizon = glGetUniformLocation(m.sky, "uHorizon");
  m.skyZenith = glGetUniformLocation(m.sky, "uZenith");
  m.skyNadir = glGetUniformLocation(m.sky, "uNadir");
  m.skyLight = glGetUniformLocation(m.sky, "uLightDirection");
  m.skyLightColor = glGetUniformLocation(m.sky, "uLightColor");
  m.shModel = glGetUniformLocation(m.shadow, "uModel");
  m.shViewProjection = glGetUniformLocation(m.shadow, "uViewProjection");
  m.shStrength = glGetUniformLocation(m.shadow, "uStrength");
  // The sky triangle is drawn without vertex attributes, but a core profile still demands a bound
  // vertex array.
  glGenVertexArrays(1, &m.emptyVao);
  // Room for a first pass; vertex arrays point here before anything is drawn.
  glGenBuffers(1, &m.instances);
  glBindBuffer(GL_ARRAY_BUFFER, m.instances);
  m.instanceCapacity = 1024 * sizeof(InstanceData);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  m.bounds.reserve(1024);
  m.depths.reserve(1024);
  m.transparent.reserve(256);
  return true;
}

const SceneStats& SceneRenderer::LastStats() const { return _impl->stats; }

bool SceneRenderer::Bind(RenderTexture& t) {
  // Remakes the GL objects when there are none yet or the requested size differs from the size
  // they were made with.
  if (!t._framebuffer || t._madeWidth != t.Width() || t._madeHeight != t.Height()) {
    if (t._framebuffer) {
      glDeleteFramebuffers(1, &t._framebuffer);
      glDeleteTextures(1, &t._texture);
      glDeleteRenderbuffers(1, &t._depth);
    }
    glGenTextures(1, &t._texture);
    glBindTexture(GL_TEXTURE_2D, t._texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level only. GL's default minifying filter expects mipmaps and would
    // leave it incomplete, so the filter must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t._depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t._depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.Width(), t.Height());
    glGenFramebuffers(1, &t._framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t._framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t._texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t._depth);
    t._madeWidth = t.Width();
    t._madeHeight = t.Height();
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t._framebuffer);
  return true;
}

void SceneRenderer::Draw(int width, int height) {
  Impl& m = *_impl;
  // Cleared once per call, not per view, so the counts add up over the texture cameras and the
  // main one.
  m.stats = SceneStats{};
  GLint screen = 0;
  // The caller's target need not be framebuffer 0, so it is remembered here and bound again after
  // the texture views.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  // A scissor box left on would clip glClear as well as the drawing.
  glDisable(GL_SCISSOR_TEST);
  // Pictures for the widgets first; they are shown when the widgets paint.
  for (Camera* c : RenderRegistry::Cameras()) {
    if (!c->TargetTexture() || !Bind(*c->TargetTexture())) continue;
    glViewport(0, 0, c->PixelWidth(), c->PixelHeight());
    DrawView(*c);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  glViewport(0, 0, width, height);
  Camera* camera = Camera::Main();
  // With no main camera the screen is still cleared, so the previous picture does not linger.
  if (!camera) {
    glClearColor(0.75f, 0.88f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  DrawView(*camera);
}

void SceneRenderer::DrawView(const Camera& cam) {
  Impl& m = *_impl;
  const Camera* camera = &cam;
  Vec4 clear = camera->SolidBackground() ? camera->BackgroundColor() : Vec4(0.75f, 0.88f, 1.0f, 1.0f);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  // glClear obeys the depth mask: with writes off, the old depth would survive the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Mat4 viewProjection = camera->ViewProjectionMatrix();
  const Vec3 eye = camera->GetTransform().Position();

  DirectionalLight* light = DirectionalLight::Main();
  // Without a light in the scene, a fixed direction and fixed colours stand in, so objects are
  // still shaded.
  Vec3 lightDirection = light ? light->Direction() : glm::normalize(Vec3(0.4f, -1.0f, 0.6f));
  Vec3 lightColor = light ? Rgb(light->Color()) * light->Intensity() : Vec3(1.0f, 0.96f, 0.88f);
  Vec3 skyAmbient = light ? Rgb(light->SkyAmbient()) : Vec3(0.62f, 0.70f, 0.86f);
  Vec3 groundAmbient = light ? Rgb(light->GroundAmbient()) : Vec3(0.42f, 0.38f, 0.34f);
  Vec3 horizon = Rgb(camera->HorizonColor());

  // Opaque surfaces.
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal, because the sky is drawn at the far plane, where its depth equals the cleared
  // value 1. A strict test would reject it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glUseProgram(m.surface);
  glUniformMatrix4fv(m.su.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(m.su.lightDirection, 1, glm::value_ptr(lightDirection));
  const Vec3 linearLight = ToLinear(lightColor), linearSky = ToLinear(skyAmbient),
             linearGround = ToLinear(groundAmbient), linearFog = ToLinear(horizon);
  glUniform3fv(m.su.lightColor, 1, glm::value_ptr(linearLight));
  glUniform3fv(m.su.skyAmbient, 1, glm::value_ptr(linearSky));
  glUniform3fv(m.su.groundAmbient, 1, glm::value_ptr(linearGround));
  glUniform3fv(m.su.cameraPosition, 1, glm::value_ptr(eye));
  glUniform3fv(m.su.fogColor, 1, glm::value_ptr(linearFog));
  float far = camera->FarClipPlane();
  // Start and end of the fog as shares of the far plane: far = 100 gives 15 and 90.
  glUniform2f(m.su.fogRange, far * 0.15f, far * 0.9f);

  const auto& renderers = RenderRegistry::Renderers();
  const auto planes = camera->FrustumPlanes();
  // Pixels per world unit at clip w = 1 (w is the view depth of a perspective camera).
  const float pixelsPerUnit = camera->ProjectionMatrix()[1][1] * 0.5f * static_cast<float>(camera->PixelHeight());
  m.bounds.resize(renderers.size());
  m.transparent.clear();
  m.opaqueList.Clear();
  for (size_t i = 0; i < renderers.size(); ++i) {
    MeshRenderer* r = renderers[i];
    const Mat4 model = r->GetTransform().LocalToWorldMatrix();
    // Stored before the culling test on purpose. The shadow pass reads the bounds of every
    // renderer by the same index, including those outside the view.
    m.bounds[i] = TransformBounds(r->GetMesh()->LocalBounds(), model);
    if (!camera->DrawsLayer(r->GetGameObject().Layer()) || !Camera::TestPlanesAABB(planes, m.bounds[i])) {
      ++m.stats.culled;
      continue;
    }
    Vec4 color = r->EffectiveColor();
    // Anything visibly short of full alpha waits for the blended pass. The tint cannot send an
    // object there, since EffectiveColor keeps the material's alpha.
    if (color.a < 0.999f) {
      m.transparent.push_back(static_cast<uint32_t>(i));
      continue;
    }
    // Used twice: to choose the level of detail and as the depth the draw list is given.
    const float w = ClipW(viewProjection, m.bounds[i].center);
    m.opaqueList.Add(ForSize(*r->GetMesh(), m.bounds[i], w, pixelsPerUnit), model, ToLinear(color), 0.0f, w);
    ++m.stats.drawn;
  }

  // Particles: small lit pieces that shrink as they age.
  for (ParticleSystem* ps : RenderRegistry::Particles()) {
    if (!camera->DrawsLayer(ps->GetGameObject().Layer())) continue;
    const Mesh& mesh = *Mesh::Primitive(ps->Shape());
    const Particle* p = ps->Particles();
    for (int i = 0; i < ps->AliveCount(); ++i) {
      // Runs from 1 at birth towards 0. Halfway, a piece of size 0.1 is drawn at 0.1 * (0.3 +
      // 0.35) = 0.065, and it vanishes at about 30 % of its size, not at zero.
      float life = 1.0f - p[i].age / p[i].lifetime;
      float s = p[i].size * (0.3f + 0.7f * life);
      Mat4 model = glm::translate(Mat4(1.0f), p[i].position);
      model = glm::rotate(model, p[i].age * 7.0f, Vec3(0.3f, 1.0f, 0.2f));
      model = glm::scale(model, Vec3(s));
      // Particles join the opaque pass, where blending is off, so their colour's alpha does not
      // make them see-through. The 0.35 is the glow.
      m.opaqueList.Add(mesh, model, ToLinear(ps->Color()), 0.35f, ClipW(viewProjection, p[i].position));
      ++m.stats.particles;
    }
  }
  m.opaqueList.GroupNearestFirst();
  m.DrawRuns(m.opaqueList);

  // Sky after the opaque surfaces, at the far plane: the depth test leaves only the
  // pixels nothing covers to shade (under a software renderer shading every pixel
  // of the screen twice is a large share of the frame).
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (!camera->SolidBackground()) {
    glUseProgram(m.sky);
    // The inverse takes clip-space points back to world space, which lets a screen-covering
    // triangle find the view direction of each pixel.
    Mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(m.skyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(m.skyHorizon, 1, glm::value_ptr(horizon));
    Vec3 zenith = Rgb(camera->ZenithColor());
    glUniform3fv(m.skyZenith, 1, glm::value_ptr(zenith));
    Vec3 nadir = Rgb(camera->NadirColor());
    glUniform3fv(m.skyNadir, 1, glm::value_ptr(nadir));
    glUniform3fv(m.skyLight, 1, glm::value_ptr(lightDirection));
    // The sky program gets its colours as they are, while the surface program got linear ones.
    glUniform3fv(m.skyLightColor, 1, glm::value_ptr(lightColor));
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // Blob shadows on the highest receiving surface under each caster.
  glUseProgram(m.shadow);
  glUniformMatrix4fv(m.shViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the discs towards the viewer in depth. Together with the small lift in the model matrix
  // below, this keeps them from flickering against the surface they lie on.
  glPolygonOffset(-2.0f, -2.0f);
  const Mesh& plane = *Mesh::Primitive(PrimitiveType::Plane);
  // Upload may leave vertex array 0 bound, so the quad's array is bound after it.
  const GpuMesh& quad = m.Upload(plane);
  glBindVertexArray(quad.vao);
  for (size_t i = 0; i < renderers.size(); ++i) {
    // Casters are not tested against the view volume: one just off screen can still drop a shadow
    // inside it.
    if (!renderers[i]->BlobShadow() || !camera->DrawsLayer(renderers[i]->GetGameObject().Layer())) continue;
    const Bounds& caster = m.bounds[i];
    Vec3 c = caster.center;
    float bottom = caster.Min().y;
    // A marker for "nothing found", far below any real surface. The check after the loop skips the
    // caster if it is still there.
    float ground = -1e30f;
    for (size_t j = 0; j < renderers.size(); ++j) {
      // Objects that cast a blob never receive one, so two characters do not shade each other.
      if (j == i || renderers[j]->BlobShadow() || !renderers[j]->ReceiveShadows()) continue;
      const Bounds& b = m.bounds[j];
      Vec3 lo = b.Min(), hi = b.Max();
      // Only the caster's centre has to lie over the receiver's box. A caster hanging over an edge
      // keeps a whole disc while its centre is inside.
      if (c.x < lo.x || c.x > hi.x || c.z < lo.z || c.z > hi.z) continue;
      // The 0.05 of slack lets a caster that has sunk slightly into the floor still find it.
      if (hi.y <= bottom + 0.05f && hi.y > ground) ground = hi.y;
    }
    if (ground < -1e29f) continue;
    float height = bottom - ground;
    // Fades with height: 0.55 on the ground, 0.275 at 2 units, and under the 0.01 cut-off from
    // about 3.93 units up.
    float strength = 0.55f * glm::clamp(1.0f - height / 4.0f, 0.0f, 1.0f);
    if (strength <= 0.01f) continue;
    // This scales a plane of edge 1, so it is the full width of the disc. A half-size of 0.5 gives
    // 1.1 on the ground and 1.4 at 2 units up.
    float radius = std::max(caster.extents.x, caster.extents.z) * (2.2f + height * 0.3f);
    Mat4 model = glm::translate(Mat4(1.0f), Vec3(c.x, ground + 0.01f, c.z));
    model = glm::scale(model, Vec3(radius, 1.0f, radius));
    glUniformMatrix4fv(m.shModel, 1, GL_FALSE, glm::value_ptr(model));
    glUniform1f(m.shStrength, strength);
    glDrawElements(GL_TRIANGLES, quad.count, GL_UNSIGNED_INT, nullptr);
    ++m.stats.shadows;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);

  // See-through surfaces last, far to near.
  if (!m.transparent.empty()) {
    std::sort(m.transparent.begin(), m.transparent.end(), [&](uint32_t a, uint32_t b) {
      // Squared distances sort the same as real ones and save the square roots.
      Vec3 da = m.bounds[a].center - eye, db = m.bounds[b].center - eye;
      return glm::dot(da, da) > glm::dot(db, db);
    });
    glUseProgram(m.surface);
    // Culling went off for the sky and shadows. Depth writes stay off here, so one see-through
    // surface does not hide another, while the opaque depth still hides both.
    glEnable(GL_CULL_FACE);
    m.blendedList.Clear();
    for (uint32_t i : m.transparent) {
      MeshRenderer* r = renderers[i];
      const float w = ClipW(viewProjection, m.bounds[i].center);
      m.blendedList.Add(ForSize(*r->GetMesh(), m.bounds[i], w, pixelsPerUnit), r->GetTransform().LocalToWorldMatrix(),
                        ToLinear(r->EffectiveColor()), 0.0f, w);
      ++m.stats.drawn;
    }
    // Used instead of GroupNearestFirst, because blending is only right if the sorted order
    // survives.
    m.blendedList.KeepOrder();
    m.DrawRuns(m.blendedList);
  }
  // Puts back the state this view changed, so that whatever draws next does not inherit blending,
  // culling or a flipped winding. The depth test stays on.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace engine
