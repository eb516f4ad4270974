#pragma once
// Tool subcommands of the game executable.
namespace zelk {
int runValidate(int argc, char** argv);  // game validate [FILE...]
int runPrefs(int argc, char** argv);     // game prefs get|set|list ...

// Subcommands of the game's own libraries (`game NAME ...`), registered with their types.
using ToolCommand = int (*)(int argc, char** argv);
void registerToolCommand(const char* name, ToolCommand run);
ToolCommand findToolCommand(const char* name);  // null when none is registered
}  // namespace zelk
