#pragma once
// Small shared steps of the level controllers and result screens: game time scale, showing and
// hiding objects, vehicle placement, labels.
#include <string>
#include <vector>

#include "app/menu_steps.h"  // setShown, playClick
#include "platform/core/component.h"

namespace zelk {

void setTimeScale(float scale);
float timeScale();

// Activates entry `index` of `objects` and deactivates every other entry (absent entries skipped).
void activateOnly(const std::vector<ObjectRef>& objects, int index);
// Activates the first `count` entries; entries beyond are left as they are.
void activateFirst(const std::vector<ObjectRef>& objects, int count);

// Index of the entry to use for a stored index: the index itself when it lies in 0..size-1;
// otherwise an error naming `what` (and the store `key` it came from, when given) is logged and
// 0 is used (-1 when the list is empty).
int checkedIndex(int stored, size_t size, const char* what, const char* key = nullptr);

// Both placements also stop the vehicle's body (velocity and spin).
// Upright (identity rotation) at the current position raised by `lift` metres.
void resetUpright(SceneObject& vehicle, float lift = 3.0f);
// To the position and rotation of `placement`.
void moveToPlacement(SceneObject& vehicle, const SceneObject& placement);
// To `position` and `rotation`.
void placeVehicle(SceneObject& vehicle, Vec3 position, Quat rotation);
// The reset button: onto the active level route's last checkpoint when the level has a route,
// else upright where the vehicle is, raised by `lift` metres.
void resetVehicle(SceneObject& vehicle, float lift = 3.0f);

// Hands the driven vehicle to the scene's nitro boost, when the scene has one (a `NitroManager`
// on an active object); scenes without nitro are left alone. The nitro lives a layer above the
// controllers, so it is reached by its type and operation names.
void handVehicleToNitro(SceneObject& vehicle);

// One short vibration of the device (phones); nothing where the device cannot vibrate.
void vibrateOnce();

// "63%" for 63.9: the percentage with the fraction dropped.
std::string percentText(float damage);

}  // namespace zelk
