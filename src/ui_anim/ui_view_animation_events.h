#pragma once
// Show, loop and hide animations of a panel or element. Show() switches the object on and plays
// OnShow, then Loop; Hide() plays OnHide and ends with the object switched off. Scenes bind
// Show / Hide to buttons. The completion of each run reaches this component as a named message
// (the "OnAnimationCompleted_*" operations) sent by the tween facility.
//
// A hiding element is already closed to the player: from the moment Hide() starts, its panel
// group lets pointers through and its controls cannot be used or focused (keys, the gamepad and
// the next tap reach what lies below), and isHiding() tells the back keys it is on its way out.
// Show() during a hide takes the element back: the hide is dropped, the initial look restored and
// the show played again.
//
// Button and toggle variants add a click or value-change animation followed by the loop.
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/toggle.h"
#include "ui_anim/ui_animation_events_base.h"

namespace zelk {

enum UIViewStartBehavior : int { DoNothing = 0, ShowOnStart = 1, ShowOnEnable = 2 };

class UIViewAnimationEvents : public UIAnimationEventsBase {
  ZELK_COMPONENT(UIViewAnimationEvents)
 public:
  int StartBehavior = ShowOnEnable;  // UIViewStartBehavior
  UIAnimationEvent OnShow, Loop, OnHide;
  bool Shown = false;
  bool DidHide = false;

  void start() override;
  void onEnable() override;
  void onDisable() override;

  void Show();
  void Hide();
  void ApplyDefaults();
  // True from the start of a hide animation until it ends (the object is then off) or a Show().
  bool isHiding() const { return hiding_; }

  void OnAnimationStarted_OnShow() { OnShow.OnAnimationStarted(); }
  void OnAnimationCompleted_OnShow();
  void OnAnimationStarted_Loop() { Loop.OnAnimationStarted(); }
  void OnAnimationCompleted_Loop() { Loop.OnAnimationCompleted(); }
  void OnAnimationStarted_OnHide() { OnHide.OnAnimationStarted(); }
  void OnAnimationCompleted_OnHide();

  static void bind(TypeBuilder<UIViewAnimationEvents>& b) {
    using V = UIViewAnimationEvents;
    b.base<UIAnimationEventsBase>()
        .field("StartBehavior", &V::StartBehavior, int(ShowOnEnable))
        .field("OnShow", &V::OnShow)
        .field("Loop", &V::Loop)
        .field("OnHide", &V::OnHide)
        .field("Shown", &V::Shown, false)
        .field("DidHide", &V::DidHide, false)
        .method("Show", &V::Show)
        .method("Hide", &V::Hide)
        .method("ApplyDefaults", &V::ApplyDefaults)
        .method("OnAnimationStarted_OnShow", &V::OnAnimationStarted_OnShow)
        .method("OnAnimationCompleted_OnShow", &V::OnAnimationCompleted_OnShow)
        .method("OnAnimationStarted_Loop", &V::OnAnimationStarted_Loop)
        .method("OnAnimationCompleted_Loop", &V::OnAnimationCompleted_Loop)
        .method("OnAnimationStarted_OnHide", &V::OnAnimationStarted_OnHide)
        .method("OnAnimationCompleted_OnHide", &V::OnAnimationCompleted_OnHide);
  }

 protected:
  void StartLoop();
  // Fires the start and completion hooks of `e` at once (no descriptor enabled), then the loop.
  void hooksThenLoop(const UIAnimationEvent& e);

 private:
  // While hiding, the panel group (added when the element has none) takes no input; the
  // switches it had are put back when the hide ends or is dropped.
  void stopTakingInput();
  void takeInputAgain();
  bool hiding_ = false;
  bool savedInteractable_ = true, savedBlocksRaycasts_ = true;
  Ref<CanvasGroup> inputGroup_;
};

class UIButtonAnimationEvents : public UIViewAnimationEvents {
  ZELK_COMPONENT(UIButtonAnimationEvents)
 public:
  UIAnimationEvent OnClick;
  Ref<Button> targetButton;  // the button beside it, found when created

  void awake() override;
  void start() override {}  // a button never shows itself on the first frame

  void OnButtonClick();
  void OnAnimationStarted_OnButtonClick() { OnClick.OnAnimationStarted(); }
  void OnAnimationCompleted_OnButtonClick();

  static void bind(TypeBuilder<UIButtonAnimationEvents>& b) {
    b.base<UIViewAnimationEvents>()
        .field("OnClick", &UIButtonAnimationEvents::OnClick)
        .field("targetButton", &UIButtonAnimationEvents::targetButton)
        .method("OnAnimationStarted_OnButtonClick", &UIButtonAnimationEvents::OnAnimationStarted_OnButtonClick)
        .method("OnAnimationCompleted_OnButtonClick", &UIButtonAnimationEvents::OnAnimationCompleted_OnButtonClick);
  }
};

class UIToggleAnimationEvents : public UIViewAnimationEvents {
  ZELK_COMPONENT(UIToggleAnimationEvents)
 public:
  UIAnimationEvent OnValueChange;
  Ref<Toggle> targetToggle;  // the toggle beside it, found when created

  void awake() override;
  void start() override {}  // a toggle never shows itself on the first frame

  void OnToggleValueChange();
  void OnAnimationStarted_OnValueChange() { OnValueChange.OnAnimationStarted(); }
  void OnAnimationCompleted_OnValueChange();

  static void bind(TypeBuilder<UIToggleAnimationEvents>& b) {
    b.base<UIViewAnimationEvents>()
        .field("OnValueChange", &UIToggleAnimationEvents::OnValueChange)
        .field("targetToggle", &UIToggleAnimationEvents::targetToggle)
        .method("OnAnimationStarted_OnValueChange", &UIToggleAnimationEvents::OnAnimationStarted_OnValueChange)
        .method("OnAnimationCompleted_OnValueChange", &UIToggleAnimationEvents::OnAnimationCompleted_OnValueChange);
  }
};

}  // namespace zelk
