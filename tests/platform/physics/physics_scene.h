#pragma once
// Shared pieces of the physics tests: a scene wrapper and a component that records contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "test_game.h"

namespace zelk::test {

// Every trigger and collision hook its object receives, with the other collider's object.
class ContactRecorder : public Component {
  ZELK_COMPONENT(ContactRecorder)
 public:
  struct Event {
    std::string kind;   // "TriggerEnter", ...
    std::string other;  // path of the other collider's object
    std::string otherBody;
    std::string otherTag;
    uint64_t step = 0;  // physics step it arrived in
    Vec3 normal;        // from the other side towards this one
    float impulse = 0;
  };
  std::vector<Event> events;

  void onTriggerEnter(const Contact& c) override { add("TriggerEnter", c); }
  void onTriggerStay(const Contact& c) override { add("TriggerStay", c); }
  void onTriggerExit(const Contact& c) override { add("TriggerExit", c); }
  void onCollisionEnter(const Contact& c) override { add("CollisionEnter", c); }
  void onCollisionStay(const Contact& c) override { add("CollisionStay", c); }
  void onCollisionExit(const Contact& c) override { add("CollisionExit", c); }

  std::vector<std::string> kinds() const {
    std::vector<std::string> k;
    for (auto& e : events) k.push_back(e.kind);
    return k;
  }
  int count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events) n += e.kind == kind;
    return n;
  }
  static void bind(TypeBuilder<ContactRecorder>&) {}

 private:
  void add(const char* kind, const Contact& c) {
    auto* w = PhysicsWorld::find(engine());
    events.push_back({kind, c.other ? c.other->path() : "", c.otherBody ? c.otherBody->path() : "",
                      c.other ? c.other->tag() : "", w ? w->stepCount() : 0, c.normal, c.impulse});
  }
};

// A test game with the scene loaded from JSON objects (the text of the "objects" list).
struct PhysicsScene {
  TestGame game;
  explicit PhysicsScene(const std::string& objects, uint64_t seed = 1) : game(seed) {
    registerTypes<ContactRecorder>();
    std::string errors;
    const bool ok = game.loadText(R"({ "format": 1, "objects": [)" + objects + "] }", &errors);
    EXPECT_TRUE(ok) << errors;
  }
  SceneObject* find(const std::string& path) { return game.find(path); }
  template <class T>
  T* get(const std::string& path) {
    SceneObject* o = find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<T>() : nullptr;
  }
  PhysicsWorld& world() { return PhysicsWorld::of(game.engine()); }
  // Frames of the fixed step's length, so each frame runs exactly one physics step.
  void steps(int n) {
    game.dt = game.engine().time().fixedDeltaTime();
    game.step(n);
  }
};

// A static ground box 40 m wide whose top is at y = 0.
inline const char* kGround = R"({ "name": "Ground", "position": [0, -0.5, 0],
  "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] })";

}  // namespace zelk::test
