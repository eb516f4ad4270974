/*
 * Turns one animation event into a set of tweens that run side by side, and can put the element
 * back as it was. awake() caches the element's parts and records its look; PlayTween() then starts
 * a tween for each enabled section of the event. Where the element has a matching part, the tween
 * interpolates a value that a small writer function stores straight into that part; otherwise the
 * tween library animates the object itself. Enabling and disabling both stop the tweens and
 * restore the recorded look, so the capture has to come before any restore.
 */
#include "ui_anim/ui_animation_events_base.h"

#include "platform/core/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zelk {

namespace {
Vec3 flat(Vec2 v) { return {v.x, v.y, 0}; }
// What the value tweens' steps write, straight into the part the feedback operation of each
// (AnchoredPositionUpdate, FadeUpdate, ColorUpdate, DeltaSizeUpdate) would write: one
// component fewer to reach per step.
void writeAnchoredPosition(Component& c, const float* v) { static_cast<RectTransform&>(c).anchoredPosition = {v[0], v[1]}; }
// These casts are unchecked: whoever passes a writer to onUpdate() must pair it with a part of the
// matching type.
void writeSizeDelta(Component& c, const float* v) { static_cast<RectTransform&>(c).sizeDelta = {v[0], v[1]}; }
void writeGroupAlpha(Component& c, const float* v) { static_cast<CanvasGroup&>(c).setAlpha(v[0]); }
void writeAlpha(Component& c, const float* v) { static_cast<Graphic&>(c).color.a = v[0]; }
void writeColor(Component& c, const float* v) { static_cast<Graphic&>(c).color = {v[0], v[1], v[2], v[3]}; }
void writeNothing(Component&, const float*) {}  // a colour tween of an element with only a panel group
}  // namespace

void UIAnimationEventsBase::bind(TypeBuilder<UIAnimationEventsBase>& b) {
  b.method("ResetTweens", &UIAnimationEventsBase::ResetTweens)
      .method("ResetInitialValues", &UIAnimationEventsBase::ResetInitialValues)
      .method("UpdateInitialValues", &UIAnimationEventsBase::UpdateInitialValues)
      .method("ResetAll", &UIAnimationEventsBase::ResetAll)
      .method("AnchoredPositionUpdate", &UIAnimationEventsBase::AnchoredPositionUpdate)
      .method("FadeUpdate", &UIAnimationEventsBase::FadeUpdate)
      .method("ColorUpdate", &UIAnimationEventsBase::ColorUpdate)
      .method("DeltaSizeUpdate", &UIAnimationEventsBase::DeltaSizeUpdate);
}

// Only one graphic is kept, looked for in the order image, text, raw image. On an object with
// several, the later ones are not coloured or faded by this component.
void UIAnimationEventsBase::cacheParts() {
  rect_ = getComponent<RectTransform>();
  graphic_ = getComponent<Image>();
  if (!graphic_) graphic_ = getComponent<Text>();
  if (!graphic_) graphic_ = getComponent<RawImage>();
  group_ = getComponent<CanvasGroup>();
}

void UIAnimationEventsBase::awake() {
  // The parts must be cached first, because the capture reads the rectangle, graphic and group
  // through these pointers.
  cacheParts();
  UpdateInitialValues();
}

// Makes the element's present look the one that later resets return to. Called while a tween is
// running, it records the half-way values.
void UIAnimationEventsBase::UpdateInitialValues() {
  SceneObject& o = object();
  InitialScale = o.localScale();
  // ResetInitialValues() restores from this quaternion and not from InitialRotation, so changing
  // that public field does not alter the restored rotation.
  initialRotation_ = o.localRotation();
  InitialRotation = o.localEulerAngles();
  if (rect_) {
    InitialPosition = flat(rect_->anchoredPosition);
    InitialdeltaSize = flat(rect_->sizeDelta);
    InitialColor = GetUIComponentColor();
    if (group_) initialGroupAlpha_ = group_->alpha;
  } else {
    InitialPosition = o.localPosition();
  }
  captured_ = true;
}

void UIAnimationEventsBase::onEnable() { ResetAll(); }
void UIAnimationEventsBase::onDisable() { ResetAll(); }
// The value tweens call back into this component; they must not outlive it.
void UIAnimationEventsBase::onDestroy() { ResetTweens(); }

void UIAnimationEventsBase::ResetTweens() { Tweens::stop(object()); }

void UIAnimationEventsBase::ResetInitialValues() {
  // Before the first capture the fields hold only their defaults, and restoring them would
  // overwrite the element's real layout.
  if (!captured_) return;
  SceneObject& o = object();
  o.setLocalScale(InitialScale);
  o.setLocalRotation(initialRotation_);
  if (rect_) {
    rect_->anchoredPosition = {InitialPosition.x, InitialPosition.y};
    rect_->sizeDelta = {InitialdeltaSize.x, InitialdeltaSize.y};
    // The graphic's colour carries its alpha, so this also undoes a fade of the graphic; the
    // group's alpha is a separate value and is restored on its own.
    ColorUpdate(InitialColor);
    if (group_) group_->setAlpha(initialGroupAlpha_);
  } else {
    o.setLocalPosition(InitialPosition);
  }
}

