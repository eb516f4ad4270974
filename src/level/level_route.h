#pragma once
// The driving route of one level and the edge of its playable area. `points` run along the
// road's centre line from the start to the finish (world metres); `checkpoints` are safe spots
// on flat road, in route order, each the place a reset puts the car, facing along the route.
// The car counts as having passed a checkpoint once it has been level with it while inside the
// area. A car further than `halfWidth` metres from the route, or lower than `floorY`, has left
// the playable area: at once it is put back on the last checkpoint passed (the start before
// the first), stopped, with a message. The reset button of a level with a route does the same.
//
// `speeds` (km/h, one per route point; 0: stop there, which before the last point is a wait in
// front of a moving obstacle until it has moved out of the way) and `nitro` (indices of route
// points on whose run-up the boost is worth using) describe how the route is meant to be driven.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class GameplayController;

class LevelRoute : public Component {
  ZELK_COMPONENT(LevelRoute)
 public:
  std::vector<Vec3> points;
  std::vector<Vec3> checkpoints;
  std::vector<float> speeds;
  std::vector<int> nitro;
  float halfWidth = 14;   // metres either side of the route
  float floorY = -4;      // metres
  ObjectRef message;      // a label shown for messageSeconds after a reset
  float messageSeconds = 2.5f;
  std::string leftAreaText = "Off the road! Back to the checkpoint.";
  std::string fellText = "Fell off the course! Back to the checkpoint.";
  std::string resetText = "Back on the road at the last checkpoint.";

  void start() override;
  void update() override;

  // Puts the driven car on the last checkpoint passed, with `text` shown and logged.
  void ResetToCheckpoint();
  void HideMessage();
  // Shows `text` on the message label for messageSeconds.
  void showMessage(const std::string& text);

  // The active route of the running scene, if any.
  static LevelRoute* active();
  // Resets `vehicle` to the active route's last checkpoint; false when no route is active.
  static bool resetOnActiveRoute(SceneObject& vehicle);

  struct Projection {
    float along = 0;    // metres from the first point, along the route
    float lateral = 0;  // metres from the route, horizontally
    Vec3 direction;     // of the route there, horizontal and unit length
  };
  // Nearest place on the route to `p`, measured on the ground plane; nullopt without points.
  std::optional<Projection> project(Vec3 p) const;
  int lastCheckpoint() const { return lastCheckpoint_; }
  int resets() const { return resets_; }

  static void bind(TypeBuilder<LevelRoute>& b);

 private:
  SceneObject* vehicle() const;
  void putBack(SceneObject& vehicle, const std::string& text);
  std::vector<float> checkpointAlong_;
  mutable Ref<GameplayController> mission_;  // the mission scene's controller, found once
  int lastCheckpoint_ = -1;  // -1: none passed yet, a reset goes to the first
  int resets_ = 0;
};

}  // namespace zelk
