/*
 * Sets a car's dust and flame emitters every frame and lays its skid marks as flat quads. start()
 * gives the mark mesh all its vertices but no indices, in a scene object of its own. update()
 * reads the car, decides whether it skids, and for each sliding wheel passes contact points at
 * least kMinSegment apart to addSkid(), which joins the last point to the new one. lastContact_
 * and marking_ carry each wheel's strip from frame to frame. start() has to run before update(),
 * because addSkid() uses the mesh without a check.
 */
#include "vehicle/vehicle_effect_trails.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene_object.h"
#include "platform/input/default_bindings.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"

namespace zelk {

namespace {
constexpr float kMarkLift = 0.03f;     // metres above the contact point, clear of the road
constexpr float kMaxSegment = 1.5f;    // metres; a longer step (a jump, a reset) starts anew
constexpr float kMinSegment = 0.25f;   // metres between two quads of a strip
}  // namespace

void VehicleTrails::bind(TypeBuilder<VehicleTrails>& b) {
  using V = VehicleTrails;
  b.field("car", &V::car)
      .field("dust", &V::dust)
      .field("nitroFlame", &V::nitroFlame)
      .field("dustRate", &V::dustRate, 30.0f)
      .field("dustFullSpeed", &V::dustFullSpeed, 90.0f)
      .field("flameRate", &V::flameRate, 90.0f)
      .field("skidSideSpeed", &V::skidSideSpeed, 3.5f)
      .field("skidBrakeSpeed", &V::skidBrakeSpeed, 45.0f)
      .field("maxSkidQuads", &V::maxSkidQuads, 256);
}

void VehicleTrails::start() {
  if (!car.get()) car = object().getComponent<CarController>();
  // At least 1 keeps the modulo in addSkid() from dividing by zero. The vertex array is sized from
  // this value just once, so it must not change after start().
  maxSkidQuads = std::clamp(maxSkidQuads, 1, 4096);
  skidMesh_ = std::make_shared<Mesh>();
  skidMesh_->vertices.assign(size_t(maxSkidQuads) * 4, MeshVertex{{}, {0, 1, 0}, {}});
  skidMesh_->indices.clear();  // grows with the first marks; an empty mesh draws nothing
  SceneObject* o = engine().createObject(object().name() + " SkidMarks");
  o->addComponent<MeshFilter>()->setMesh(skidMesh_);
  auto* r = o->addComponent<MeshRenderer>();
  auto mat = std::make_shared<Material>();
  mat->setColor("_Color", {0.05f, 0.05f, 0.05f, 0.6f});
  r->setSharedMaterial(mat);
  skidObject_ = ObjectRef(o);
  for (auto& d : dust)
    if (ParticleSystem* p = d.get()) p->emissionRate = 0;
  if (ParticleSystem* f = nitroFlame.get()) f->emissionRate = 0;
}

void VehicleTrails::onDestroy() {
  // The marks hang in a separate object rather than under the car, so they have to be destroyed by
  // hand.
  if (SceneObject* o = skidObject_.get()) engine().destroy(o);
}

void VehicleTrails::update() {
  CarController* c = car.get();
  if (!c) return;
  const float kmh = std::fabs(c->forwardSpeed());
  const bool onGround = !c->airborne() && c->wheelsOnGround() > 0;
  // No dust at the cheapest quality level: each emitter costs a draw there.
  const bool dustDrawn = QualitySettings::level() >= 1;
  // With the default 90 km/h, a car at 45 km/h gets a share of 0.5 and so 15 particles per second
  // per emitter. The floor of 1 guards the division against a zero or negative setting.
  const float dustShare = onGround && dustDrawn ? std::clamp(kmh / std::max(1.0f, dustFullSpeed), 0.0f, 1.0f) : 0.0f;
  for (auto& d : dust)
    if (ParticleSystem* p = d.get()) {
      p->emissionRate = dustRate * dustShare;
      if (dustShare > 0 && !p->isPlaying()) p->Play();
    }
  if (ParticleSystem* f = nitroFlame.get()) {
    const Input& in = engine().input();
    const bool boosting = c->canControl && c->engineRunning &&
                          (in.getKey(Key::Q) || in.getButton(input_names::kNitro));
    f->emissionRate = boosting ? flameRate : 0;
    if (boosting && !f->isPlaying()) f->Play();
  }

  Rigidbody* body = c->body();
  const Vec3 v = body ? body->velocity : Vec3{};
  const float side = std::fabs(dot(v, c->object().right()));
  // The handbrake test takes speed in either direction, while the brake test uses the signed
  // speed, so hard braking in reverse leaves no marks.
  skidding_ = onGround && ((side > skidSideSpeed) || (c->handbrakeInput && kmh > 15) ||
                           (c->brakeInput > 0.6f && c->forwardSpeed() > skidBrakeSpeed));
  const size_t n = c->wheels.size();
  lastContact_.resize(n);
  marking_.resize(n, false);
  for (size_t i = 0; i < n; ++i) {
    SceneObject* w = c->wheels[i].visual.get();
    const bool slide = skidding_ && w && c->wheelOnGround(int(i));
    if (!slide) {
      marking_[i] = false;
      continue;
    }
    const Vec3 contact = w->position() - Vec3::up() * c->wheels[i].radius + Vec3::up() * kMarkLift;
    // The first contact of a slide only records where the strip begins. A step of 2 m does the
    // same, so no quad is stretched across the gap.
    if (!marking_[i] || distance(contact, lastContact_[i]) > kMaxSegment) {
      marking_[i] = true;
      lastContact_[i] = contact;
      continue;
    }
    // lastContact_ stays put here, so short steps add up: at 0.1 m per frame, the third frame
    // reaches 0.3 m and lays a quad.
    if (distance(contact, lastContact_[i]) < kMinSegment) continue;
    addSkid(int(i), contact, c->object().right(), c->wheels[i].width * 0.5f);
  }
}

void VehicleTrails::addSkid(int wheel, Vec3 contact, Vec3 side, float halfWidth) {
  const Vec3 from = lastContact_[size_t(wheel)];
  lastContact_[size_t(wheel)] = contact;
  side.y = 0;
  // With the car lying on its side the flattened vector is almost zero and cannot be normalized,
  // so world X is used.
  side = side.lengthSquared() > 1e-6f ? side.normalized() * halfWidth : Vec3{halfWidth, 0, 0};
  Mesh& m = *skidMesh_;
  const uint32_t base = uint32_t(skidNext_) * 4;
  m.vertices[base + 0] = {from - side, {0, 1, 0}, {0, 0}};
  m.vertices[base + 1] = {from + side, {0, 1, 0}, {1, 0}};
  m.vertices[base + 2] = {contact + side, {0, 1, 0}, {1, 1}};
  m.vertices[base + 3] = {contact - side, {0, 1, 0}, {0, 1}};
  // Slots fill in order, so each needs its six indices only once. When the ring is full, the same
  // indices draw the new corners written over the oldest quad.
  if (skidCount_ < maxSkidQuads) {
    for (uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + k);
    ++skidCount_;
  }
  skidNext_ = (skidNext_ + 1) % maxSkidQuads;
  // Bounds over the quads in use (unused corners stay at the origin and are not counted).
  m.boundsMin = m.boundsMax = m.vertices[0].position;
  for (int q = 0; q < skidCount_; ++q)
    for (int k = 0; k < 4; ++k) {
      const Vec3 p = m.vertices[size_t(q) * 4 + size_t(k)].position;
      m.boundsMin = {std::min(m.boundsMin.x, p.x), std::min(m.boundsMin.y, p.y), std::min(m.boundsMin.z, p.z)};
      m.boundsMax = {std::max(m.boundsMax.x, p.x), std::max(m.boundsMax.y, p.y), std::max(m.boundsMax.z, p.z)};
    }
  ++m.version;
}

}  // namespace zelk
