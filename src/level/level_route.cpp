/*
 * Measures how far along and how far beside the route the driven car is, and puts it back when it
 * strays or falls. At start the points are cleaned first, then each checkpoint is projected to its
 * distance along the route. Each update projects the car the same way, tests the limits, and only
 * then advances the checkpoint counter. Automatic resets, the bound reset method and the static
 * reset used by other level code all meet in putBack, which places and stops the car and shows the
 * text.
 */
#include "level/level_route.h"

#include <cmath>

#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level/dialog_queue.h"
#include "level/level_flow.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace zelk {

void LevelRoute::bind(TypeBuilder<LevelRoute>& b) {
  b.field("points", &LevelRoute::points)
      .field("checkpoints", &LevelRoute::checkpoints)
      .field("speeds", &LevelRoute::speeds)
      .field("nitro", &LevelRoute::nitro)
      .field("halfWidth", &LevelRoute::halfWidth, 14.0f)
      .field("floorY", &LevelRoute::floorY, -4.0f)
      .field("message", &LevelRoute::message)
      .field("messageSeconds", &LevelRoute::messageSeconds, 2.5f)
      .field("leftAreaText", &LevelRoute::leftAreaText, std::string("Off the road! Back to the checkpoint."))
      .field("fellText", &LevelRoute::fellText,
             std::string("Fell off the course! Back to the checkpoint."))
      .field("resetText", &LevelRoute::resetText, std::string("Back on the road at the last checkpoint."))
      .method("ResetToCheckpoint", &LevelRoute::ResetToCheckpoint)
      .method("HideMessage", &LevelRoute::HideMessage);
}

namespace {
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Clamps `p` onto each segment and keeps the closest result; heights are ignored. For points
// (0,0,0), (0,0,10), (10,0,10) and p = (4,1,12), the first segment gives lateral 4.47 and the
// second 2, so the answer is along 10 + 4 = 14, lateral 2, direction +x.
std::optional<LevelRoute::Projection> LevelRoute::project(Vec3 p) const {
  if (points.empty()) return std::nullopt;
  if (points.size() == 1) return Projection{0, flat(p - points[0]).length(), Vec3{0, 0, 1}};
  std::optional<Projection> best;
  float start = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a = flat(points[i]), seg = flat(points[i + 1]) - a;
    const float len = seg.length();
    // Nearly coincident points have no usable direction and would divide by about zero. If no
    // segment is long enough, the result is nullopt even though points exist.
    if (len < 1e-4f) continue;
    const Vec3 dir = seg * (1.0f / len);
    const float t = std::fmin(std::fmax(dot(flat(p) - a, dir), 0.0f), len);
    // Asked every frame over the whole route: the root is taken only for a segment that may be
    // the nearest. The margin (a millionth, far above float rounding) makes sure a skipped
    // segment's root would not have been smaller, so the same segment wins as before.
    const float lateral2 = (flat(p) - (a + dir * t)).lengthSquared();
    if (best && lateral2 > best->lateral * best->lateral * 1.000001f) {
      // A skipped segment still adds its length, otherwise `along` would come out short for every
      // later one.
      start += len;
      continue;
    }
    const float lateral = std::sqrt(lateral2);
    if (!best || lateral < best->lateral) best = Projection{start + t, lateral, dir};
    start += len;
  }
  return best;
}

void LevelRoute::start() {
  // Bad authoring (a non-finite point) must not turn every frame into a reset.
  std::erase_if(points, [](Vec3 v) { return !finite(v); });
  std::erase_if(checkpoints, [](Vec3 v) { return !finite(v); });
  if (!std::isfinite(halfWidth) || halfWidth <= 0) {
    logError("LevelRoute ", object().path(), ": halfWidth ", halfWidth, " is not a positive distance; using 14");
    halfWidth = 14;
  }
  if (points.size() < 2) logError("LevelRoute ", object().path(), ": a route needs at least two points");
  checkpointAlong_.clear();
  // Keeps one entry per checkpoint, in the same order, because lastCheckpoint_ indexes both lists.
  // A checkpoint that cannot be projected counts as lying at the start.
  for (const Vec3& c : checkpoints) checkpointAlong_.push_back(project(c) ? project(c)->along : 0.0f);
  DialogQueue::showText(message, false);
}

