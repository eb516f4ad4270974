#pragma once
// A test driver that follows a level's authored route through the engine's inputs, as a careful
// player would: it steers toward a point ahead on the route, holds the speed the route asks for
// there (braking for the bay and the turns), uses the nitro where the route says and stops in
// the bay. At a wait point of the route (a speed of 0 before its end) it stops and watches the
// way ahead: once a moving obstacle seen there has moved out of it, it goes. It closes the
// objective panel and the tutorial tips as a player taps them away.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level/level_route.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_info.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"

namespace zelk::test {

// Frames of full throttle once an obstacle has passed across the way, and the distance (m) kept
// from a moving obstacle when waiting for it.
inline constexpr int kDash = 45;
inline constexpr float kReach = 3.5f;
// How far (m) the driver looks from a wait point, and how long (frames) it waits there for an
// obstacle it never sees before going on.
inline constexpr float kWatch = 9.0f;
inline constexpr int kPatience = 5 * 60;
// Speed (km/h) near a block sliding across the road, and how far ahead (m) one is looked for.
inline constexpr float kSliderKmh = 30.0f;
inline constexpr float kSliderLook = 25.0f;

class RouteDriver {
 public:
  RouteDriver(TestGame& game, SceneObject& car, LevelRoute& route) : game_(game), car_(car), route_(route) {}

  // One frame's inputs, then the frame itself.
  void step() {
    const Vec3 p = car_.position();
    const auto at = route_.project(p);
    const float speed = car_.getComponent<CarController>() ? car_.getComponent<CarController>()->forwardSpeed() : 0;
    float steer = 0, pedal = 0;
    bool handbrake = false;
    if (at) {
      // Put back on an earlier checkpoint (or the start): the wait points ahead count again.
      if (at->along < lastAlong_ - 10) {
        passedWait_ = -1;
        waitFrames_ = 0;
        seen_ = false;
      }
      lastAlong_ = at->along;
      const float lookahead = 4 + std::fabs(speed) * 0.1f;  // metres
      const Vec3 target = pointAt(at->along + lookahead);
      const Vec3 fwd = car_.forward();
      const float heading = std::atan2(fwd.x, fwd.z), wanted = std::atan2(target.x - p.x, target.z - p.z);
      float error = wanted - heading;
      while (error > 3.14159f) error -= 6.28318f;
      while (error < -3.14159f) error += 6.28318f;
      steer = std::fmax(-1.0f, std::fmin(1.0f, error * 2.5f));
      float want = speedAt(at->along + std::fmax(0.0f, speed / 3.6f) * 0.5f);
      if (waitAt(at->along, p, fwd, speed)) want = 0;
      // A block sliding across the road ahead: slow enough to stop short of it when it comes.
      if (sliderAhead(p, fwd)) want = std::fmin(want, kSliderKmh);
      // Wait close to a moving obstacle; the moment it has passed across the way, go through
      // behind it at full throttle. Gone from a wait point, it drives through without a second
      // look; short of one, it goes on to wait there rather than dashing past it.
      const bool blocked = !committed_ && movingObstacleAhead(p, fwd, speed);
      if (blocked) {
        want = 0;
        dashFrames_ = 0;
      } else if (wasBlocked_ && !waitPointAhead(at->along)) {
        dashFrames_ = kDash;
      }
      wasBlocked_ = blocked;
      if (want <= 0.5f && speed < 8) {
        handbrake = true;  // stopping: a brake held at a standstill would select reverse
      } else if (dashFrames_ > 0 || speed < want - 2) {
        pedal = 1;
      } else if (speed > want + 4) {
        pedal = -1;
      }
      if (dashFrames_ > 0) --dashFrames_;
      if (dashFrames_ == 0) committed_ = false;
      nitro_ = nitroAt(at->along);
      // Stuck (on its roof, wedged on a ramp) for 3 s with the way clear: the reset button.
      stuckFrames_ = want > 0 && std::fabs(speed) < 1 ? stuckFrames_ + 1 : 0;
      if (stuckFrames_ > 180) {
        stuckFrames_ = 0;
        game_.tap(Key::R);
        ++resets_;
      }
    }
    Input& in = game_.input();
    in.queueAxis("Horizontal", steer);
    in.queueAxis("Vertical", pedal);
    in.queueButton("Handbrake", handbrake);
    in.queueButton("Nitro", nitro_);
    game_.step();
  }

