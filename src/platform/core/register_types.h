#pragma once

namespace zelk {
// Registers every component type of every library of the game, so scene files can name them.
// Generated from the libraries' zelk_register_types() calls (see src/CMakeLists.txt).
void registerGameTypes();
}  // namespace zelk
