/*
 * Draws the engine's cameras, shadows, particles and UI through OpenGL ES. renderFrame frees dead
 * resources, draws the cameras with a target texture, then the screen cameras, and lays the UI on
 * top. For each camera, renderCameraInto picks the lights, renders the shadow map, clears,
 * collects the batches and draws opaque meshes, transparent meshes and particles in that order.
 * GPU copies are made on first use, keyed by resource id and remade when a version or size
 * changes. Apart from the release hook, everything needs the thread that owns the GL context, and
 * passes restore the write masks they change.
 */
#include "platform/render/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/draw_batches.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/render/render_registry.h"
#include "platform/render/ui_draw_list.h"

namespace zelk {

namespace {

// The attribute strides and offsets below are written as plain byte counts, so a changed vertex
// struct has to stop the build here.
static_assert(sizeof(MeshVertex) == 32, "mesh vertices upload as 8 floats");
static_assert(sizeof(UiVertex) == 32, "UI vertices upload as 8 floats");

// GPU copy of a Mesh. version is the Mesh version last uploaded; a differing one makes mesh()
// upload again.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
};

// GPU side of a RenderTexture. A nonzero fbo with complete false marks a failed attempt, which
// target() does not repeat until the size or depth bits change.
struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, depthBits = 0;
  bool complete = false;
};

// Uniform locations, filled by position in init(), so the order of these fields must match the
// order of the lookups there. The same holds for the sky, particle and UI programs.
struct MeshProgram {
  GLuint id = 0;
  GLint viewProjection, textureScaleOffset, mainTexture, color, emission, lit, ambient, lightCount, lightDirection,
      lightColor, fog, fogColor, fogRange, cameraPosition, shadows, shadowMap, shadowMatrix, shadowTexel,
      shadowNormalOffset, shadowStrength;
};
struct ShadowProgram {
  GLuint id = 0;
  GLint viewProjection;
};
struct SkyProgram {
  GLuint id = 0;
  GLint inverseViewProjection, skyColor, horizonColor, groundColor, rotation, panorama, mainTexture, exposure,
      sunDirection, sunColor, sunSize, cloudAmount, cloudColor;
};
struct ParticleProgram {
  GLuint id = 0;
  GLint viewProjection, model, pixelsPerMetre, mainTexture, tint;
};
struct UiProgram {
  GLuint id = 0;
  GLint screenSize, scale, mainTexture;
};
struct PresentProgram {
  GLuint id = 0;
  GLint scene;
};

