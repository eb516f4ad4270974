#include "ui_anim/ui_view_animation_events.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace zelk {

void UIViewAnimationEvents::start() {
  if (StartBehavior == ShowOnStart) Show();
}

void UIViewAnimationEvents::onEnable() {
  UIAnimationEventsBase::onEnable();
  if (StartBehavior == ShowOnEnable) Show();
}

void UIViewAnimationEvents::onDisable() {
  const bool cutShort = hiding_ && object().activeSelf();
  UIAnimationEventsBase::onDisable();
  takeInputAgain();
  Shown = false;
  // A parent switched off in the middle of the hide: the hide is over, and the element must
  // not come back with its parent.
  if (cutShort) object().setActive(false);
}

void UIViewAnimationEvents::stopTakingInput() {
  CanvasGroup* g = panelGroup();
  if (!g) g = inputGroup_.get();
  if (!g) g = object().addComponent<CanvasGroup>();  // a group that changes nothing but input
  inputGroup_ = Ref<CanvasGroup>(g);
  if (!hiding_) savedInteractable_ = g->interactable, savedBlocksRaycasts_ = g->blocksRaycasts;
  g->interactable = false;
  g->blocksRaycasts = false;
  hiding_ = true;
}

void UIViewAnimationEvents::takeInputAgain() {
  if (!hiding_) return;
  hiding_ = false;
  if (CanvasGroup* g = inputGroup_.get()) g->interactable = savedInteractable_, g->blocksRaycasts = savedBlocksRaycasts_;
}

void UIViewAnimationEvents::Show() {
  // Shown during its own hide: the player asked for it again, so it stays and shows afresh.
  if (Shown && hiding_ && object().activeSelf()) {
    ResetAll();
    takeInputAgain();
    Shown = false;
  }
  if (Shown) return;
  Shown = true;
  DidHide = false;
  object().setActive(true);  // an enable step running now finds Shown set
  ResetAll();
  if (!OnShow.enabled) {
    StartLoop();
    return;
  }
  if (OnShow.isAnyAnimationEnabled()) PlayTween(OnShow, "OnAnimationStarted_OnShow", "OnAnimationCompleted_OnShow");
  else hooksThenLoop(OnShow);
}

void UIViewAnimationEvents::hooksThenLoop(const UIAnimationEvent& e) {
  e.OnAnimationStarted();
  e.OnAnimationCompleted();
  StartLoop();
}

void UIViewAnimationEvents::OnAnimationCompleted_OnShow() {
  OnShow.OnAnimationCompleted();
  StartLoop();
}

void UIViewAnimationEvents::StartLoop() {
  if (!Loop.enabled) return;
  if (Loop.isAnyAnimationEnabled()) {
    PlayTween(Loop, "OnAnimationStarted_Loop", "OnAnimationCompleted_Loop");
  } else {
    Loop.OnAnimationStarted();
    Loop.OnAnimationCompleted();
  }
}

void UIViewAnimationEvents::Hide() {
  if (DidHide || !object().activeSelf()) return;
  if (!object().activeInHierarchy()) {
    // Under a switched-off parent nothing can be seen: it is off at once, and stays off when
    // the parent comes back.
    DidHide = true;
    object().setActive(false);
    return;
  }
  DidHide = true;
  if (!OnHide.enabled) {
    logInfo("No Animation Enabled");
    object().setActive(false);
    return;
  }
  if (OnHide.isAnyAnimationEnabled()) {
    stopTakingInput();
    PlayTween(OnHide, "OnAnimationStarted_OnHide", "OnAnimationCompleted_OnHide");
  } else {
    OnHide.OnAnimationStarted();
    OnAnimationCompleted_OnHide();
  }
}

void UIViewAnimationEvents::OnAnimationCompleted_OnHide() {
  OnHide.OnAnimationCompleted();
  object().setActive(false);
  ResetAll();
  takeInputAgain();  // the disable step did it, unless the object was off already
}

void UIViewAnimationEvents::ApplyDefaults() {
  Loop.loopType = 2;
  OnShow.loopType = 0;
  OnHide.loopType = 0;
  OnShow.SetLoopEditable(false);
  OnHide.SetLoopEditable(false);
}

// ----- Button -----

void UIButtonAnimationEvents::awake() {
  UIViewAnimationEvents::awake();
  if (auto* button = getComponent<Button>()) {
    targetButton = Ref<Button>(button);
    button->onClick.addListener([this](const Variant&) { OnButtonClick(); });
  }
}

void UIButtonAnimationEvents::OnButtonClick() {
  ResetAll();
  if (!OnClick.enabled) return;
  if (OnClick.isAnyAnimationEnabled())
    PlayTween(OnClick, "OnAnimationStarted_OnButtonClick", "OnAnimationCompleted_OnButtonClick");
  else hooksThenLoop(OnClick);
}

void UIButtonAnimationEvents::OnAnimationCompleted_OnButtonClick() {
  OnClick.OnAnimationCompleted();
  StartLoop();
}

// ----- Toggle -----

void UIToggleAnimationEvents::awake() {
  UIViewAnimationEvents::awake();
  if (auto* toggle = getComponent<Toggle>()) {
    targetToggle = Ref<Toggle>(toggle);
    toggle->onValueChanged.addListener([this](const Variant&) { OnToggleValueChange(); });
  }
}

void UIToggleAnimationEvents::OnToggleValueChange() {
  ResetAll();
  if (!OnValueChange.enabled) return;
  if (OnValueChange.isAnyAnimationEnabled())
    PlayTween(OnValueChange, "OnAnimationStarted_OnValueChange", "OnAnimationCompleted_OnValueChange");
  else hooksThenLoop(OnValueChange);
}

void UIToggleAnimationEvents::OnAnimationCompleted_OnValueChange() {
  OnValueChange.OnAnimationCompleted();
  StartLoop();
}

}  // namespace zelk
