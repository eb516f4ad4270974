/*
 * Keeps on/off controls and their exclusive groups consistent, and fades the check mark. Clicks,
 * scripts and group actions change the state through Toggle::set, which applies the group's rule,
 * stores the value, has the group turn the others off and then notifies listeners. The group holds
 * no list of its own and finds its members by searching the engine on each call.
 */
#include "platform/ui/toggle.h"

#include "platform/core/engine.h"

namespace zelk {

namespace {
constexpr float kFadeSeconds = 0.1f;  // check mark fade, real time
}

std::vector<Toggle*> ToggleGroup::members() const {
  std::vector<Toggle*> out;
  for (Toggle* t : engine().findObjectsOfType<Toggle>())
    if (t->group.get() == this) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : members())
    if (t->isOn) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  bool old = allowSwitchOff;
  // Lifted for the loop, since set(false) would otherwise refuse to turn off the last toggle.
  allowSwitchOff = true;
  for (Toggle* t : members()) t->set(false);
  allowSwitchOff = old;
}

void ToggleGroup::notifyToggleOn(Toggle& on) {
  // The toggle passed in must already be on, or a group that forbids switching off would refuse to
  // release the old one.
  for (Toggle* t : members())
    if (t != &on && t->isOn) t->set(false);
}

void ToggleGroup::start() {
  auto on = activeToggles();
  // Exclusive groups show exactly one choice: the first one on wins; none on picks the first.
  for (size_t i = 1; i < on.size(); ++i) on[i]->set(false, false);
  if (on.empty() && !allowSwitchOff) {
    auto all = members();
    if (!all.empty()) all.front()->set(true, false);
  }
}

void Toggle::set(bool on, bool notify) {
  if (on == isOn) return;
  ToggleGroup* g = group.get();
  // The last toggle on in a group that forbids switching off stays on.
  if (!on && g && !g->allowSwitchOff && g->isActiveAndEnabled()) {
    bool othersOn = false;
    for (Toggle* t : g->activeToggles()) othersOn |= t != this;
    if (!othersOn) return;
  }
  // Stored before the group is told, because the other toggles look for one that is on before they
  // agree to go off.
  isOn = on;
  if (on && g && g->isActiveAndEnabled()) g->notifyToggleOn(*this);
  if (notify) onValueChanged.invoke(Variant(isOn));
}

void Toggle::SetGroup(ObjectRef groupObject) {
  group = Ref<ToggleGroup>(groupObject ? groupObject->getComponent<ToggleGroup>() : nullptr);
  if (isOn && group) group->notifyToggleOn(*this);
}

void Toggle::onPointerClick(const UiPointer&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  set(!isOn);
}

void Toggle::uiUpdate(Engine& e, float seconds) {
  Selectable::uiUpdate(e, seconds);
  Graphic* g = graphic.get();
  if (!g) return;
  float target = isOn ? 1.0f : 0.0f;
  // The negative start value makes the first update snap to the state without a fade. After that a
  // 0.02 s frame moves the alpha by 0.2, so a full fade takes five.
  if (shown_ < 0 || toggleTransition == ToggleTransition::None) shown_ = target;
  else if (shown_ < target) shown_ = std::min(target, shown_ + seconds / kFadeSeconds);
  else shown_ = std::max(target, shown_ - seconds / kFadeSeconds);
  g->shownAlpha = shown_;
}

}  // namespace zelk
