#pragma once
// The scripted tutorial of a level: its steps' help panels show one after another, each after its
// own delay, and the player's reports (`TutorialHelpDidCompleted`) advance it. Reports for any
// step but the one in progress are ignored; the last step's report finishes the tutorial, showing
// every introduced control and removing the tutorial interface. A step completed before its
// delay is over never shows its panel. Completed steps and the end are logged ("Tutorial step 2
// done", "Tutorial finished").
#include <vector>

#include "platform/core/component.h"

namespace zelk {

// One tutorial step.
struct TutorialHelp {
  ObjectRef HelpGO;          // the step's help panel
  ObjectRef ControlGO;       // optional: the control the step introduces, hidden until shown
  ObjectRef GoOnCompletion;  // optional: shown when the step is completed
  float Delay = 0;           // seconds of game time from scheduling to showing

  static void bind(RecordBuilder<TutorialHelp>& b) {
    b.field("HelpGO", &TutorialHelp::HelpGO).required()
        .field("ControlGO", &TutorialHelp::ControlGO)
        .field("GoOnCompletion", &TutorialHelp::GoOnCompletion)
        .field("Delay", &TutorialHelp::Delay, 0.0f);
  }
};

class TutorialManager : public Component {
  ZELK_COMPONENT(TutorialManager)
 public:
  std::vector<TutorialHelp> Tutorial;
  int CurrentHelpToShowShownIndex = 0;  // the step in progress
  ObjectRef TutorialUIParent;

  void start() override;
  void TutorialHelpDidCompleted(int ind);

  static void bind(TypeBuilder<TutorialManager>& b);

 private:
  void schedule(int i);
  Routine showAfterDelay(int i, float delay);
  bool finished_ = false;
};

// Tutorial buttons reporting steps 1 to 4 to `Manager`.
class TutorialCompleteTests : public Component {
  ZELK_COMPONENT(TutorialCompleteTests)
 public:
  Ref<TutorialManager> Manager;

  void DriveCarPressed() { report(1); }
  void RacePressed() { report(2); }
  void BrakePressed() { report(3); }
  void ControlCarPressed() { report(4); }
  void AllHelpDone();

  static void bind(TypeBuilder<TutorialCompleteTests>& b);

 private:
  void report(int step);
};

}  // namespace zelk
