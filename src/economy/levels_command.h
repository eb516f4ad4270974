#pragma once
// `game levels export FILE [SCENE]`: writes the start positions of a level scene's levels (the
// objects "Levels/Level<i>/Start", difficulty i + 1) to a level container file.
// `game levels check FILE`: reads a level container file and lists it; exit code 1 and the
// reason when it does not read.
namespace zelk {
int runLevelsCommand(int argc, char** argv);
}