void UIAnimationEventsBase::ResetAll() {
  // The tweens stop first, so that none of them can write over the restored values.
  ResetTweens();
  ResetInitialValues();
}

void UIAnimationEventsBase::AnchoredPositionUpdate(Vec3 p) {
  if (rect_) rect_->anchoredPosition = {p.x, p.y};
}

void UIAnimationEventsBase::DeltaSizeUpdate(Vec3 s) {
  if (rect_) rect_->sizeDelta = {s.x, s.y};
}

void UIAnimationEventsBase::FadeUpdate(float a) {
  // With both parts present only the group fades, and the graphic keeps its own alpha.
  if (group_) {
    group_->setAlpha(a);
  } else if (graphic_) {
    graphic_->color.a = a;
  }
}

void UIAnimationEventsBase::ColorUpdate(Color c) {
  if (graphic_) graphic_->color = c;
}

Color UIAnimationEventsBase::GetUIComponentColor() const { return graphic_ ? graphic_->color : Color::white(); }

// Looks at the parts in the same order as FadeUpdate(), so the value read as a tween's start or
// end belongs to the part the tween writes.
float UIAnimationEventsBase::GetUIComponentAlpha() const {
  if (group_) return group_->alpha;
  if (graphic_) return graphic_->color.a;
  return -1;
}

TweenArgs UIAnimationEventsBase::GetDefaultTweenArgsWithAnim(const UIAnimationEvent& e,
                                                             const std::string& onstartCallBackMethodName,
                                                             const std::string& oncompleteCallBackMethodName,
                                                             bool requiresCallBack) const {
  TweenArgs a;
  // Any other time base sets neither key and leaves the duration to the tween library.
  if (e.timeBase == TimeBase_time) a.set("time", e.Time);
  else if (e.timeBase == TimeBase_speed) a.set("speed", e.Speed);
  a.set("loopdelay", e.LoopDelay)
      .set("startdelay", e.StartDelay)
      .set("enableloopenddelay", e.LoopEndDelay)
      .set("isLocal", e.isLocal)
      .set("easeType", e.easeType)
      .set("ignoretimescale", e.IgnoreTimeScale);
  if (requiresCallBack && !oncompleteCallBackMethodName.empty())
    a.set("oncomplete", oncompleteCallBackMethodName).set("oncompletetarget", ObjectRef(&object()));
  if (requiresCallBack && !onstartCallBackMethodName.empty())
    a.set("onstart", onstartCallBackMethodName).set("onstarttarget", ObjectRef(&object()));
  a.set("looptype", e.loopType);
  return a;
}

