/*
 * Shows the air-control help and the commentary line. The help goes through DialogQueue, slows the
 * game while it is up, and hideAirHelpImage must be called to restore the time scale and record
 * the closing. Commentary runs on its own path: a phrase is set on the label, one routine fades it
 * in, and a delayed call starts a second routine that fades it out.
 */
#include "level_objects/help_manager.h"

#include "level/dialog_queue.h"
#include "level/level_flow.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

SceneInstance<HelpManager> HelpManager::Instance;

namespace {
constexpr const char* kFirstTimeKey = "firstTime";
}

void HelpManager::bind(TypeBuilder<HelpManager>& b) {
  using H = HelpManager;
  b.field("AirControlsHelpImage", &H::AirControlsHelpImage).required()
      .field("liveCommentaryText", &H::liveCommentaryText).required()
      .field("commentaryTextDisappearingTime", &H::commentaryTextDisappearingTime, 3.0f)
      .field("badGoingStringArrays", &H::badGoingStringArrays)
      .field("perfectLandingStringArrays", &H::perfectLandingStringArrays)
      .field("worstLandingStringArrays", &H::worstLandingStringArrays)
      .field("isFirstTime", &H::isFirstTime, 1)
      .method("showAirControlsHelpImage", &H::showAirControlsHelpImage)
      .method("hideAirHelpImage", &H::hideAirHelpImage)
      .method("showBadGoingString", &H::showBadGoingString)
      .method("showPerfectLandingString", &H::showPerfectLandingString)
      .method("showWorstLandingString", &H::showWorstLandingString)
      .method("setLiveCommentary", &H::setLiveCommentary)
      .method("hideLiveCommentary", &H::hideLiveCommentary);
}

void HelpManager::awake() { Instance.set(this); }
void HelpManager::onDestroy() { Instance.clear(this); }
// With nothing stored the value is 1, which lets the help show; the first closing stores 2, which
// blocks it in later levels.
void HelpManager::start() { isFirstTime = prefs().getInt(kFirstTimeKey, 1); }

void HelpManager::showAirControlsHelpImage() {
  if (isFirstTime > 1) return;
  if (!AirControlsHelpImage.get()) {
    // Freezing the game without the picture and its close button would leave it frozen for good.
    logError("HelpManager on ", object().path(), ": AirControlsHelpImage names no object; air help skipped");
    return;
  }
  // Behind another dialog it waits; once the jump it explains is long past, it is dropped.
  DialogRequest r;
  r.panel = AirControlsHelpImage;
  r.expiresAfter = kAirHelpDueSeconds;
  // The request can outlive this component in the queue, so both callbacks hold a Ref and test it
  // before use.
  Ref<HelpManager> self(this);
  // Tested again besides the check above, because an earlier request may have been shown and
  // closed while this one waited.
  r.stillApplies = [self] { return self && self->isFirstTime <= 1; };
  r.show = [self] {
    if (!self) return;
    logInfo("Air controls help shown");
    setTimeScale(kAirHelpTimeScale);
    self->AirControlsHelpImage->setActive(true);
  };
  DialogQueue::request(std::move(r));
}

void HelpManager::hideAirHelpImage() {
  if (SceneObject* image = AirControlsHelpImage.get()) image->setActive(false);
  ++isFirstTime;
  prefs().setInt(kFirstTimeKey, isFirstTime);
  // Restored before the queue is refreshed: a dialog shown next may set its own time scale, which
  // a later reset would overwrite.
  setTimeScale(1);
  DialogQueue::refresh();
}

void HelpManager::showRandom(const std::vector<std::string>& phrases) {
  // An empty list has no valid index to draw.
  if (phrases.empty()) {
    logWarning("HelpManager on ", object().path(), ": no commentary phrases of this kind");
    return;
  }
  setLiveCommentary(phrases[size_t(Random::range(0, int(phrases.size())))]);
}

void HelpManager::setLiveCommentary(std::string newText) {
  Text* label = liveCommentaryText.get();
  if (!label) {
    logError("HelpManager on ", object().path(), ": liveCommentaryText names no label");
    return;
  }
  logInfo("Commentary: ", newText);
  label->text = std::move(newText);
  // Started before the label is activated, so its alpha is already near 0 and the new text does
  // not flash at full strength.
  startRoutine(fade(0, 1, kFadeInSeconds));
  label->object().setActive(true);
  // Counted from this call, not from the end of the fade-in: with 3 s the text fades in for 1 s,
  // stays full for about 2 s, then fades out for 2 s.
  invoke("hideLiveCommentary", commentaryTextDisappearingTime);
}

void HelpManager::hideLiveCommentary() {
  // Only the alpha goes down; the label's object stays active.
  if (liveCommentaryText) startRoutine(fade(1, 0, kFadeOutSeconds));
}

// Sets the label's alpha to `from`, then moves it towards `to` by the frame's game time over
// `seconds` once per frame, starting in this frame; red, green and blue are kept.
Routine HelpManager::fade(float from, float to, float seconds) {
  if (Text* label = liveCommentaryText.get()) label->color.a = from;
  const float sign = to > from ? 1.0f : -1.0f;
  for (;;) {
    // Looked up again each frame, since the label may be destroyed while the routine is suspended.
    Text* label = liveCommentaryText.get();
    if (!label || (sign > 0 ? label->color.a >= to : label->color.a <= to)) co_return;
    // The last step may pass the target: with 0.3 s frames a 1 s fade-in goes 0.3, 0.6, 0.9, 1.2
    // and then stops, which is why the test above compares by direction and not for equality.
    label->color.a += sign * engine().time().deltaTime() / seconds;
    co_await nextFrame();
  }
}

}  // namespace zelk