  // Rays from across the car's front, low to high, along its heading: true when
  // one meets a moving (kinematic) body within the distance needed to stop and some room.
  bool movingObstacleAhead(Vec3 p, Vec3 fwd, float speedKmh, bool watching = false) const {
    const float v = std::fmax(speedKmh, 0.0f) / 3.6f;
    const float reach = watching ? kWatch : kReach + v * v / 8 + v * 0.3f;  // metres
    const Vec3 flatFwd = Vec3{fwd.x, 0, fwd.z}.normalized();
    const Vec3 right{flatFwd.z, 0, -flatFwd.x};
    auto blocked = [&](Vec3 from, Vec3 dir, float distance) {
      for (const RaycastHit& hit : Physics::raycastAll(from, dir, distance))
        if (hit.rigidbody && hit.rigidbody->isKinematic && !hit.rigidbody->object().isChildOf(&car_) &&
            !turnsInPlace(*hit.object, hit.point)) {
          if (std::getenv("ROUTE_TRACE")) std::printf("    waiting for %s\n", hit.object->path().c_str());
          return true;
        }
      return false;
    };
    // On the move: both sides and the middle, low and high. Watching from a wait point: rays
    // closer together than a bollard is wide, up to an arm's height.
    static const std::vector<float> kDriving[2] = {{0.5f, 1.2f}, {-1.1f, 0.0f, 1.1f}};
    static const std::vector<float> kWatching[2] = {{0.5f, 0.9f, 1.3f}, {-0.9f, -0.45f, 0.0f, 0.45f, 0.9f}};
    const std::vector<float>* rays = watching ? kWatching : kDriving;
    for (float height : rays[0]) {
      const Vec3 nose = p + Vec3{0, height, 0} + flatFwd * 2.3f;
      for (float side : rays[1])
        if (blocked(nose + right * side, flatFwd, reach)) return true;
    }
    return false;
  }

  // A block moved across the road (MovementHandler) within the road's width ahead, near enough to
  // matter at the speed limit of kSliderKmh.
  bool sliderAhead(Vec3 p, Vec3 fwd) const {
    const TypeInfo* t = TypeRegistry::find("MovementHandler");
    if (!t) return false;
    const Vec3 flatFwd = Vec3{fwd.x, 0, fwd.z}.normalized();
    const Vec3 right{flatFwd.z, 0, -flatFwd.x};
    for (float side : {-7.5f, -5.0f, -2.5f, 0.0f, 2.5f, 5.0f, 7.5f})
      for (const RaycastHit& hit : Physics::raycastAll(p + Vec3{0, 0.5f, 0} + right * side, flatFwd, kSliderLook))
        if (hit.rigidbody && hit.rigidbody->isKinematic && hit.object->getComponent(*t)) return true;
    return false;
  }

  // The hub an arm turns on stays where it is: the route passes it, nobody waits for it. A hit
  // on a turning body (or the post below one) close to its axis is the hub.
  static bool turnsInPlace(const SceneObject& o, Vec3 point) {
    for (const SceneObject* at = &o; at; at = at->parent()) {
      for (const char* type : {"RotationHandler", "Rotateobject"})
        if (const TypeInfo* t = TypeRegistry::find(type); t && at->getComponent(*t)) {
          const Vec3 axis = at->position();
          return o.name() == "Post" || std::hypot(point.x - axis.x, point.z - axis.z) < 0.8f;
        }
      if (at != &o) break;  // the turning body itself or the part right below it
    }
    return false;
  }

  // At the next wait point (within a metre and a half, nearly stopped): true while the driver
  // waits there. It goes once an obstacle it has seen ahead is out of the way, or when it has
  // seen none for kPatience frames; a wait point passed is not waited at again.
  bool waitAt(float along, Vec3 p, Vec3 fwd, float speedKmh) {
    const int next = nextWait();
    if (next < 0) return false;
    const float to = alongOf(size_t(next)) - along;
    if (to < -3) {  // driven past it
      passedWait_ = next;
      return false;
    }
    if (to > 1.5f || (std::fabs(speedKmh) > 2 && waitFrames_ == 0)) return false;
    ++waitFrames_;
    const bool blocked = movingObstacleAhead(p, fwd, 0, true);
    seen_ = seen_ || blocked;
    if ((seen_ && !blocked) || (!seen_ && waitFrames_ > kPatience)) {
      if (std::getenv("ROUTE_TRACE")) std::printf("    going on from wait point %d after %d frames\n", next, waitFrames_);
      passedWait_ = next;
      waitFrames_ = 0;
      seen_ = false;
      dashFrames_ = kDash;
      committed_ = true;
      return false;
    }
    return true;
  }

