#pragma once
// Scripted input for headless playthroughs and tests. One event per line:
//
//   # seconds of real time since start, action, arguments
//   0.5   key_down     W
//   2.0   key_up       W
//   2.5   key          Space              (down now, up one frame later)
//   3.0   button_down  Enter              (virtual button)
//   3.1   button_up    Enter
//   3.5   button       Exit               (down now, up one frame later)
//   4.0   axis         Horizontal -0.5    (stays until set again)
//   5.0   press        Canvas/Pause       (pointer down on a UI object, by path)
//   5.1   release      Canvas/Pause
//   6.0   click        Canvas/Next        (press now, release one frame later)
//   7.0   quit                            (ends the run with exit code 0)
//   8.0   clock_advance 86340             (moves the calendar clock, whole seconds; negative: back)
//
// Times use real (unscaled) seconds so that a paused game still receives the script. Times are
// decimal seconds from 0 to a week; axis values -1 to 1. A UTF-8 byte-order mark at the start is
// skipped. Lines are at most kMaxScriptLineBytes, files at most kMaxScriptBytes.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace zelk {

struct ScriptEvent {
  double time = 0;
  std::string action;
  std::vector<std::string> args;
  int line = 0;
};

inline constexpr size_t kMaxScriptLineBytes = 4096;
inline constexpr size_t kMaxScriptBytes = size_t(16) << 20;
inline constexpr double kMaxScriptSeconds = 7 * 24 * 3600.0;

// Parses a script; errors name the line. Returns false when any line is wrong.
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::vector<std::string>& errors);
// Reads and parses a script file, stopping at the first line or file beyond the limits; a folder
// or a missing file is an error too. Errors name the line where there is one (not the file).
bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& out, std::vector<std::string>& errors);

class InputScriptPlayer : public EngineModule {
 public:
  explicit InputScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  void pollInput(Engine& e) override;
  bool finished() const { return next_ >= events_.size() && followUps_.empty(); }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<ScriptEvent> followUps_;  // releases scheduled for the next frame
};

}  // namespace zelk
