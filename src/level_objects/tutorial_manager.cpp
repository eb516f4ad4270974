/*
 * Runs the help steps one at a time: scheduling a step makes it current and starts a routine that
 * waits out its delay, then hands its panel to the dialog queue. A completion report closes the
 * current step and schedules the next. Because the index moves at once, a routine or queued dialog
 * of an earlier step can tell that its step has passed.
 */
#include "level_objects/tutorial_manager.h"

#include "level/dialog_queue.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

namespace {
// A reference that yields no object is skipped, so a step's optional objects may stay unset.
void setShown(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
}  // namespace

void TutorialManager::bind(TypeBuilder<TutorialManager>& b) {
  using T = TutorialManager;
  b.field("Tutorial", &T::Tutorial)
      .field("CurrentHelpToShowShownIndex", &T::CurrentHelpToShowShownIndex, 0)
      .field("TutorialUIParent", &T::TutorialUIParent).required()
      .method("TutorialHelpDidCompleted", &T::TutorialHelpDidCompleted);
}

void TutorialManager::start() {
  CurrentHelpToShowShownIndex = 0;
  setShown(TutorialUIParent, true);
  for (const TutorialHelp& h : Tutorial) {
    setShown(h.HelpGO, false);
    setShown(h.GoOnCompletion, false);
    setShown(h.ControlGO, false);
  }
  schedule(0);
}

// An index outside the list schedules nothing, which covers an empty tutorial.
void TutorialManager::schedule(int i) {
  if (i < 0 || i >= int(Tutorial.size())) return;
  CurrentHelpToShowShownIndex = i;
  startRoutine(showAfterDelay(i, Tutorial[size_t(i)].Delay));
}

Routine TutorialManager::showAfterDelay(int i, float delay) {
  co_await waitSeconds(delay);
  // A step the player completed before its panel was due (a checkpoint on the road reached
  // early) keeps its panel hidden, also while the tip waits behind another dialog.
  Ref<TutorialManager> self(this);
  // Tested after the delay and passed on to the queue: if step 1 is reported while it waits, the
  // index is already 2 and its panel is not requested.
  auto due = [self, i] {
    return self && !self->finished_ && i == self->CurrentHelpToShowShownIndex && i < int(self->Tutorial.size());
  };
  if (!due()) co_return;
  DialogRequest r;
  r.panel = Tutorial[size_t(i)].HelpGO;
  r.stillApplies = due;
  r.show = [self, i] {
    if (!self) return;
    setShown(self->Tutorial[size_t(i)].HelpGO, true);
    setShown(self->Tutorial[size_t(i)].ControlGO, true);
  };
  DialogQueue::request(std::move(r));
}

void TutorialManager::TutorialHelpDidCompleted(int ind) {
  if (finished_) return;  // removal takes effect at the end of the frame
  // Tested before the in-progress check: with five steps, a report of 4 finishes the tutorial
  // whichever step is current, and controls of steps not reached yet appear too.
  if (ind == int(Tutorial.size()) - 1) {
    finished_ = true;
    logInfo("Tutorial finished");
    if (SceneObject* ui = TutorialUIParent.get()) engine().destroy(ui);
    for (const TutorialHelp& h : Tutorial) setShown(h.ControlGO, true);
    engine().destroy(this);
  }
  if (ind != CurrentHelpToShowShownIndex || ind < 0 || ind >= int(Tutorial.size())) return;
  logInfo("Tutorial step ", ind, " done");
  setShown(Tutorial[size_t(ind)].HelpGO, false);
  setShown(Tutorial[size_t(ind)].GoOnCompletion, true);
  if (!finished_) schedule(ind + 1);
}

void TutorialCompleteTests::bind(TypeBuilder<TutorialCompleteTests>& b) {
  using T = TutorialCompleteTests;
  b.field("Manager", &T::Manager).required()
      .method("DriveCarPressed", &T::DriveCarPressed)
      .method("RacePressed", &T::RacePressed)
      .method("BrakePressed", &T::BrakePressed)
      .method("ControlCarPressed", &T::ControlCarPressed)
      .method("AllHelpDone", &T::AllHelpDone);
}

void TutorialCompleteTests::report(int step) {
  if (TutorialManager* m = Manager.get()) m->TutorialHelpDidCompleted(step);
  else logWarning("TutorialCompleteTests on ", object().path(), ": no tutorial manager (finished or unset)");
}

void TutorialCompleteTests::AllHelpDone() { engine().destroy(this); }

}  // namespace zelk
