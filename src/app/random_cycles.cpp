/*
 * Two components step through a list on a timer. start() resets the marks, schedules the repeating
 * change call and shows the first entry without a fade. Each change call fades the panel out and
 * schedules the fade-in call, which starts the fade-in and shows the next entry. Both get their
 * next index from pickForPass, which marks nothing itself: showNext() has to mark the entry it was
 * given.
 */
#include "app/random_cycles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"

namespace zelk {

namespace {
constexpr float kTipFadeSeconds = 1.0f;
constexpr float kObjectFadeSeconds = 1.5f;
constexpr float kDefaultDelay = 3.0f;

// A period of 0 or less (or not a number) would repeat the call every frame.
float checkedDelay(float delay, const Component& c, const char* field) {
  if (std::isfinite(delay) && delay > 0) return delay;
  logError(c.type().name, " on \"", c.object().path(), "\": ", field, " ", delay, " is not a positive number of seconds; using ",
           kDefaultDelay);
  return kDefaultDelay;
}

template <class C>
C* own(Component& c) {
  return c.object().getComponent<C>();
}
}  // namespace

int pickForPass(std::vector<bool>& checked, bool& freeBit, int current) {
  const int count = int(checked.size());
  if (count <= 1) return 0;  // nothing else to pick: the single entry stays
  // Flipping the meaning of the marks starts a new pass without rewriting them: after a pass over
  // three entries with freeBit false all marks are true, so freeBit becomes true and all three are
  // free again. It also corrects a FreeBit that a scene sets to true, since the marks start as
  // false.
  if (std::none_of(checked.begin(), checked.end(), [&](bool c) { return c == freeBit; })) freeBit = !freeBit;
  // Draws again until the entry is free and not the current one. This ends only because the caller
  // marks each pick before the next call: `current` can then be free only just after a flip, when
  // the other entries are free too.
  int i = Random::range(0, count);
  while (checked[size_t(i)] != freeBit || i == current) i = Random::range(0, count);
  return i;
}

// ----- RandomHelp -----

void RandomHelp::bind(TypeBuilder<RandomHelp>& b) {
  using R = RandomHelp;
  b.field("texts", &R::texts)
      .field("FreeBit", &R::FreeBit, false)
      .field("DelayPerText", &R::DelayPerText, 3.0f)
      .field("Display", &R::Display)
      .field("Fade", &R::Fade)
      .field("HelpIndex", &R::HelpIndex, -1)
      .field("DontAnimateIfSingleObject", &R::DontAnimateIfSingleObject, false)
      .method("ChangeText", &R::ChangeText)
      .method("FadeTextIn", &R::FadeTextIn);
}

void RandomHelp::start() {
  // Returning here leaves the timer unset; showNext() would otherwise read entry 0 of an empty
  // list.
  if (texts.empty()) {
    logError("RandomHelp on \"", object().path(), "\": no tips to show");
    return;
  }
  Checked.assign(texts.size(), false);
  if (!(DontAnimateIfSingleObject && texts.size() == 1)) {
    const float delay = checkedDelay(DelayPerText, *this, "DelayPerText");
    // The change call only starts the fade-out, so with a delay of 3 s the second tip appears at 4
    // s (3 + 1), the third at 7 s.
    invokeRepeating("ChangeText", delay, delay);
  }
  // Components on the own object replace references set in the scene; when there is none, the
  // scene's reference stays.
  if (Text* t = own<Text>(*this)) Display = t;
  if (PanelFade* f = own<PanelFade>(*this)) Fade = f;
  if (!Display) logError("RandomHelp on \"", object().path(), "\": no Text label to show the tips in");
  // The index is a scene field too; -1 drops any saved value, so no entry is barred from the first
  // pick.
  HelpIndex = -1;
  showNext();
}

void RandomHelp::ChangeText() {
  if (PanelFade* f = Fade.get()) f->FadeOut();
  invoke("FadeTextIn", kTipFadeSeconds);
}

void RandomHelp::FadeTextIn() {
  if (PanelFade* f = Fade.get()) f->FadeIn();
  showNext();
}

void RandomHelp::showNext() {
  const int i = pickForPass(Checked, FreeBit, HelpIndex);
  HelpIndex = i;
  if (Text* t = Display.get()) t->text = texts[size_t(i)];
  // Has to follow pickForPass, which may have flipped FreeBit; marking with the earlier value
  // would leave the entry free in the new pass.
  Checked[size_t(i)] = !FreeBit;
}

// ----- RandomGameObjectEnabler -----

void RandomGameObjectEnabler::bind(TypeBuilder<RandomGameObjectEnabler>& b) {
  using R = RandomGameObjectEnabler;
  b.field("Objects", &R::Objects)
      .field("DelayPerGameObject", &R::DelayPerGameObject, 3.0f)
      .field("Fade", &R::Fade)
      .field("FreeBit", &R::FreeBit, false)
      .field("LastGameObjectIndex", &R::LastGameObjectIndex, -1)
      .field("DontAnimateIfSingleObject", &R::DontAnimateIfSingleObject, false)
      .method("ChangeGameObject", &R::ChangeGameObject)
      .method("FadeGameObjectIn", &R::FadeGameObjectIn);
}

void RandomGameObjectEnabler::start() {
  if (Objects.empty()) {
    logError("RandomGameObjectEnabler on \"", object().path(), "\": no objects to show");
    return;
  }
  // Objects the scene left active would otherwise stay visible beside the picked one.
  for (const ObjectRef& o : Objects)
    if (SceneObject* x = o.get()) x->setActive(false);
  Checked.assign(Objects.size(), false);
  if (!(DontAnimateIfSingleObject && Objects.size() == 1)) {
    const float delay = checkedDelay(DelayPerGameObject, *this, "DelayPerGameObject");
    invokeRepeating("ChangeGameObject", delay, delay);
  }
  if (PanelFade* f = own<PanelFade>(*this)) Fade = f;
  LastGameObjectIndex = -1;
  showNext();
}

void RandomGameObjectEnabler::ChangeGameObject() {
  if (PanelFade* f = Fade.get()) f->FadeOut();
  // The old object stays active through the fade-out; with a delay of 3 s the second object
  // appears at 4.5 s.
  invoke("FadeGameObjectIn", kObjectFadeSeconds);
}

void RandomGameObjectEnabler::FadeGameObjectIn() {
  if (PanelFade* f = Fade.get()) f->FadeIn();
  showNext();
}

void RandomGameObjectEnabler::showNext() {
  // Switching off comes before switching on, so a single entry, which is both last and next, ends
  // up active. On the first call the index is -1 and nothing is switched off.
  if (LastGameObjectIndex >= 0 && size_t(LastGameObjectIndex) < Objects.size())
    if (SceneObject* last = Objects[size_t(LastGameObjectIndex)].get()) last->setActive(false);
  const int i = pickForPass(Checked, FreeBit, LastGameObjectIndex);
  LastGameObjectIndex = i;
  if (SceneObject* o = Objects[size_t(i)].get()) o->setActive(true);
  Checked[size_t(i)] = !FreeBit;
}

}  // namespace zelk
