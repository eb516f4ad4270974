/*
 * Reads a text script of timed actions and plays it into the engine's input queue. loadInputScript
 * enforces the file limits and passes the text to parseInputScript, which checks each line against
 * kActions and sorts the events by time. InputScriptPlayer then walks the sorted list with next_,
 * playing what is due at each poll and keeping the second half of one-frame actions for the next
 * poll. The play functions read their arguments without testing them, so they rely on the parser's
 * checks.
 */
#include "platform/core/input_script.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace zelk {
namespace {

using FollowUps = std::vector<ScriptEvent>;

// Button names and object paths are not looked up when the script is read, so a misspelt one
// parses without an error.
bool anyText(const ScriptEvent&, std::string&) { return true; }

bool knownKey(const ScriptEvent& e, std::string& error) {
  // The name "None" is refused as well, since it gives the same result as an unknown key.
  if (keyFromName(e.args[0]) != Key::None) return true;
  error = "unknown key \"" + excerpt(e.args[0]) + "\"";
  return false;
}

// Axes read -1 to 1, as a stick or a pair of keys gives them.
bool axisValue(const ScriptEvent& e, std::string& error) {
  float v = 0;
  return readNumber(e.args[1], v, error, "axis value", -1.0f, 1.0f);
}

// The calendar clock moves in whole seconds; negative moves it back.
bool wholeSeconds(const ScriptEvent& e, std::string& error) {
  int64_t v = 0;
  if (readNumber(e.args[0], v, error, "clock_advance seconds")) return true;
  // Puts the accepted form in front of the number reader's own message.
  error = "clock_advance takes whole seconds (negative: back): " + error;
  return false;
}

void pointer(Engine& e, PointerEvent::Kind k, const std::string& path, bool touch = false) {
  PointerEvent p;
  p.kind = k;
  p.targetPath = path;
  p.touch = touch;
  e.input().queuePointer(p);
}

// One action of a script line: how many arguments it takes, how they are checked when the script
// is read, what it does when its time comes, and, for the one-frame actions, what it does in the
// frame after.
struct ScriptAction {
  const char* name;
  // -1 means one or more.
  int args;
  bool (*check)(const ScriptEvent& e, std::string& error);
  void (*play)(Engine& e, const ScriptEvent& ev);
  // Null when the action has no second half; pollInput stores only events whose action has one.
  void (*followUp)(Engine& e, const ScriptEvent& ev) = nullptr;
};

// Parsing and playing both look actions up here, so a new action needs only a row.
const ScriptAction kActions[] = {
    {"key_down", 1, knownKey,
     [](Engine& e, const ScriptEvent& ev) { e.input().queueKey(keyFromName(ev.args[0]), true); }},
    {"key_up", 1, knownKey,
     [](Engine& e, const ScriptEvent& ev) { e.input().queueKey(keyFromName(ev.args[0]), false); }},
    {"key", 1, knownKey, [](Engine& e, const ScriptEvent& ev) { e.input().queueKey(keyFromName(ev.args[0]), true); },
     [](Engine& e, const ScriptEvent& ev) { e.input().queueKey(keyFromName(ev.args[0]), false); }},
    {"button_down", 1, anyText, [](Engine& e, const ScriptEvent& ev) { e.input().queueButton(ev.args[0], true); }},
    {"button_up", 1, anyText, [](Engine& e, const ScriptEvent& ev) { e.input().queueButton(ev.args[0], false); }},
    {"button", 1, anyText, [](Engine& e, const ScriptEvent& ev) { e.input().queueButton(ev.args[0], true); },
     [](Engine& e, const ScriptEvent& ev) { e.input().queueButton(ev.args[0], false); }},
    {"axis", 2, axisValue,
     [](Engine& e, const ScriptEvent& ev) {
       float v = 0;
       parseNumber(ev.args[1], v);  // checked when the script was read
       e.input().queueAxis(ev.args[0], v);
     }},
    {"press", 1, anyText, [](Engine& e, const ScriptEvent& ev) { pointer(e, PointerEvent::Kind::Press, ev.args[0]); }},
    {"release", 1, anyText,
     [](Engine& e, const ScriptEvent& ev) { pointer(e, PointerEvent::Kind::Release, ev.args[0]); }},
    {"click", 1, anyText, [](Engine& e, const ScriptEvent& ev) { pointer(e, PointerEvent::Kind::Press, ev.args[0]); },
     [](Engine& e, const ScriptEvent& ev) { pointer(e, PointerEvent::Kind::Release, ev.args[0]); }},
    // The same as a finger on a touchscreen: the on-screen driving controls come up.
    {"touch_down", 1, anyText,
     [](Engine& e, const ScriptEvent& ev) { pointer(e, PointerEvent::Kind::Press, ev.args[0], true); }},
    {"touch_up", 1, anyText,
     [](Engine& e, const ScriptEvent& ev) { pointer(e, PointerEvent::Kind::Release, ev.args[0], true); }},
    {"tap", 1, anyText, [](Engine& e, const ScriptEvent& ev) { pointer(e, PointerEvent::Kind::Press, ev.args[0], true); },
     [](Engine& e, const ScriptEvent& ev) { pointer(e, PointerEvent::Kind::Release, ev.args[0], true); }},
    {"type", -1, anyText,
     [](Engine& e, const ScriptEvent& ev) {
       // The words typed, one space between them, into the field being edited.
       std::string text;
       // The line was split at whitespace, so a run of spaces in the script is typed as one.
       for (const std::string& w : ev.args) text += (text.empty() ? "" : " ") + w;
       e.input().queueText(text);
     }},
    {"quit", 0, anyText, [](Engine& e, const ScriptEvent&) { e.requestQuit(0); }},
    {"clock_advance", 1, wholeSeconds,
     [](Engine&, const ScriptEvent& ev) {
       int64_t seconds = 0;
       parseNumber(ev.args[0], seconds);  // checked when the script was read
       localClock().advance(seconds);
     }},
};

const ScriptAction* actionNamed(const std::string& name) {
  for (auto& a : kActions)
    if (name == a.name) return &a;
  return nullptr;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

// A wrong line is reported and skipped while the rest are still read, so out can hold events even
// when the result is false. Events already in out are kept and sorted in with the new ones.
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::vector<std::string>& errors) {
  std::string_view body(text);
  if (body.substr(0, 3) == kByteOrderMark) body.remove_prefix(3);  // editors on Windows write one
  int n = 0;
  bool ok = true;
  auto fail = [&](const std::string& what) {
    errors.push_back("line " + std::to_string(n) + ": " + what);
    ok = false;
  };
  while (!body.empty()) {
    // Counted before any line is skipped, so blank and comment lines keep the numbers matching the
    // file.
    ++n;
    size_t eol = body.find('\n');
    std::string line(body.substr(0, eol));
    // A last line without a newline takes all that remains and ends the loop.
    body.remove_prefix(eol == std::string_view::npos ? body.size() : eol + 1);
    // Measured before the comment is cut off, so comment text counts towards the limit.
    if (line.size() > kMaxScriptLineBytes) {
      fail("longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
      continue;
    }
    if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
    std::istringstream ls(line);
    ScriptEvent e;
    e.line = n;
    std::string t;
    // Nothing left means a blank or comment-only line. The carriage return of a Windows line
    // ending counts as whitespace and vanishes here.
    if (!(ls >> t)) continue;
    std::string problem;
    if (!readNumber(t, e.time, problem, "time", 0.0, kMaxScriptSeconds)) {
      fail(problem + " (seconds from the start)");
      continue;
    }
    if (!(ls >> e.action)) {
      fail("missing action");
      continue;
    }
    // Arguments cannot contain spaces: a path such as Canvas/Main Menu becomes two and fails the
    // count below.
    for (std::string a; ls >> a;) e.args.push_back(a);
    const ScriptAction* action = actionNamed(e.action);
    if (!action) {
      fail("unknown action \"" + excerpt(e.action) + "\"");
      continue;
    }
    // Must come before check, which reads args[0] or args[1] without looking at the size.
    if (action->args < 0 ? e.args.empty() : int(e.args.size()) != action->args) {
      fail("\"" + e.action + "\" takes " +
           (action->args < 0 ? std::string("one or more") : std::to_string(action->args)) + " argument(s)");
      continue;
    }
    if (!action->check(e, problem)) {
      fail(problem);
      continue;
    }
    out.push_back(std::move(e));
  }
  // Stable, so events with the same time play in the order they were written, such as a key_down
  // and key_up both at 2.0.
  std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return ok;
}

bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& out, std::vector<std::string>& errors) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    errors.push_back("not found");
    return false;
  }
  if (!fs::is_regular_file(status)) {
    errors.push_back(fs::is_directory(status) ? "is a folder, not a script file" : "is not a regular file");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back("cannot be read");
    return false;
  }
  // Read in pieces and stop at the limits, so that a huge file or line is never held whole.
  std::string text;
  size_t lineBytes = 0;
  int line = 1;
  char buf[1 << 16];
  // The last piece is usually short: read then fails, but gcount is still above zero. The next
  // read yields nothing and ends the loop.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    const size_t got = size_t(in.gcount());
    for (size_t i = 0; i < got; ++i) {
      if (buf[i] == '\n') {
        lineBytes = 0;
        ++line;
      } else if (++lineBytes > kMaxScriptLineBytes + 3) {  // + 3: a byte-order mark on the first line
        errors.push_back("line " + std::to_string(line) + ": longer than " + std::to_string(kMaxScriptLineBytes) +
                         " bytes");
        return false;
      }
    }
    // Tested before appending, so text never grows past the limit.
    if (text.size() + got > kMaxScriptBytes) {
      errors.push_back("longer than " + std::to_string(kMaxScriptBytes) + " bytes");
      return false;
    }
    text.append(buf, got);
  }
  // The loop ends alike at the end of the file and on a read error; only bad() tells them apart.
  if (in.bad()) {
    errors.push_back("cannot be read");
    return false;
  }
  return parseInputScript(text, out, errors);
}

void InputScriptPlayer::pollInput(Engine& e) {
  std::vector<ScriptEvent> follow;
  // Taken out first, because the loop below fills followUps_ for the next poll. Releases are
  // queued ahead of new presses, so "key Space" on two successive polls gives a second down edge.
  follow.swap(followUps_);
  for (auto& f : follow)
    if (const ScriptAction* a = actionNamed(f.action)) a->followUp(e, f);
  const double now = e.time().unscaledTime();
  // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to just
  // under 1.0 yet still play an event at 1.0. After a long frame, all overdue events play in this
  // one poll.
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    const ScriptEvent& ev = events_[next_++];
    const ScriptAction* a = actionNamed(ev.action);
    if (!a) continue;  // events are parsed ones; a hand-made list may hold anything
    a->play(e, ev);
    if (a->followUp) followUps_.push_back(ev);
  }
}

}  // namespace zelk
