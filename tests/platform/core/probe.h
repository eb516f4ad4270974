/*
 * Gives the core tests components whose hooks and operations write "<label>.<name>" into one
 * journal, so that a test can compare the exact order of engine calls. A test calls registerProbes
 * first, then acts on the engine, then reads and empties the journal with take.
 */
#pragma once
// Test components that record what the engine calls on them, in one shared journal.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace zelk::test {

// A static inside an inline function is one object for the whole program, so all test files share
// this journal.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

// Records every lifecycle hook as "<label>.<hook>".
class Probe : public Component {
  ZELK_COMPONENT(Probe)
 public:
  std::string label;
  int counter = 0;
  float amount = 0;
  ObjectRef target;
  std::vector<int> numbers;
  EventList onPoke;

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void fixedUpdate() override { note("fixed"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  void Count() { ++counter; note("Count"); }
  void Add(float v) { amount += v; note("Add"); }
  void Poke() { onPoke.invoke(); }

  // The defaults given here replace the member initialisers: a new probe has amount 1.5 and label
  // "p".
  static void bind(TypeBuilder<Probe>& b) {
    b.field("label", &Probe::label, std::string("p"))
        .field("counter", &Probe::counter, 0)
        .field("amount", &Probe::amount, 1.5f)
        .field("target", &Probe::target)
        .field("numbers", &Probe::numbers)
        .field("onPoke", &Probe::onPoke)
        .method("Count", &Probe::Count)
        .method("Add", &Probe::Add)
        .method("Poke", &Probe::Poke);
  }

 private:
  void note(const char* hook) { journal().push_back(label + "." + hook); }
};

// Overrides nothing: must never be dispatched.
class Quiet : public Component {
  ZELK_COMPONENT(Quiet)
 public:
  int value = 0;
  static void bind(TypeBuilder<Quiet>& b) { b.field("value", &Quiet::value, 3); }
};

// Copies before clearing, so entries are handed out once and the next call sees only newer ones.
inline std::vector<std::string> take() {
  auto j = journal();
  journal().clear();
  return j;
}

inline void registerProbes() { registerTypes<Probe, Quiet>(); }

}  // namespace zelk::test
