#pragma once
// Tool subcommands of the game executable.
namespace zelk {
int runValidate(int argc, char** argv);  // game validate [FILE...]
int runPrefs(int argc, char** argv);     // game prefs get|set|list ...
}  // namespace zelk