// Starts one tween per enabled section, all with the event's shared timing, easing and loop
// settings. The order of the sections matters, since the first to build its arguments carries the
// callbacks. An event with nothing enabled starts no tween and therefore triggers no callback.
void UIAnimationEventsBase::PlayTween(const UIAnimationEvent& e, const std::string& onstartCallBackMethodName,
                                      const std::string& oncompleteCallBackMethodName) {
  SceneObject& o = object();
  bool callbacks = true;
  auto args = [&] {
    TweenArgs a = GetDefaultTweenArgsWithAnim(e, onstartCallBackMethodName, oncompleteCallBackMethodName, callbacks);
    // Only the first call hands out the callbacks, so they are not repeated per section: with
    // Scale and Fade enabled, the scale tween carries them and the fade tween has none.
    callbacks = false;
    return a;
  };
  auto toOrFrom = [&](int method, TweenArgs a, TweenId (*to)(SceneObject&, const TweenArgs&),
                      TweenId (*from)(SceneObject&, const TweenArgs&)) {
    // A method that is neither To nor From starts nothing here, whereas the value tweens below
    // treat everything except To as From.
    if (method == AnimationMethod_To) to(o, a);
    else if (method == AnimationMethod_From) from(o, a);
  };
  // A value tween from `start` to `end`, each step written by `update` into `part` (found by
  // handle: a destroyed part ends the tween rather than being written).
  auto value = [&](TweenArgs a, Variant start, Variant end, const Component& part, TweenArgs::StepFn update) {
    a.set("from", std::move(start)).set("to", std::move(end));
    a.onUpdate(part, update);
    Tweens::valueTo(o, a);
  };

  if (e.Scale.enabled) {
    TweenArgs a = args();
    // Punch and shake take the vector as "amount"; any other effect is a plain tween to or from
    // that scale.
    if (e.Scale.ScaleEffect == AnimationEffect_Punch) Tweens::punchScale(o, a.set("amount", e.Scale.Scale));
    else if (e.Scale.ScaleEffect == AnimationEffect_Shake) Tweens::shakeScale(o, a.set("amount", e.Scale.Scale));
    else toOrFrom(e.Scale.Method, a.set("scale", e.Scale.Scale), &Tweens::scaleTo, &Tweens::scaleFrom);
  }
  if (e.Look.enabled)
    toOrFrom(e.Look.Method, args().set("looktarget", e.Look.Look), &Tweens::lookTo, &Tweens::lookFrom);
  if (e.Rotate.enabled) {
    TweenArgs a = args();
    a.set("rotation", e.Rotate.Rotate);
    // Here the plain tween needs the effect None, and punch is the fallback for whatever is
    // neither None nor shake.
    if (e.Rotate.RotateEffect == AnimationEffect_None)
      toOrFrom(e.Rotate.Method, a, &Tweens::rotateTo, &Tweens::rotateFrom);
    else if (e.Rotate.RotateEffect == AnimationEffect_Shake) Tweens::shakeRotation(o, a.set("amount", e.Rotate.Rotate));
    else Tweens::punchRotation(o, a.set("amount", e.Rotate.Rotate));
  }
  if (e.Move.enabled) {
    TweenArgs a = args();
    if (rect_) {
      // Takes z from the target so that z stays constant during the tween; the writer uses x and y
      // only.
      const Vec3 current{rect_->anchoredPosition.x, rect_->anchoredPosition.y, e.Move.Move.z};
      if (e.Move.Method != AnimationMethod_To) {
        // A From move jumps to the given position now, even if a start delay follows, and then
        // returns. At x 0 with Move.x 300, the element is put at 300 and tweened from 300 to 0.
        // The current position must therefore be read before this line.
        AnchoredPositionUpdate(e.Move.Move);
        value(std::move(a), e.Move.Move, current, *rect_, writeAnchoredPosition);
      } else {
        value(std::move(a), current, e.Move.Move, *rect_, writeAnchoredPosition);
      }
    } else {
      toOrFrom(e.Move.Method, a.set("position", e.Move.Move), &Tweens::moveTo, &Tweens::moveFrom);
    }
  }
  if (e.Fade.enabled) {
    TweenArgs a = args();
    // Guarantees that a graphic exists whenever there is no group, which the dereference below
    // relies on.
    if (hasColouredPart()) {
      // FadeUpdate's order: the panel group, else the graphic.
      const Component& part = group_ ? static_cast<const Component&>(*group_) : *graphic_;
      const TweenArgs::StepFn update = group_ ? writeGroupAlpha : writeAlpha;
      // Read before FadeUpdate() changes it, because a From fade ends at this value.
      const float current = GetUIComponentAlpha();
      if (e.Fade.Method != AnimationMethod_To) {
        FadeUpdate(e.Fade.Alpha);
        value(std::move(a), e.Fade.Alpha, current, part, update);
      } else {
        value(std::move(a), current, e.Fade.Alpha, part, update);
      }
    } else {
      toOrFrom(e.Fade.Method, a.set("alpha", e.Fade.Alpha), &Tweens::fadeTo, &Tweens::fadeFrom);
    }
  }
  if (e.ColorAnim.enabled) {
    TweenArgs a = args();
    if (hasColouredPart()) {
      // ColorUpdate colours the graphic and never a panel group.
      const Component& part = graphic_ ? static_cast<const Component&>(*graphic_) : *this;
      // With only a panel group there is no colour to write, but the tween still runs, tied to
      // this component, so that callbacks it may carry are kept.
      const TweenArgs::StepFn update = graphic_ ? writeColor : writeNothing;
      const Color current = GetUIComponentColor();
      if (e.ColorAnim.Method != AnimationMethod_To) {
        ColorUpdate(e.ColorAnim.Color);
        value(std::move(a), e.ColorAnim.Color, current, part, update);
      } else {
        value(std::move(a), current, e.ColorAnim.Color, part, update);
      }
    } else {
      toOrFrom(e.ColorAnim.Method, a.set("color", e.ColorAnim.Color), &Tweens::colorTo, &Tweens::colorFrom);
    }
  }
  // The rectangle is tested before args() is called, so a skipped size section does not use up the
  // callbacks.
  if (e.sizeDelta.enabled && rect_) {
    TweenArgs a = args();
    const Vec3 current = flat(rect_->sizeDelta);
    const Vec3 target = flat(e.sizeDelta.Size);
    if (e.sizeDelta.Method != AnimationMethod_To) {
      DeltaSizeUpdate(target);
      value(std::move(a), target, current, *rect_, writeSizeDelta);
    } else {
      value(std::move(a), current, target, *rect_, writeSizeDelta);
    }
  }
}

}  // namespace zelk
