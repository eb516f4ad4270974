/*
 * Keeps the per-engine lists of things to draw, as plain pointers it does not own. Components add
 * and remove themselves; mesh renderers remember their slot for quick removal, while the other
 * lists are searched.
 */
#include "platform/render/render_registry.h"

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace zelk {

RenderRegistry& RenderRegistry::of(Engine& e) {
  if (auto* r = e.service<RenderRegistry>()) return *r;
  e.setService(std::make_shared<RenderRegistry>());
  return *e.service<RenderRegistry>();
}

const RenderRegistry* RenderRegistry::find(const Engine& e) { return e.service<RenderRegistry>(); }

void RenderRegistry::add(MeshRenderer& r) {
  if (r.registrySlot_ >= 0) return;
  r.registrySlot_ = int(renderers_.size());
  renderers_.push_back(&r);
}

void RenderRegistry::remove(MeshRenderer& r) {
  if (r.registrySlot_ < 0) return;
  MeshRenderer* last = renderers_.back();
  // Removing B from A, B, C, D puts D in slot 1 and shortens the list. When `r` is itself the
  // last, it is written over itself, so its slot must be set to -1 after this.
  renderers_[size_t(r.registrySlot_)] = last;
  last->registrySlot_ = r.registrySlot_;
  renderers_.pop_back();
  r.registrySlot_ = -1;
}

void RenderRegistry::add(ParticleSystem& p) {
  // The search makes a repeated add harmless.
  if (std::find(particles_.begin(), particles_.end(), &p) == particles_.end()) particles_.push_back(&p);
}
void RenderRegistry::remove(ParticleSystem& p) { std::erase(particles_, &p); }

void RenderRegistry::add(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void RenderRegistry::remove(Light& l) { std::erase(lights_, &l); }

}  // namespace zelk
