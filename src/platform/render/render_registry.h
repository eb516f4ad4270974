#pragma once
// What one engine draws, kept as components are enabled and disabled (on active objects): the
// mesh renderers, the particle systems and the lights. The renderer reads these lists every
// frame instead of walking the scene. An engine service, so it ends with its engine (whose
// teardown runs no disable hooks).
#include <vector>

namespace zelk {

class Engine;
class Light;
class MeshRenderer;
class ParticleSystem;

class RenderRegistry {
 public:
  static RenderRegistry& of(Engine& e);  // made on first use
  static const RenderRegistry* find(const Engine& e);

  // Any order: a removal moves the last renderer into the gap (levels hold thousands).
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  // In the order they were enabled.
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<Light*>& lights() const { return lights_; }

  void add(MeshRenderer& r);
  void remove(MeshRenderer& r);
  void add(ParticleSystem& p);
  void remove(ParticleSystem& p);
  void add(Light& l);
  void remove(Light& l);

 private:
  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Light*> lights_;
};

}  // namespace zelk
