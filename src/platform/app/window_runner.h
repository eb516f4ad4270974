#pragma once
// Windowed and offscreen sessions of the game (see app.h for the command line).
//
// Windowed: real-time frames until the window closes or the game quits (or --frames / --seconds
// run out); the target frame rate and sync count of GameTime are applied every frame; while the
// window is in the background or minimised no frame runs, so the game clock stands still.
// Offscreen (--offscreen): like --headless (fixed frame time, same frame limits), but every frame
// is rendered through SDL's offscreen driver. --screenshot FILE writes the last frame as PNG.
// A windowed run given --dt steps its game clock by that fixed frame time as well (and counts
// --seconds in such frames), so that it plays a script frame for frame like an offscreen run; it
// is still paced to the display.
//
// No video driver at all (no display) in windowed mode falls back to the headless run; an
// offscreen run without one, a GLES 3.0 context that cannot be made or a shader that does not
// build ends the run with a message on stderr and exit code 1.
namespace zelk {

class Engine;
struct AppOptions;

int runWindowed(Engine& e, const AppOptions& o);

}  // namespace zelk
