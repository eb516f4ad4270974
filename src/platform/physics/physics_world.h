#pragma once
// The physics world of one engine: an EngineModule that owns the Bullet world and every Bullet
// object made for the Rigidbody, Collider and Joint components. Platform code (vehicles,
// characters) reaches Bullet through it; game code uses physics.h and the components.
//
// One fixed step (physicsStep, fixed delta, never zero; the core runs none at time scale 0):
//  1. structural changes since the last step are applied (bodies built, compounds rebuilt,
//     joints made or remade when their connected body changed), in the order the components
//     were enabled;
//  2. joint mass scales and field writes (velocity, mass, mode, ...) applied; transforms moved
//     by game code pushed in (teleports, kinematic moves, moved scenery);
//  3. step listeners' beforePhysicsStep (vehicles set their controls);
//  4. one Bullet step with a fixed number of solver iterations;
//  5. placements and velocities written back to objects and fields; bodies below the world
//     floor leave the simulation (logged once); overloaded joints break;
//  6. step listeners' afterPhysicsStep;
//  7. contacts collected from Bullet's manifolds, diffed with the previous step and dispatched
//     (enter / stay / exit).
// Move bodies from component hooks (fixedUpdate, update), not from step listeners: a body's
// placement written between steps 2 and 5 is overwritten by physics.
// Determinism: no wall clock, fixed iterations, bodies and pairs visited in enable order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace zelk {

class Collider;
class Joint;
class Rigidbody;
class ContactTracker;

// Vehicles and characters hook into the step around Bullet's own.
class PhysicsStepListener {
 public:
  virtual ~PhysicsStepListener() = default;
  virtual void beforePhysicsStep(float /*dt*/) {}
  virtual void afterPhysicsStep(float /*dt*/) {}
  virtual void bodyRemoving(Rigidbody& /*body*/) {}  // its btRigidBody is about to go
};

namespace detail {

struct BodyEntry;
struct StandaloneEntry;

// What a Bullet collision object's user pointer names.
struct PhysicsOwner {
  enum class Kind { Body, Standalone } kind;
  explicit PhysicsOwner(Kind k) : kind(k) {}
  int layer = 0;
  int mask = -1;
};

struct ColliderState {
  Collider* collider = nullptr;
  Handle handle;
  uint64_t id = 0;                // enable order within the world
  BodyEntry* body = nullptr;      // rigidbody it moves with (compound member or follower)
  BodyEntry* part = nullptr;      // the rigid part it belongs to while riding in `body` (joints.h)
  StandaloneEntry* standalone = nullptr;
  int childIndex = -1;            // index in the body's compound
  bool dirty = true;              // owner to be (re)decided in the next flush
};

struct BodyEntry : PhysicsOwner {
  BodyEntry() : PhysicsOwner(Kind::Body) {}
  Rigidbody* rb = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::vector<ColliderState*> children;  // compound child index -> collider (null when gone)
  bool inWorld = false;
  bool shapeDirty = true;
  bool fellOut = false;
  uint64_t syncedVersion = 0;
  Vec3 builtCenterOfMass;                // the Rigidbody's centerOfMass when the body was built
  // Values last pushed to Bullet, to notice field writes by game code.
  float appliedMass = -1, appliedScale = 1;
  bool appliedKinematic = false, appliedGravity = true, appliedFreeze = false;
  float appliedDrag = -1, appliedAngularDrag = -1;
  Vec3 appliedVelocity, appliedAngularVelocity;
  float massScale = 1;                   // joint mass-scale emulation (see world_joints.cpp)
  float wantedScale = 1;
  bool pendingMove = false;
  btTransform moveTarget;
  // A rigid part riding in its host's shape (see joints.h): not in the Bullet world meanwhile.
  BodyEntry* weldedTo = nullptr;
  btTransform weldPose;              // the part's body frame in the host's body frame
  btVector3 weldVelocityBefore;      // m/s of the part's centre of mass before the step
  // What the world's contacts on the part's own shapes gave it in the step (see joints.h).
  btVector3 weldContactImpulse{0, 0, 0};  // N*s
  btVector3 weldContactMoment{0, 0, 0};   // N*m*s about the world origin
  btVector3 weldLoad{0, 0, 0};        // N on the joint, taken over its give (see measureWeldedLoads)
  btVector3 weldLoadTorque{0, 0, 0};  // N*m about the anchor, likewise
  std::vector<BodyEntry*> weldedParts;  // host side: its rigid parts
};

struct StandaloneEntry : PhysicsOwner {
  StandaloneEntry() : PhysicsOwner(Kind::Standalone) {}
  ColliderState* state = nullptr;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  bool trigger = false, queryOnly = false;
  bool watched = false;  // static: its object is watched for moves
};

struct StandalonePoll {
  const SceneObject* object;
  uint64_t syncedVersion;
  StandaloneEntry* entry;
};

struct JointState {
  Joint* joint = nullptr;
  uint64_t id = 0;
  BodyEntry* a = nullptr;
  BodyEntry* b = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  btJointFeedback feedback;
  bool dirty = true;
  float force = 0, torque = 0;           // N and N*m in the last step
  btVector3 anchorInA{0, 0, 0};          // anchor in body A's centre-of-mass space
  Handle builtConnected;                 // connectedBody when the constraint was built
  bool reportedMissing = false;          // "holds nothing" logged once until it holds again
  bool welded = false;                   // holds a rigid part in its host's shape, no constraint
};

}  // namespace detail

