#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/renderer.h"

namespace zelk {

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height : Screen::height(); }

Mat4 Camera::viewMatrix() const {
  return Mat4::trs(object().position(), object().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
  float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
  return Mat4::perspective(fieldOfView, aspect(), n, f);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 v = viewMatrix().transformPoint(world);
  Mat4 p = projectionMatrix();
  float cx = p.at(0, 0) * v.x, cy = p.at(1, 1) * v.y, w = v.z;
  if (std::fabs(w) < 1e-6f) w = 1e-6f;
  return {(cx / w * 0.5f + 0.5f) * float(pixelWidth()), (cy / w * 0.5f + 0.5f) * float(pixelHeight()), v.z};
}

Ray Camera::screenPointToRay(Vec2 s) const {
  Mat4 p = projectionMatrix();
  float nx = s.x / float(pixelWidth()) * 2 - 1, ny = s.y / float(pixelHeight()) * 2 - 1;
  Vec3 dirView{nx / p.at(0, 0), ny / p.at(1, 1), 1};
  return {object().position(), (object().rotation() * dirView).normalized()};
}

void Camera::Render() {
  if (isActiveAndEnabled()) Renderer::backend().renderCamera(engine(), *this);
}

namespace {
// Enabled cameras on active objects, in the order they were enabled: an engine service, so it
// ends with its engine (whose teardown runs no disable hooks).
struct EnabledCameras {
  std::vector<Camera*> cameras;
  std::vector<Camera*> byDepth;  // what allCameras last returned
};
}  // namespace

void Camera::onEnable() {
  auto* list = engine().service<EnabledCameras>();
  if (!list) {
    engine().setService(std::make_shared<EnabledCameras>());
    list = engine().service<EnabledCameras>();
  }
  list->cameras.push_back(this);
}

void Camera::onDisable() {
  if (auto* list = engine().service<EnabledCameras>()) std::erase(list->cameras, this);
}

const std::vector<Camera*>& Camera::allCameras() {
  static const std::vector<Camera*> none;
  Engine* e = Engine::current();
  auto* list = e ? e->service<EnabledCameras>() : nullptr;
  if (!list) return none;
  // Depths may change at any time: sorted on every call, stably (an insertion sort, as cameras
  // are few) into a list kept with its capacity, so a frame allocates nothing here.
  list->byDepth = list->cameras;
  auto& v = list->byDepth;
  for (size_t i = 1; i < v.size(); ++i)
    for (size_t j = i; j > 0 && v[j]->depth < v[j - 1]->depth; --j) std::swap(v[j], v[j - 1]);
  return v;
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : allCameras()) {
    if (c->object().compareTag("MainCamera")) return c;
    if (!best && !c->targetTexture) best = c;
  }
  return best;
}

void Camera::bind(TypeBuilder<Camera>& b) {
  b.field("fieldOfView", &Camera::fieldOfView, 60.0f)
      .field("nearClipPlane", &Camera::nearClipPlane, 0.3f)
      .field("farClipPlane", &Camera::farClipPlane, 1000.0f)
      .field("clearFlags", &Camera::clearFlags, CameraClear::Skybox)
      .field("backgroundColor", &Camera::backgroundColor, Color{0.19f, 0.30f, 0.47f, 0})
      .field("depth", &Camera::depth, 0.0f)
      .field("targetTexture", &Camera::targetTexture)
      .method("Render", &Camera::Render);
}

}  // namespace zelk
