#pragma once
// Tool subcommands of the game executable.
namespace zelk {
int runValidate(int argc, char** argv);  // game validate [FILE...]
int runPrefs(int argc, char** argv);     // game prefs get|set|list ...
// Subcommands a game library provides, registered with its types (game NAME ...).
using GameCommand = int (*)(int argc, char** argv);
void registerGameCommand(const char* name, GameCommand fn);
bool isGameCommand(const char* name);  // registers the types first
int runGameCommand(int argc, char** argv);
}  // namespace zelk
