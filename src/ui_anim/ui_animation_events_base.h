#pragma once
// Base of every animated UI element: remembers the element's initial look when created, turns
// one animation event into tweens (platform/tween/tweens.h), feeds the value tweens back into the
// element, and puts the element back to its initial look whenever it is enabled or disabled.
//
// The parts it animates, each optional, all on its own object: a layout rectangle (anchored
// position, size delta), an image, a text label or a raw image (colour), a panel group (alpha).
#include "platform/core/component.h"
#include "platform/tween/tween_args.h"
#include "ui_anim/animation_event.h"

namespace zelk {

class CanvasGroup;
class Graphic;
class RectTransform;

class UIAnimationEventsBase : public Component {
  ZELK_COMPONENT(UIAnimationEventsBase)
 public:
  // Captured when created; a layout rectangle's anchored position and size delta have z = 0.
  Vec3 InitialPosition, InitialScale, InitialRotation, InitialdeltaSize;
  Color InitialColor = Color::white();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void PlayTween(const UIAnimationEvent& e, const std::string& onstartCallBackMethodName,
                 const std::string& oncompleteCallBackMethodName);
  // The keys every tween of `e` carries; the callbacks only when `requiresCallBack`.
  TweenArgs GetDefaultTweenArgsWithAnim(const UIAnimationEvent& e, const std::string& onstartCallBackMethodName,
                                        const std::string& oncompleteCallBackMethodName, bool requiresCallBack) const;
  void ResetTweens();
  void ResetInitialValues();
  void UpdateInitialValues();
  void ResetAll();

  void AnchoredPositionUpdate(Vec3 p);
  void FadeUpdate(float a);
  void ColorUpdate(Color c);
  void DeltaSizeUpdate(Vec3 s);
  Color GetUIComponentColor() const;
  float GetUIComponentAlpha() const;  // -1 when the element has no coloured part

  static void bind(TypeBuilder<UIAnimationEventsBase>& b);

 protected:
  // Runs the base's enable / disable step (tweens removed, initial look restored).
  void resetOnToggle() { ResetAll(); }
  // The panel group of the element, if it has one (cached when created).
  CanvasGroup* panelGroup() const { return group_; }

 private:
  void cacheParts();
  bool hasColouredPart() const { return graphic_ || group_; }

  RectTransform* rect_ = nullptr;
  Graphic* graphic_ = nullptr;  // image, text label or raw image
  CanvasGroup* group_ = nullptr;
  Quat initialRotation_;  // exact, where the Euler field may round
  float initialGroupAlpha_ = 1;
  bool captured_ = false;
};

}  // namespace zelk