// Installs the physics world into every engine (called by the library's type registration).
void registerPhysicsModule();

class PhysicsWorld : public EngineModule {
 public:
  explicit PhysicsWorld(Engine& e);
  ~PhysicsWorld() override;

  // The world of this engine, made on first use.
  static PhysicsWorld& of(Engine& e);
  static PhysicsWorld* find(Engine& e) { return e.module<PhysicsWorld>(); }

  void physicsStep(Engine& e, float seconds) override;

  // ----- Queries (see Physics::raycast; `ignore`: a body whose colliders the ray passes;
  // `ignoreTree`: an object whose bodies and colliders, its own and its descendants', the ray passes) -----
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool queryTriggers,
               RaycastHit& hit, const Rigidbody* ignore = nullptr, const SceneObject* ignoreTree = nullptr);
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                     bool queryTriggers);
  // Applies pending structural changes and transforms moved by game code (done before steps and
  // queries; call it before reading Bullet state directly).
  void flush();

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);
  void ignoreLayerCollision(int a, int b, bool ignore);
  bool layersCollide(int a, int b) const;
  uint64_t stepCount() const { return steps_; }

  // ----- Platform access -----
  btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
  btRigidBody* bulletBody(const Rigidbody& rb);  // null until built (flush builds it)
  // Same, with the component's pending field writes (velocity, mass, mode) applied first.
  btRigidBody* syncedBody(const Rigidbody& rb);
  Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
  // Same, for any object of any physics world (Bullet callbacks).
  static Collider* colliderAt(const btCollisionObject* o, int childIndex);
  Rigidbody* rigidbodyOf(const btCollisionObject* o) const;
  void addStepListener(PhysicsStepListener* l);
  void removeStepListener(PhysicsStepListener* l);
  Engine& engine() const { return engine_; }

  // ----- Component registration (called by the components) -----
  void colliderEnabled(Collider& c);
  void colliderDisabled(Collider& c, bool quiet);
  void colliderShapeChanged(Collider& c);
  void bodyEnabled(Rigidbody& rb);
  void bodyDisabled(Rigidbody& rb, bool quiet);
  void jointEnabled(Joint& j);
  void jointDisabled(Joint& j);
  void jointChanged(Joint& j);
  // Force-mode helpers and state reads for Rigidbody.
  btRigidBody* builtBody(const Rigidbody& rb) const;
  // The nearest enabled Rigidbody on the collider's object or above it.
  Rigidbody* bodyAbove(const Collider& c) const;

 private:
  friend class ContactTracker;
  void flushStructure();
  void assignCollider(detail::ColliderState& s);
  void detachCollider(detail::ColliderState& s, bool quiet);
  void detachColliders(const std::function<bool(const detail::ColliderState&)>& which, bool quiet);
  void rebuildBody(detail::BodyEntry& b);
  void removeBodyFromWorld(detail::BodyEntry& b);
  void wakeBodiesNear(const btCollisionObject& o);
  void applyBodyFields(detail::BodyEntry& b);
  void makeStandalone(detail::ColliderState& s, detail::BodyEntry* follow);
  void releaseShape(detail::ColliderState& s);  // out of Bullet, its contacts kept
  void syncStandalone(detail::StandalonePoll& poll);
  void syncTransformsIn(bool stepping);
  void syncTransformsOut();
  void writeBodyPose(detail::BodyEntry& b);
  void buildJoint(detail::JointState& j);
  void dropJointConstraint(detail::JointState& j);
  void updateJointMassScales();
  void checkJointBreaks(float dt);
  bool canWeld(const detail::JointState& j, const detail::BodyEntry* a, const detail::BodyEntry* b) const;
  void weld(detail::JointState& j, detail::BodyEntry& part, detail::BodyEntry& host);
  void unweld(detail::JointState& j);
  void releaseUnweldedShapes();
  btVector3 weldedInertia(const detail::BodyEntry& host, float hostMass) const;
  void noteWeldedVelocities();
  void measureWeldedLoads(float dt);
  void collectWeldedContacts();
  void refundBrokenWeld(detail::JointState& j, float dt);
  // True when the host's own shapes touched `other` in the last step (see collectWeldedContacts).
  bool hostTouched(const btCollisionObject* host, const btCollisionObject* other) const;
  detail::BodyEntry* bodyFor(const Rigidbody& rb) const;
  detail::BodyEntry* ownerBodyOf(const Collider& c) const;
  std::string describe(const Component& c) const;

  Engine& engine_;
  Vec3 gravity_{0, -9.81f, 0};
  uint32_t ignoredLayers_[32] = {};  // bit b of [a]: layers a and b never collide
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<ContactTracker> contacts_;

  std::vector<std::unique_ptr<detail::BodyEntry>> bodies_;         // enable order
  std::vector<std::unique_ptr<detail::ColliderState>> colliders_;  // enable order
  std::vector<std::unique_ptr<detail::StandaloneEntry>> standalones_;
  // What the step checks of each standalone collider: its object's transform version. Colliders
  // that follow a body are checked every step; static scenery only when a watched object moved
  // (SceneObject::watchMoves), so resting scenery costs nothing per step.
  std::vector<detail::StandalonePoll> followerPolls_;
  std::vector<detail::StandalonePoll> staticPolls_;
  uint64_t seenWatchedMoves_ = 0;
  std::vector<std::unique_ptr<detail::JointState>> joints_;
  // Parts let go of in a step: their shapes leave the host's compound at the next flush, so the
  // contacts of the step that broke them still name them.
  std::vector<detail::BodyEntry*> unwelded_;
  // The last step's pairs of (host of rigid parts, other object) its own shapes touched.
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> hostTouches_;
  std::vector<PhysicsStepListener*> listeners_;
  bool structureDirty_ = false;
  uint64_t nextId_ = 1;
  uint64_t steps_ = 0;
  bool stepping_ = false;
  // Inside a removal (whose exit events run game code): structure changes wait for it to end.
  int removing_ = 0;
  // Bodies removed by their component's destructor. Their scene objects (and, while the engine
  // tears down, their parents) may already be gone, so nothing is read from them then.
  int destroying_ = 0;
};

}  // namespace zelk
