#pragma once
// Tags the machines test and give: exact and case-sensitive, on the scene object of the collision
// shape that touched the volume (or the object searched for by tag).
namespace zelk::machine_tags {

inline constexpr const char* Player = "Player";                      // the player, who works a lifting machine
inline constexpr const char* ChainedConnector = "ChainedConnector";  // a load's connector that is still free
inline constexpr const char* Untagged = "Untagged";                  // a connector once it is attached
inline constexpr const char* DamageManager = "DamageManager";        // the object carrying the damage manager

}  // namespace zelk::machine_tags
