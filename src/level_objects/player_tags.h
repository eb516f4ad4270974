#pragma once
// Tags the level objects test on contact: exact and case-sensitive, on the scene object of the
// collision shape that touched the volume.
namespace zelk::tags {

inline constexpr const char* PlayerCar = "PlayerCar";            // the drivable vehicle's collision shapes
inline constexpr const char* Player = "Player";                  // the body parking spots watch
inline constexpr const char* GameController = "GameController";  // the stunt controller's object
inline constexpr const char* PlayerBody = "PlayerBody";          // the on-foot character's body

}  // namespace zelk::tags
