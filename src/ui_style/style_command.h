#pragma once
// game style list | select N | apply [SCENE_FILE...]
//   list    the themes of the style database (the selected one marked) and each kind's records
//   select  makes theme N the selected one (writes the database asset)
//   apply   runs the authoring pass of every ZELKUIStyleApply of the given scene files (default:
//           every packaged scene) against the selected theme, writes each changed file back
//           atomically and prints what changed; a second run changes nothing
namespace zelk {
int runStyleCommand(int argc, char** argv);
}  // namespace zelk
