#pragma once
// What a fast car leaves behind: dust thrown up by the wheels on the ground (more the faster it
// goes; none at the cheapest quality level), dark skid marks where a tyre slides (sideways, under the handbrake, or braking hard at
// speed), and a flame from the exhaust while the nitro is held. The dust and flame emitters are
// particle systems of the vehicle's model; the skid marks one shared strip mesh in the world,
// made at start and reused as a ring of `maxSkidQuads` quads.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/car_controller.h"

namespace zelk {

class VehicleTrails : public Component {
  ZELK_COMPONENT(VehicleTrails)
 public:
  Ref<CarController> car;               // the car on this object when not set
  std::vector<Ref<ParticleSystem>> dust;  // emitters behind the wheels
  Ref<ParticleSystem> nitroFlame;
  float dustRate = 30;        // particles per second per emitter at `dustFullSpeed`
  float dustFullSpeed = 90;   // km/h
  float flameRate = 90;       // particles per second while the nitro is held
  float skidSideSpeed = 3.5f; // m/s of sideways sliding that marks the road
  float skidBrakeSpeed = 45;  // km/h above which a hard brake marks the road
  int maxSkidQuads = 256;

  bool skidding() const { return skidding_; }
  const Mesh* skidMesh() const { return skidMesh_.get(); }
  int skidQuads() const { return skidCount_; }

  void start() override;
  void update() override;
  void onDestroy() override;

  static void bind(TypeBuilder<VehicleTrails>& b);

 private:
  void addSkid(int wheel, Vec3 contact, Vec3 side, float halfWidth);
  std::shared_ptr<Mesh> skidMesh_;
  ObjectRef skidObject_;
  std::vector<Vec3> lastContact_;  // per wheel; a gap starts a new strip
  std::vector<bool> marking_;
  int skidNext_ = 0, skidCount_ = 0;
  bool skidding_ = false;
};

}  // namespace zelk