  // A wait point lies within a stopping distance and some room ahead (m).
  bool waitPointAhead(float along) const {
    const int next = nextWait();
    return next >= 0 && alongOf(size_t(next)) - along > -3 && alongOf(size_t(next)) - along < 12;
  }

  float routeLength() const {
    float len = 0;
    for (size_t i = 0; i + 1 < route_.points.size(); ++i) len += flatDistance(route_.points[i], route_.points[i + 1]);
    return len;
  }

 private:
  static float flatDistance(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

  // The route point `along` metres from the start (the end beyond it).
  Vec3 pointAt(float along) const {
    const auto& pts = route_.points;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const float len = flatDistance(pts[i], pts[i + 1]);
      if (along <= len || i + 2 == pts.size()) {
        const float t = len > 0 ? std::fmin(along / len, 1.0f) : 1.0f;
        return pts[i] + (pts[i + 1] - pts[i]) * t;
      }
      along -= len;
    }
    return pts.back();
  }

  // A route point before the last whose speed is 0.
  bool isWaitPoint(size_t i) const {
    return i > 0 && i + 1 < route_.points.size() && i < route_.speeds.size() && route_.speeds[i] <= 0;
  }
  int nextWait() const {
    for (size_t i = size_t(passedWait_ + 1); i < route_.points.size(); ++i)
      if (isWaitPoint(i)) return int(i);
    return -1;
  }
  float alongOf(size_t point) const {
    float at = 0;
    for (size_t i = 0; i < point; ++i) at += flatDistance(route_.points[i], route_.points[i + 1]);
    return at;
  }

  // The speed asked at `along`, km/h: between those of the route points around it. Before a
  // stop it crawls on until the last metre; past a wait point it goes on at the next point's.
  float speedAt(float along) const {
    const auto& pts = route_.points;
    auto speedOf = [&](size_t i) {
      if (isWaitPoint(i) && int(i) <= passedWait_) return authoredSpeed(i + 1);
      return authoredSpeed(i);
    };
    float at = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const float len = flatDistance(pts[i], pts[i + 1]);
      if (along <= at + len) {
        const float t = len > 0 ? std::fmax(0.0f, (along - at) / len) : 1.0f;
        const float v = speedOf(i) + (speedOf(i + 1) - speedOf(i)) * t;
        return speedOf(i + 1) <= 0 && at + len - along > 1.0f ? std::fmax(v, 6.0f) : v;
      }
      at += len;
    }
    return speedOf(pts.size() - 1);
  }

  // The speed the route gives point i, km/h (30 where it gives none).
  float authoredSpeed(size_t i) const { return i < route_.speeds.size() ? route_.speeds[i] : 30.0f; }

  bool nitroAt(float along) const {
    float at = 0;
    const auto& pts = route_.points;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const float next = at + flatDistance(pts[i], pts[i + 1]);
      if (along >= at && along < next)
        for (int n : route_.nitro)
          if (n == int(i) + 1) return true;  // on the run-up to route point n
      at = next;
    }
    return false;
  }

  TestGame& game_;
  SceneObject& car_;
  LevelRoute& route_;
  bool nitro_ = false;
  int stuckFrames_ = 0;
  bool wasBlocked_ = false;
  int dashFrames_ = 0;  // frames left of going through behind an obstacle
  int passedWait_ = -1;  // route point of the last wait point done with
  int waitFrames_ = 0;   // frames waited at the next one
  bool seen_ = false;    // an obstacle was seen ahead while waiting there
  float lastAlong_ = 0;  // m along the route on the last frame
  bool committed_ = false;  // going through from a wait point
  int resets_ = 0;

 public:
  int resets() const { return resets_; }
};

}  // namespace zelk::test
