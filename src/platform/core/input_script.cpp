#include "platform/core/input_script.h"

#include <cstdlib>
#include <sstream>

#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace zelk {
namespace {
struct ActionArity {
  const char* name;
  int args;  // -1: one or more
};
constexpr ActionArity kActions[] = {{"key_down", 1}, {"key_up", 1}, {"key", 1}, {"button_down", 1},
                                   {"button_up", 1}, {"button", 1}, {"axis", 2}, {"press", 1},
                                   {"release", 1}, {"click", 1}, {"type", -1}, {"quit", 0},
                                   {"clock_advance", 1}};
}  // namespace

bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::vector<std::string>& errors) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++n;
    if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
    std::istringstream ls(line);
    ScriptEvent e;
    e.line = n;
    std::string t;
    if (!(ls >> t)) continue;
    try {
      size_t used = 0;
      e.time = std::stod(t, &used);
      if (used != t.size() || e.time < 0) throw std::invalid_argument(t);
    } catch (...) {
      errors.push_back("line " + std::to_string(n) + ": \"" + t + "\" is not a time in seconds");
      ok = false;
      continue;
    }
    if (!(ls >> e.action)) {
      errors.push_back("line " + std::to_string(n) + ": missing action");
      ok = false;
      continue;
    }
    for (std::string a; ls >> a;) e.args.push_back(a);
    const ActionArity* arity = nullptr;
    for (auto& s : kActions)
      if (e.action == s.name) arity = &s;
    if (!arity) {
      errors.push_back("line " + std::to_string(n) + ": unknown action \"" + e.action + "\"");
      ok = false;
      continue;
    }
    if (arity->args < 0 ? e.args.empty() : int(e.args.size()) != arity->args) {
      errors.push_back("line " + std::to_string(n) + ": \"" + e.action + "\" takes " +
                       (arity->args < 0 ? std::string("one or more") : std::to_string(arity->args)) + " argument(s)");
      ok = false;
      continue;
    }
    if ((e.action == "key_down" || e.action == "key_up" || e.action == "key") && keyFromName(e.args[0]) == Key::None) {
      errors.push_back("line " + std::to_string(n) + ": unknown key \"" + e.args[0] + "\"");
      ok = false;
      continue;
    }
    if (e.action == "axis") {
      try {
        std::stof(e.args[1]);
      } catch (...) {
        errors.push_back("line " + std::to_string(n) + ": axis value must be a number");
        ok = false;
        continue;
      }
    }
    if (e.action == "clock_advance") {
      char* end = nullptr;
      std::strtoll(e.args[0].c_str(), &end, 10);
      if (e.args[0].empty() || *end) {
        errors.push_back("line " + std::to_string(n) + ": clock_advance takes whole seconds (negative: back)");
        ok = false;
        continue;
      }
    }
    out.push_back(std::move(e));
  }
  std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return ok;
}

void InputScriptPlayer::pollInput(Engine& e) {
  Input& in = e.input();
  auto pointer = [&](PointerEvent::Kind k, const std::string& path) {
    PointerEvent p;
    p.kind = k;
    p.targetPath = path;
    in.queuePointer(p);
  };
  std::vector<ScriptEvent> follow;
  follow.swap(followUps_);
  for (auto& f : follow) {
    if (f.action == "key") in.queueKey(keyFromName(f.args[0]), false);
    else if (f.action == "button") in.queueButton(f.args[0], false);
    else if (f.action == "click") pointer(PointerEvent::Kind::Release, f.args[0]);
  }
  const double now = e.time().unscaledTime();
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    const ScriptEvent& ev = events_[next_++];
    const std::string& a = ev.action;
    if (a == "key_down") in.queueKey(keyFromName(ev.args[0]), true);
    else if (a == "key_up") in.queueKey(keyFromName(ev.args[0]), false);
    else if (a == "key") { in.queueKey(keyFromName(ev.args[0]), true); followUps_.push_back(ev); }
    else if (a == "button_down") in.queueButton(ev.args[0], true);
    else if (a == "button_up") in.queueButton(ev.args[0], false);
    else if (a == "button") { in.queueButton(ev.args[0], true); followUps_.push_back(ev); }
    else if (a == "axis") in.queueAxis(ev.args[0], std::stof(ev.args[1]));
    else if (a == "press") pointer(PointerEvent::Kind::Press, ev.args[0]);
    else if (a == "release") pointer(PointerEvent::Kind::Release, ev.args[0]);
    else if (a == "click") { pointer(PointerEvent::Kind::Press, ev.args[0]); followUps_.push_back(ev); }
    else if (a == "type") {
      // The words typed, one space between them, into the field being edited.
      std::string text;
      for (const std::string& w : ev.args) text += (text.empty() ? "" : " ") + w;
      in.queueText(text);
    } else if (a == "quit") e.requestQuit(0);
    else if (a == "clock_advance") localClock().advance(std::strtoll(ev.args[0].c_str(), nullptr, 10));
  }
}

}  // namespace zelk