// Uploads the colour without its alpha.
void setColor3(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

// Shadows of the strongest light: one map covering the ground ahead of the camera, its size and
// reach set by the quality level (QualityProfile).
constexpr float kShadowDepthRange = 150; // metres before and after the area along the light

// Owns each GL object it creates and deletes them in its destructor, so it must be destroyed while
// the context is still current.
class GlesBackend : public RenderBackend {
 public:
  // Needs a current GL context. On failure it returns false with error set, and the destructor
  // copes with the partly built state, because GL ignores deletion of the name 0.
  bool init(std::string& error) {
    mesh_.id = buildGlProgram("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error);
    if (!mesh_.id) return false;
    sky_.id = buildGlProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!sky_.id) return false;
    particle_.id = buildGlProgram("particle", shaders::kParticleVertex, shaders::kParticleFragment, error);
    if (!particle_.id) return false;
    ui_.id = buildGlProgram("ui", shaders::kUiVertex, shaders::kUiFragment, error);
    if (!ui_.id) return false;
    shadow_.id = buildGlProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error);
    if (!shadow_.id) return false;
    present_.id = buildGlProgram("present", shaders::kPresentVertex, shaders::kPresentFragment, error);
    if (!present_.id) return false;

    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    GLuint p = mesh_.id;
    // Replaces the whole struct, so the program id is saved in p first and goes back in as the
    // first value.
    mesh_ = {p, u(p, "uViewProjection"), u(p, "uTextureScaleOffset"), u(p, "uMainTexture"), u(p, "uColor"),
             u(p, "uEmission"), u(p, "uLit"), u(p, "uAmbient"), u(p, "uLightCount"), u(p, "uLightDirection"),
             u(p, "uLightColor"), u(p, "uFog"), u(p, "uFogColor"), u(p, "uFogRange"), u(p, "uCameraPosition"),
             u(p, "uShadows"), u(p, "uShadowMap"), u(p, "uShadowMatrix"), u(p, "uShadowTexel"),
             u(p, "uShadowNormalOffset"), u(p, "uShadowStrength")};
    shadow_.viewProjection = u(shadow_.id, "uViewProjection");
    p = sky_.id;
    sky_ = {p, u(p, "uInverseViewProjection"), u(p, "uSkyColor"), u(p, "uHorizonColor"), u(p, "uGroundColor"),
            u(p, "uRotation"), u(p, "uPanorama"), u(p, "uMainTexture"), u(p, "uExposure"), u(p, "uSunDirection"),
            u(p, "uSunColor"), u(p, "uSunSize"), u(p, "uCloudAmount"), u(p, "uCloudColor")};
    p = particle_.id;
    particle_ = {p, u(p, "uViewProjection"), u(p, "uModel"), u(p, "uPixelsPerMetre"), u(p, "uMainTexture"), u(p, "uTint")};
    p = ui_.id;
    ui_ = {p, u(p, "uScreenSize"), u(p, "uScale"), u(p, "uMainTexture")};
    present_.scene = u(present_.id, "uScene");

    // One opaque white pixel, bound wherever a material, particle system or UI command has no
    // usable picture.
    uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and this texture has none; without this line
    // it would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &instanceVbo_);
    // The sky and present passes draw three vertices without any vertex attributes, but still bind
    // a vertex array of their own so that no other layout is in effect.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    // Layout of a particle, 32 bytes: position at 0, size at 12, colour at 16. drawParticles fills
    // its floats in this same order.
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    // Layout of a UI vertex, 32 bytes: two floats at 0, two at 8 and four at 16.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxTargetSize_);

    // Resources may die on any thread (a download decoded off the main thread); GL work waits
    // for the next frame on the render thread.
    GpuResourceId::releaseHook() = [this](uint64_t id) {
      std::lock_guard<std::mutex> lock(releasedMutex_);
      released_.push_back(id);
    };
    // GL errors stay recorded until they are read, so one check at the end covers the setup calls
    // above.
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
      error = "the GL context reported error " + std::to_string(err) + " while setting up the renderer";
      return false;
    }
    return true;
  }

  ~GlesBackend() override {
    // The hook captures this, so it is removed before anything it could reach is torn down.
    GpuResourceId::releaseHook() = nullptr;
    for (auto& [id, m] : meshes_) freeMesh(m);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : targets_) freeTarget(t);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    GLuint programs[] = {mesh_.id, sky_.id, particle_.id, ui_.id, shadow_.id, present_.id};
    for (GLuint p : programs)
      if (p) glDeleteProgram(p);
    GLuint buffers[] = {instanceVbo_, particleVbo_, uiVbo_};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {emptyVao_, particleVao_, uiVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &white_);
  }

  const char* name() const override { return "gles3"; }
  bool drawsPixels() const override { return true; }

  void renderFrame(Engine& e) override {
    // Comes first, while none of this frame's draws use the ids that are about to be deleted.
    freeReleased();
    // Counting starts anew here and reaches stats_ only at the end, so stats() describes the last
    // finished frame. Cameras drawn by hand between frames are not part of it.
    frame_ = {};
    cameras_ = Camera::allCameras();  // a copy: drawing may enable or disable cameras
    const std::vector<Camera*>& cameras = cameras_;
    // Cameras with a target texture go first, so that the screen cameras can show this frame's
    // picture of them.
    for (Camera* c : cameras)
      if (c->targetTexture) renderCamera(e, *c);
    bool screenCamera = false;
    for (Camera* c : cameras)
      if (!c->targetTexture) screenCamera = true;
    if (!screenCamera) {  // nothing looks at the screen: show black, not last frame's leftovers
      bindTarget(nullptr);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Screen cameras draw into the scaled scene target when the quality level asks for one, and
    // the UI then goes over the stretched picture at the screen's own pixels.
    RenderTexture* scene = screenCamera ? scaledSceneTarget() : nullptr;
    for (Camera* c : cameras)
      if (!c->targetTexture) renderCameraInto(e, *c, scene);
    if (scene) presentScene(*scene);
    // Reports the size the scene was really drawn at, which is below the screen size when a scaled
    // target is in use.
    frame_.sceneWidth = scene ? scene->width : Screen::width();
    frame_.sceneHeight = scene ? scene->height : Screen::height();
    renderOverlay(e, nullptr, 1.0f);
    stats_ = frame_;
    // A driver error would otherwise show only as a wrong picture; say so once per run.
    if (GLenum err = glGetError(); err != GL_NO_ERROR && !reportedGlError_) {
      reportedGlError_ = true;
      logError("The GL driver reported error 0x", std::hex, err, " while drawing a frame");
    }
    // Runs after the cameras and the UI are drawn, so that the whole frame is there to capture.
    Renderer::writePendingCaptures(e);
  }

  void renderCamera(Engine& e, Camera& c) override { renderCameraInto(e, c, c.targetTexture.get()); }

  // Draws camera `c` into `rt` (null: the screen).
  void renderCameraInto(Engine& e, Camera& c, RenderTexture* rt) {
    // Creating or checking the target up front avoids sorting lights and rendering shadows for a
    // picture that cannot be drawn.
    if (rt && !target(*rt)) return;  // a target the GPU refused (logged when made)
    // The four strongest lights; equal ones in the order they were enabled (an insertion sort:
    // few lights, and no buffer to allocate).
    lights_.clear();
    if (const RenderRegistry* registry = RenderRegistry::find(e)) lights_ = registry->lights();
    for (size_t i = 1; i < lights_.size(); ++i)
      for (size_t j = i; j > 0 && lights_[j]->intensity > lights_[j - 1]->intensity; --j) std::swap(lights_[j], lights_[j - 1]);
    // drawMeshes fills uniform arrays of four lights, so a longer list would write past them.
    if (lights_.size() > 4) lights_.resize(4);
    Light* sun = mainLight();
    const QualityProfile& quality = QualitySettings::current();
    // The order of the conditions matters: the shadow map is rendered only when all the cheap ones
    // hold, and a false result from it turns shadows off for this camera. A map size of 0 in the
    // quality profile also disables them.
    shadowsOn_ = sun && sun->shadows && sun->shadowStrength > 0 && quality.shadowMapSize > 0 &&
                 renderShadowMap(e, c, *sun, quality.shadowMapSize, quality.shadowDistance);
    int w = 0, h = 0;
    // Must follow the shadow pass, which leaves another framebuffer and viewport bound.
    if (!bindTarget(rt, &w, &h)) return;
    // glClear obeys the write masks, so both are opened before any clearing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Mat4 proj = c.projectionMatrix();
    std::shared_ptr<Material> sky = RenderSettings::skybox();
    switch (c.clearFlags) {
      case CameraClear::Skybox:
        if (sky) {
          // Colour needs no clearing here because the sky covers the whole viewport. Without a sky
          // material the case falls through to the background colour.
          glClear(GL_DEPTH_BUFFER_BIT);
          drawSky(*sky, c, proj);
          break;
        }
        [[fallthrough]];
      case CameraClear::SolidColor:
        glClearColor(c.backgroundColor.r, c.backgroundColor.g, c.backgroundColor.b, c.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClear::Nothing: break;
    }
    collectSceneDraws(e, c, float(w) / float(std::max(h, 1)), draws_);
    Mat4 viewProj = proj * c.viewMatrix();
    // The opaque pass goes first: it uploads the instance matrices that the transparent pass also
    // reads, and it fills the depth buffer that hides transparent surfaces and particles behind
    // solid ones.
    drawMeshes(c, viewProj, false);
    drawMeshes(c, viewProj, true);
    drawParticles(viewProj, proj, h);
  }

  // Draws the engine's UI list over what the target already holds. The commands are drawn in list
  // order without a depth test, so later ones cover earlier ones.
  void renderOverlay(Engine& e, RenderTexture* target, float scale) override {
    const UiDrawList* list = Renderer::overlay(e);
    if (!list || list->commands.empty() || list->vertices.empty()) return;
    int w = 0, h = 0;
    if (!bindTarget(target, &w, &h)) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is mixed by the source alpha, while alpha itself accumulates coverage: 0.5 drawn over
    // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Using the colour factors for alpha would lower the
    // coverage of a target texture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_.id);
    glUniform2f(ui_.screenSize, float(w), float(h));
    glUniform1f(ui_.scale, scale);
    glUniform1i(ui_.mainTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->vertices.size() * sizeof(UiVertex)), list->vertices.data(),
                 GL_STREAM_DRAW);
    size_t vertexCount = list->vertices.size();
    for (const UiDrawCommand& cmd : list->commands) {
      // Skips empty commands and those reaching past the vertex list, which would make GL read
      // outside the buffer. The sum is made in size_t so that large values do not wrap around in a
      // narrower type.
      if (cmd.vertexCount == 0 || size_t(cmd.firstVertex) + cmd.vertexCount > vertexCount) continue;
      glBindTexture(GL_TEXTURE_2D, cmd.texture ? texture(*cmd.texture, false, false) : white_);
      if (cmd.clip.enabled) {
        glEnable(GL_SCISSOR_TEST);
        // The width is the difference of the two truncated edges, so neighbouring clip areas share
        // an edge: x from 11 to 21 at scale 0.5 becomes 5 to 10, a width of 5. An inverted area
        // gets 0, since GL rejects negative sizes.
        int x0 = int(cmd.clip.x0 * scale), y0 = int(cmd.clip.y0 * scale);
        glScissor(x0, y0, std::max(0, int(cmd.clip.x1 * scale) - x0), std::max(0, int(cmd.clip.y1 * scale) - y0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glDrawArrays(GL_TRIANGLES, GLint(cmd.firstVertex), GLsizei(cmd.vertexCount));
      ++frame_.drawCalls;
      frame_.triangles += int(cmd.vertexCount / 3);
    }
    // The scissor also limits glClear, so leaving it on would confine the next frame's clearing to
    // the last clip area.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }

  // Copies the target's pixels, or the screen's for null, into out as RGBA with 4 bytes per pixel.
  // out is left untouched on failure. The read makes the CPU wait for the GPU to finish drawing.
  bool readPixels(const RenderTexture* source, Texture& out) override {
    int w = 0, h = 0;
    if (!bindTarget(source, &w, &h)) return false;
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
      logError("Reading back ", w, "x", h, " pixels failed (GL error ", err, ")");
      return false;
    }
    // GL rows start at the bottom; pictures here start at the top.
    out.width = w;
    out.height = h;
    out.pixels.resize(raw.size());
    size_t row = size_t(w) * 4;
    // With 3 rows, output row 0 comes from raw row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&out.pixels[size_t(y) * row], &raw[size_t(h - 1 - y) * row], row);
    out.markDirty();
    return true;
  }

  RenderStats stats() const override { return stats_; }

 private:
  // The target the screen cameras draw into at the quality level's render scale, sized from the
  // screen every frame (so a resize or a new level makes it anew); null at scale 1, where they
  // draw straight to the screen, and when the GPU refuses the target (then the scene is drawn at
  // full size rather than not at all).
  RenderTexture* scaledSceneTarget() {
    const float scale = QualitySettings::current().renderScale;
    // Written as a negation so that a scale that is not a number also counts as full size.
    if (!(scale < 1)) {
      sceneTexture_.reset();  // its GPU copy goes at the next frame's release
      return nullptr;
    }
    const int w = QualitySettings::scaledSide(Screen::width(), scale);
    const int h = QualitySettings::scaledSide(Screen::height(), scale);
    if (!sceneTexture_) sceneTexture_ = RenderTexture::create(w, h, 24);
    // The same RenderTexture is kept and only its size is changed; target() compares that with the
    // GPU copy and rebuilds it when they differ.
    sceneTexture_->width = w;
    sceneTexture_->height = h;
    return target(*sceneTexture_) ? sceneTexture_.get() : nullptr;
  }

  // Stretches the scaled scene over the whole screen, filtered linearly: one full-screen triangle.
  void presentScene(const RenderTexture& scene) {
    // Looked up for its colour texture, which is the source here; the screen is bound as the
    // destination just below.
    GpuTarget* t = target(scene);
    if (!t) return;
    bindTarget(nullptr);
    // Clearing first lets tiled phone GPUs skip loading the screen's old content.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    // No depth values are wanted from this triangle. The mask is opened again after the draw, as a
    // later depth clear would otherwise do nothing.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(present_.id);
    glUniform1i(present_.scene, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->color);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++frame_.drawCalls;
    ++frame_.triangles;
  }

  // Binds the screen (null) or a render target as the draw and read framebuffer, with its viewport.
  bool bindTarget(const RenderTexture* rt, int* width = nullptr, int* height = nullptr) {
    GLuint fbo = 0;
    int w = Screen::width(), h = Screen::height();
    if (rt) {
      // This lookup may create the target and change the framebuffer binding, so it has to come
      // before glBindFramebuffer below.
      GpuTarget* t = target(*rt);
      if (!t) return false;
      fbo = t->fbo;
      w = t->width;
      h = t->height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    if (width) *width = w;
    if (height) *height = h;
    return true;
  }

  // Returns the GPU copy of a render texture, building it when it is new or its size or depth bits
  // changed, or null when it is unusable. Pointers to map elements survive later insertions, so
  // the result stays good until its entry is erased.
  GpuTarget* target(const RenderTexture& rt) {
    GpuTarget& t = targets_[rt.gpuId.value()];
    if (t.fbo && t.width == rt.width && t.height == rt.height && t.depthBits == rt.depthBits)
      return t.complete ? &t : nullptr;
    // Also resets complete to false, which the early return for an oversized target relies on.
    freeTarget(t);
    t.width = rt.width;
    t.height = rt.height;
    t.depthBits = rt.depthBits;
    if (rt.width > maxTargetSize_ || rt.height > maxTargetSize_) {
      logError("Render target of ", rt.width, "x", rt.height, " is larger than this GPU allows (", maxTargetSize_, ")");
      glGenFramebuffers(1, &t.fbo);  // remembered as failed until its size changes
      return nullptr;
    }
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width, rt.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // Zero depth bits means no depth buffer at all. Up to 16 bits get a 16-bit buffer and anything
    // above gets 24, so a request for 32 yields 24.
    if (rt.depthBits > 0) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, rt.depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                            rt.width, rt.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    t.complete = status == GL_FRAMEBUFFER_COMPLETE;
    if (!t.complete) logError("Render target of ", rt.width, "x", rt.height, " cannot be used (status ", status, ")");
    // Leaves the screen bound, so callers that want to draw into the new target must bind it
    // themselves, as bindTarget does.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t.complete ? &t : nullptr;
  }

  void freeTarget(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Clearing the struct drops the deleted names, so a second call does nothing and target() sees
    // the entry as new.
    t = {};
  }

  void freeMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
  }

  void freeReleased() {
    // The list is swapped out under the lock and handled after it, so a thread that drops a
    // resource does not wait for GL calls.
    std::vector<uint64_t> released;
    {
      std::lock_guard<std::mutex> lock(releasedMutex_);
      released.swap(released_);
    }
    // An id does not tell what kind of resource it belonged to, so all three maps are searched.
    // One without a GPU copy is found in none of them.
    for (uint64_t id : released) {
      if (auto it = meshes_.find(id); it != meshes_.end()) {
        freeMesh(it->second);
        meshes_.erase(it);
      }
      if (auto it = textures_.find(id); it != textures_.end()) {
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
      }
      if (auto it = targets_.find(id); it != targets_.end()) {
        freeTarget(it->second);
        targets_.erase(it);
      }
    }
  }

  // Returns the GPU copy of a mesh, uploading it on first use or after a version change. An upload
  // leaves the mesh's own vertex buffer bound, which is why drawBatch binds the instance buffer
  // afterwards.
  const GpuMesh& mesh(const Mesh& m) {
    GpuMesh& g = meshes_[m.gpuId.value()];
    if (g.vao && g.version == m.version) return g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
      // Attributes 3 to 6 take the four columns of the model matrix. The divisor of 1 advances
      // them once per instance instead of once per vertex; drawBatch sets their pointers, as those
      // depend on the batch.
      for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribDivisor(3 + i, 1);
      }
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
      // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
      // the vertex buffer has to be bound again before the upload.
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    g.indexCount = GLsizei(m.indices.size());
    g.version = m.version;
    return g;
  }

  // The GL texture of a picture, uploaded on first use and again when its version moves.
  GLuint texture(const Texture& t, bool mipmaps, bool repeat) {
    // A picture with fewer bytes than its size calls for would make glTexImage2D read past the end
    // of pixels; white is used instead.
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < size_t(t.width) * size_t(t.height) * 4) return white_;
    GpuTexture& g = textures_[t.gpuId.value()];
    if (g.id && g.version == t.version) return g.id;
    // The name is kept when the content changes; only the storage below is replaced.
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = t.version;
    return g.id;
  }

  // A material's texture property: loaded once by path (a missing file logs once, then draws white).
  GLuint materialTexture(const Material& m, const char* property, bool repeat) {
    // An unset property or a failed load gives 0 rather than the white texture, so that callers
    // can tell: drawSky turns the panorama off in that case.
    auto it = m.textures.find(property);
    if (it == m.textures.end() || it->second.empty()) return 0;
    // The entry is added before loading, so a failed load stays behind as a null pointer and is
    // not tried again on the next draw. The map is not pruned, which keeps loaded pictures alive
    // as long as the backend.
    auto [cached, fresh] = materialTextures_.try_emplace(it->second);
    if (fresh) cached->second = Assets::load<Texture>(it->second);
    return cached->second ? texture(*cached->second, true, repeat) : 0;
  }

  bool ensureShadowMap(int size) {
    // An incomplete map is remembered too, so the warning below appears once per size and not on
    // every frame.
    if (shadowFbo_ && size == shadowSize_) return shadowComplete_;
    if (shadowFbo_) {  // the quality level changed: a map of the new size
      glDeleteFramebuffers(1, &shadowFbo_);
      glDeleteTextures(1, &shadowMap_);
      shadowFbo_ = shadowMap_ = 0;
    }
    shadowSize_ = size;
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes the shader's lookups compare a reference depth with the stored one instead of
    // returning the depth. Together with the linear filter, the results of neighbouring texels can
    // be blended, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer has only a depth attachment, so both drawing to and reading from colour
    // buffers are switched off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowComplete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!shadowComplete_) logWarning("Shadows are off: this GPU cannot render the shadow map");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return shadowComplete_;
  }

  // Depth of every opaque object as the light sees it, over the area ahead of the camera.
  bool renderShadowMap(Engine& e, const Camera& c, const Light& sun, int size, float reach) {
    if (!ensureShadowMap(size)) return false;
    // The inverse of the light's rotation takes world points into a space whose z axis runs along
    // the light.
    Mat4 lightRotation = Mat4::trs({}, sun.object().rotation(), Vec3::one()).inverse();
    // For a reach of 100 the centre lies 40 metres ahead and the radius is 60, so along the view
    // the map covers from 20 metres behind the camera to 100 in front.
    Vec3 centre = c.object().position() + c.object().forward() * (reach * 0.4f);
    float radius = reach * 0.6f;
    // Whole texels in light space, so the map does not crawl as the camera moves.
    float texel = 2 * radius / float(size);
    Vec3 lc = lightRotation.transformPoint(centre);
    // With a texel of 0.5, an x of 3.7 becomes floor(7.4) * 0.5 = 3.5. Only x and y are snapped,
    // as z merely places the depth range.
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    Mat4 proj = Mat4::orthographic(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                   lc.z - kShadowDepthRange, lc.z + kShadowDepthRange);
    shadowViewProjection_ = proj * lightRotation;
    shadowTexelMetres_ = texel;
    // Culls against the light's volume, not the camera's, so objects outside the picture can still
    // cast shadows into it. The distance limits of renderers are measured from the centre of the
    // area here.
    collectSceneDraws(e, shadowViewProjection_, centre, false, shadowDraws_);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glFrontFace(GL_CW);
    glUseProgram(shadow_.id);
    glUniformMatrix4fv(shadow_.viewProjection, 1, GL_FALSE, shadowViewProjection_.m);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Matrices of transparent batches are uploaded as well, though not drawn, because
    // firstInstance counts from the start of the full list.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shadowDraws_.instances.size() * sizeof(Mat4)),
                 shadowDraws_.instances.data(), GL_STREAM_DRAW);
    for (const DrawBatch& b : shadowDraws_.batches) {
      if (b.transparent) continue;
      // A "_Cull" value of 0 draws both sides of a surface; any other value, including the default
      // of 2, leaves back faces out. bindMaterial applies the same rule.
      if (b.material->getFloat("_Cull", 2) == 0) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE);
      drawBatch(b);
    }
    // The offset and the colour mask would otherwise carry over into the camera's own drawing.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    return true;
  }

  // Draws one batch with whatever program is in use. The matrices of its draw list must already be
  // in instanceVbo_, as only offsets into that buffer are set here.
  void drawBatch(const DrawBatch& b) {
    const GpuMesh& g = mesh(*b.mesh);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The batch's start is expressed through the attribute pointers, since the draw call used here
    // has no parameter for a first instance. A matrix takes 64 bytes, so column 1 of instance 3 is
    // at 3 * 64 + 16 = 208.
    for (GLuint i = 0; i < 4; ++i)
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<void*>(size_t(b.firstInstance) * sizeof(Mat4) + i * 16));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.instanceCount));
    ++frame_.drawCalls;
    // A cube of 36 indices drawn 10 times counts as 120 triangles.
    frame_.triangles += int(g.indexCount / 3) * int(b.instanceCount);
  }

  void drawSky(const Material& sky, const Camera& c, const Mat4& proj) {
    // Only the camera's rotation is used, so the sky stays put however far the camera moves. The
    // inverse below leads from clip space back to world directions.
    Mat4 viewRotation = Mat4::trs({}, c.object().rotation(), Vec3::one()).inverse();
    Mat4 inv = (proj * viewRotation).inverse();
    // The sky is drawn before the meshes and writes no depth, so everything drawn later covers it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(sky_.id);
    glUniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, inv.m);
    setColor3(sky_.skyColor, sky.getColor("_SkyColor", {0.32f, 0.52f, 0.86f, 1}));
    setColor3(sky_.horizonColor, sky.getColor("_HorizonColor", {0.75f, 0.84f, 0.93f, 1}));
    setColor3(sky_.groundColor, sky.getColor("_GroundColor", {0.36f, 0.34f, 0.31f, 1}));
    glUniform1f(sky_.rotation, sky.getFloat("_Rotation"));
    GLuint pano = materialTexture(sky, "_MainTex", true);
    glUniform1i(sky_.panorama, pano ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pano ? pano : white_);
    glUniform1i(sky_.mainTexture, 0);
    glUniform1f(sky_.exposure, sky.getFloat("_Exposure", 1));
    // Without a light the sun points straight down and has no colour. Otherwise the direction is
    // negated, because a light's direction is the way it shines and the sky needs the way towards
    // the sun.
    Vec3 sun{0, -1, 0};
    Color sunColor = Color::clear();
    if (Light* l = mainLight()) {
      sun = -l->direction().normalized();
      sunColor = sky.getColor("_SunColor", {1.0f, 0.95f, 0.8f, 1});
    }
    glUniform3f(sky_.sunDirection, sun.x, sun.y, sun.z);
    setColor3(sky_.sunColor, sunColor);
    glUniform1f(sky_.sunSize, sky.getFloat("_SunSize", 0.035f));
    glUniform1f(sky_.cloudAmount, std::clamp(sky.getFloat("_CloudAmount"), 0.0f, 1.0f));
    setColor3(sky_.cloudColor, sky.getColor("_CloudColor", Color::white()));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++frame_.drawCalls;
    ++frame_.triangles;
    glDepthMask(GL_TRUE);
  }

  // Relies on lights_ being sorted by intensity, which renderCameraInto does before any drawing.
  Light* mainLight() { return lights_.empty() ? nullptr : lights_.front(); }

  // Draws either the opaque or the transparent batches of draws_. It is called once for each,
  // opaque first.
  void drawMeshes(const Camera& c, const Mat4& viewProj, bool transparentPass) {
    // Stands before the early return below, because the transparent pass needs the upload even
    // when there is nothing opaque to draw.
    if (!transparentPass) {
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(draws_.instances.size() * sizeof(Mat4)), draws_.instances.data(),
                   GL_STREAM_DRAW);
    }
    bool any = false;
    for (auto& b : draws_.batches) any |= b.transparent == transparentPass;
    if (!any) return;

    glUseProgram(mesh_.id);
    glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, viewProj.m);
    setColor3(mesh_.ambient, RenderSettings::ambientLight());
    // Four lights of three floats each; the places of absent lights stay zero. The intensity is
    // multiplied into the colour, so the shader gets no separate value for it.
    float dirs[12] = {}, colors[12] = {};
    for (size_t i = 0; i < lights_.size(); ++i) {
      Vec3 d = lights_[i]->direction().normalized();
      Color col = lights_[i]->color;
      float k = lights_[i]->intensity;
      dirs[i * 3] = d.x, dirs[i * 3 + 1] = d.y, dirs[i * 3 + 2] = d.z;
      colors[i * 3] = col.r * k, colors[i * 3 + 1] = col.g * k, colors[i * 3 + 2] = col.b * k;
    }
    glUniform1i(mesh_.lightCount, GLint(lights_.size()));
    glUniform3fv(mesh_.lightDirection, 4, dirs);
    glUniform3fv(mesh_.lightColor, 4, colors);
    const FogSettings& fog = RenderSettings::fog();
    glUniform1i(mesh_.fog, fog.enabled ? 1 : 0);
    setColor3(mesh_.fogColor, fog.color);
    glUniform2f(mesh_.fogRange, fog.start, fog.end);
    Vec3 eye = c.object().position();
    glUniform3f(mesh_.cameraPosition, eye.x, eye.y, eye.z);
    glUniform1i(mesh_.mainTexture, 0);
    glUniform1i(mesh_.shadows, shadowsOn_ ? 1 : 0);
    glUniform1i(mesh_.shadowMap, 1);
    if (shadowsOn_) {
      // Clip space -1..1 to map coordinates 0..1, depth included.
      Mat4 bias = Mat4::trs({0.5f, 0.5f, 0.5f}, Quat::identity(), {0.5f, 0.5f, 0.5f});
      Mat4 shadowMatrix = bias * shadowViewProjection_;
      glUniformMatrix4fv(mesh_.shadowMatrix, 1, GL_FALSE, shadowMatrix.m);
      // The size of one texel in map coordinates, 1/2048 for a map of 2048, whereas the normal
      // offset below is in metres: one and a half texels on the ground.
      glUniform1f(mesh_.shadowTexel, 1.0f / float(shadowSize_));
      glUniform1f(mesh_.shadowNormalOffset, shadowTexelMetres_ * 1.5f);
      glUniform1f(mesh_.shadowStrength, std::clamp(mainLight()->shadowStrength, 0.0f, 1.0f));
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, shadowMap_);
    }
    // Unit 1 keeps the shadow map for the whole pass. Unit 0 must be active again, since
    // bindMaterial binds its texture to the active unit.
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
    if (transparentPass) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Transparent surfaces are still hidden by solid ones but write no depth, so they do not
      // block other transparent surfaces or the particles drawn after them.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Batches with the same material often follow each other, so uniforms and texture are set only
    // when the material changes. It starts as null for each pass, which makes the first batch
    // bind.
    const Material* bound = nullptr;
    for (const DrawBatch& b : draws_.batches) {
      if (b.transparent != transparentPass) continue;
      if (b.material != bound) {
        bindMaterial(*b.material);
        bound = b.material;
      }
      drawBatch(b);
      // Counts only objects that shared a draw call: batches of 1, 5 and 3 instances add 8.
      if (b.instanceCount > 1) frame_.instancedObjects += int(b.instanceCount);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Expects the mesh program in use and texture unit 0 active. Any shader name other than "unlit"
  // is drawn lit.
  void bindMaterial(const Material& m) {
    Color col = m.getColor("_Color");
    glUniform4f(mesh_.color, col.r, col.g, col.b, col.a);
    setColor3(mesh_.emission, m.getColor("_EmissionColor", Color::black()));
    glUniform1i(mesh_.lit, m.shader == "unlit" ? 0 : 1);
    // The texture transform is stored as a colour: r and g are the scale, b and a the offset. The
    // default of (1, 1, 0, 0) leaves coordinates unchanged.
    Color st = m.getColor("_MainTex_ST", {1, 1, 0, 0});
    glUniform4f(mesh_.textureScaleOffset, st.r, st.g, st.b, st.a);
    GLuint tex = materialTexture(m, "_MainTex", true);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : white_);
    if (m.getFloat("_Cull", 2) == 0) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
  }

  void drawParticles(const Mat4& viewProj, const Mat4& proj, int viewportHeight) {
    if (draws_.particles.empty()) return;
    glUseProgram(particle_.id);
    glUniformMatrix4fv(particle_.viewProjection, 1, GL_FALSE, viewProj.m);
    // Pixels covered by one metre at a distance of one metre. With a 60 degree field of view
    // proj.at(1, 1) is about 1.732, so a viewport 1080 pixels high gives about 935.
    glUniform1f(particle_.pixelsPerMetre, float(viewportHeight) * proj.at(1, 1) * 0.5f);
    glUniform1i(particle_.mainTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but write none, so they do not cut holes into
    // each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Every system's points in one upload (8 floats each, in draw order); each system then draws
    // its own range. The buffer is kept, so a steady frame allocates nothing here.
    particleData_.clear();
    for (ParticleSystem* ps : draws_.particles)
      for (const Particle& p : ps->particles())
        particleData_.insert(particleData_.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r,
                                                   p.color.g, p.color.b, p.color.a});
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleData_.size() * sizeof(float)), particleData_.data(),
                 GL_STREAM_DRAW);
    GLint first = 0;
    for (ParticleSystem* ps : draws_.particles) {
      const auto& parts = ps->particles();
      // World-space particles already hold world positions; the others are relative to their
      // object and follow it through its matrix.
      Mat4 model = ps->simulationSpace == SimulationSpace::World ? Mat4::identity() : ps->object().localToWorld();
      glUniformMatrix4fv(particle_.model, 1, GL_FALSE, model.m);
      const Material* m = ps->material.get();
      Color tint = m ? m->getColor("_Color") : Color::white();
      glUniform4f(particle_.tint, tint.r, tint.g, tint.b, tint.a);
      GLuint tex = m ? materialTexture(*m, "_MainTex", false) : 0;
      glBindTexture(GL_TEXTURE_2D, tex ? tex : white_);
      glDrawArrays(GL_POINTS, first, GLsizei(parts.size()));
      // Has to advance by the same counts as were uploaded above: systems of 100 and 50 particles
      // draw from 0 and 100. The particle lists must therefore not change between the two loops.
      first += GLint(parts.size());
      ++frame_.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  MeshProgram mesh_{};
  SkyProgram sky_{};
  ParticleProgram particle_{};
  UiProgram ui_{};
  ShadowProgram shadow_{};
  PresentProgram present_{};
  std::shared_ptr<RenderTexture> sceneTexture_;  // at the quality level's render scale, when below 1
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  int shadowSize_ = 0;  // texels per side of shadowMap_
  bool shadowComplete_ = false, shadowsOn_ = false;
  // This matrix and the texel size below belong to the last shadow map rendered and are read only
  // while shadowsOn_ is set.
  Mat4 shadowViewProjection_;
  float shadowTexelMetres_ = 0;
  // Kept apart from draws_ so that both lists keep their capacity from frame to frame.
  SceneDraws shadowDraws_;
  GLuint white_ = 0, instanceVbo_ = 0, emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0, uiVao_ = 0, uiVbo_ = 0;
  GLint maxTargetSize_ = 4096;
  bool reportedGlError_ = false;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::unordered_map<uint64_t, GpuTarget> targets_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> materialTextures_;
  // Guards released_ alone; the other members are used only on the render thread.
  std::mutex releasedMutex_;
  std::vector<uint64_t> released_;
  // The lights of the camera being drawn, strongest first and at most four; not owned.
  std::vector<Light*> lights_;
  std::vector<Camera*> cameras_;
  std::vector<float> particleData_;
  SceneDraws draws_;
  // frame_ is counted up while drawing, and stats_ holds the copy that stats() hands out.
  RenderStats frame_, stats_;
};

}  // namespace

// Needs a current GL context. When init fails, the backend is destroyed on return, which also
// removes the release hook if it was already set, and the caller gets null with the reason in
// error.
std::shared_ptr<RenderBackend> createGlesBackend(std::string& error) {
  auto b = std::make_shared<GlesBackend>();
  if (!b->init(error)) return nullptr;
  return b;
}

}  // namespace zelk