SceneObject* LevelRoute::vehicle() const {
  SceneObject* v = nullptr;
  if (GameController* g = GameController::Instance.get()) {
    if (g->completed() || g->failed()) return nullptr;  // the result panel is up
    v = g->currentVehicle.get();
  } else {
    // Asked every frame: the controller is searched for again only when the one found is gone.
    GameplayController* m = mission_.get();
    // A controller that is still there but disabled or inactive is also searched for again.
    if (!m || !m->isActiveAndEnabled()) mission_ = m = engine().findObjectOfType<GameplayController>();
    if (!m || m->completed()) return nullptr;
    v = m->currentVehicle.get();
  }
  return v && v->activeInHierarchy() ? v : nullptr;
}

void LevelRoute::update() {
  SceneObject* v = vehicle();
  if (!v || points.size() < 2) return;
  const Vec3 p = v->position();
  const auto at = project(p);
  if (!at) return;
  // Both limits return before the checkpoint loop, so a car outside the area earns no checkpoint
  // on its way out.
  if (p.y < floorY) return putBack(*v, fellText);
  if (at->lateral > halfWidth) return putBack(*v, leftAreaText);
  // Several checkpoints can be passed in one frame: with distances 50, 120 and 200, a car at 130
  // goes from -1 to 1. The counter only grows, so driving backwards loses nothing.
  while (lastCheckpoint_ + 1 < int(checkpointAlong_.size()) && checkpointAlong_[size_t(lastCheckpoint_ + 1)] <= at->along)
    ++lastCheckpoint_;
}

void LevelRoute::ResetToCheckpoint() {
  if (SceneObject* v = vehicle()) putBack(*v, resetText);
}

void LevelRoute::putBack(SceneObject& v, const std::string& text) {
  const Vec3 from = v.position();
  Vec3 place;
  if (!checkpoints.empty()) place = checkpoints[size_t(std::max(lastCheckpoint_, 0))];
  else if (!points.empty()) place = points.front() + Vec3{0, 0.6f, 0};
  else return;
  // The heading comes from the route at the target place, not from where the car left it.
  const auto at = project(place);
  const Vec3 dir = at ? at->direction : Vec3{0, 0, 1};
  // Taking x before z makes yaw 0 face +z and a direction of +x give 90 degrees; the factor turns
  // radians into degrees.
  placeVehicle(v, place, Quat::euler(0, std::atan2(dir.x, dir.z) * 57.29578f, 0));
  ++resets_;
  logInfo(text, " (checkpoint ", std::max(lastCheckpoint_, 0), " of ", object().path(), ", from ", from.x, " ",
          from.y, " ", from.z, ")");
  showMessage(text);
}

void LevelRoute::showMessage(const std::string& text) {
  SceneObject* m = message.get();
  if (!m) return;
  if (auto* t = m->getComponent<Text>()) t->text = text;
  DialogQueue::showText(message, true);  // held back while a dialog is up
  // Drops the timer of an earlier message, which would otherwise hide this one too soon.
  cancelInvoke("HideMessage");
  invoke("HideMessage", messageSeconds);
}

void LevelRoute::HideMessage() {
  DialogQueue::showText(message, false);
}

LevelRoute* LevelRoute::active() { return Engine::get().findObjectOfType<LevelRoute>(); }

bool LevelRoute::resetOnActiveRoute(SceneObject& vehicle) {
  LevelRoute* r = active();
  if (!r || (r->points.empty() && r->checkpoints.empty())) return false;
  // Resets the vehicle it is handed, without the outcome check that vehicle() makes for the other
  // resets.
  r->putBack(vehicle, r->resetText);
  return true;
}

}  // namespace zelk
