#pragma once
// The game executable's entry: command line, engine set-up and the main loop.
//
//   game [--headless | --offscreen] [--scene NAME] [--data-dir DIR] [--seed N]
//        [--frames N | --seconds S] [--dt S] [--input FILE] [--log FILE]
//        [--size WxH] [--fullscreen] [--screenshot FILE] [--clock "YYYY-MM-DD HH:MM:SS"]
//        [--ad-server URL|off]
//   Without --headless or --offscreen the game opens a window when a display exists (DISPLAY or
//   WAYLAND_DISPLAY set and SDL video starts), else it runs the headless demo. --screenshot FILE
//   writes the last frame as PNG (headless: the main camera's clear colour, nothing being drawn).
//   game validate [FILE...]          every scene and template, or the files named
//   game prefs get KEY | set KEY VALUE [int|float|text] | list     [--data-dir DIR]
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zelk {

class Engine;

struct AppOptions {
  bool headless = false;
  bool offscreen = false;
  std::string scene;
  std::string dataDir;
  uint64_t seed = 0;
  bool seedGiven = false;
  long frames = -1;
  double seconds = -1;
  double dt = 1.0 / 60.0;
  bool dtGiven = false;  // --dt named: a windowed run then steps by it too, instead of real time
  std::string inputFile;
  std::string logFile;
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string screenshot;
  std::string clock;  // local start time of the calendar clock, "YYYY-MM-DD HH:MM:SS[ +HH:MM]"
  std::string adServer;  // advertising settings server folder for this run, or "off"
};

// Runs a windowed (or offscreen) session on an engine not yet prepared: the runner opens its window
// first, then calls prepareEngine. gameMain uses the window layer's runner unless one is set here.
using WindowedRunner = std::function<int(Engine&, const AppOptions&)>;
void setWindowedRunner(WindowedRunner runner);
bool hasWindowedRunner();

// Parses arguments into options (run_options.cpp); false with a message on bad arguments.
bool parseRunOptions(int argc, char** argv, int first, AppOptions& out, std::string& error);

// Sets up an engine for a run: data folder, preference store, seed, modules, scene list, input
// script. Returns false (logged) when something essential is missing.
bool prepareEngine(Engine& e, const AppOptions& o);

// Registers the game's component types (the executable passes its generated registry).
using TypeRegistration = void (*)();
void setTypeRegistration(TypeRegistration fn);
void registerTypesOnce();

// Fixed-step headless loop: runs until the frame or second limit, or until quit is requested.
int runHeadless(Engine& e, const AppOptions& o);

int gameMain(int argc, char** argv, TypeRegistration registerTypes);

}  // namespace zelk
