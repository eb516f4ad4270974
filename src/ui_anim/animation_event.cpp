/*
 * Binds the animation records' stored fields to names and defaults, and fires the hooks for a
 * run's start and completion. Each simple animation binds the shared base fields through
 * bindAnimation with its own type number, then adds its target value. UIAnimationEvent nests all
 * seven of them together with two UIEvent hooks.
 */
#include "ui_anim/animation_event.h"

namespace zelk {

void AnimationColor::bind(RecordBuilder<AnimationColor>& b) {
  bindAnimation(b, AnimationType_Color);
  // The type needs its namespace here, because the member `Color` hides it inside this class.
  b.field("Color", &AnimationColor::Color, zelk::Color::white());
}
void AnimationFade::bind(RecordBuilder<AnimationFade>& b) {
  // Repeats the type set by the constructor. The base initialiser alone leaves 0, which is the
  // number of AnimationType_Color.
  bindAnimation(b, AnimationType_Fade);
  b.field("Alpha", &AnimationFade::Alpha, 0.0f);
}
void AnimationLook::bind(RecordBuilder<AnimationLook>& b) {
  bindAnimation(b, AnimationType_Look);
  b.field("Look", &AnimationLook::Look, Vec3{});
}
void AnimationMove::bind(RecordBuilder<AnimationMove>& b) {
  bindAnimation(b, AnimationType_Move);
  b.field("Move", &AnimationMove::Move, Vec3{});
}
void AnimationRotate::bind(RecordBuilder<AnimationRotate>& b) {
  bindAnimation(b, AnimationType_Rotate);
  b.field("Rotate", &AnimationRotate::Rotate, Vec3{}).field("RotateEffect", &AnimationRotate::RotateEffect, 0);
}
void AnimationScale::bind(RecordBuilder<AnimationScale>& b) {
  bindAnimation(b, AnimationType_Scale);
  b.field("Scale", &AnimationScale::Scale, Vec3{}).field("ScaleEffect", &AnimationScale::ScaleEffect, 0);
}
void AnimationSize::bind(RecordBuilder<AnimationSize>& b) {
  bindAnimation(b, AnimationType_Size);
  b.field("Size", &AnimationSize::Size, Vec2{});
}

void UIEvent::fire() const {
  if (!enabled) return;
  // A switched-off sound or an empty Source skips only the sound; Event is still invoked.
  if (SoundEffect.enabled)
    if (AudioSource* s = Source.get()) s->Play();
  Event.invoke();
}

void UIEvent::bind(RecordBuilder<UIEvent>& b) {
  b.field("enabled", &UIEvent::enabled, false)
      .field("foldOut", &UIEvent::foldOut, false)
      .field("SoundEffect", &UIEvent::SoundEffect, ZELKUISoundEffectSource::nested())
      .field("Source", &UIEvent::Source)
      .field("Event", &UIEvent::Event);
}

void UIAnimationEvent::bind(RecordBuilder<UIAnimationEvent>& b) {
  using E = UIAnimationEvent;
  // The event itself starts enabled but its seven animations start disabled, so a default record
  // reports false from isAnyAnimationEnabled(). Default-constructed animations are passed as
  // defaults so that each carries its own `Type`. Keep the values here in step with the member
  // initialisers in the header.
  b.field("enabled", &E::enabled, true)
      .field("foldout", &E::foldout, false)
      .field("Time", &E::Time, 1.0f)
      .field("Speed", &E::Speed, 1.0f)
      .field("timeBase", &E::timeBase, int(TimeBase_time))
      .field("StartDelay", &E::StartDelay, 0.0f)
      .field("LoopEndDelay", &E::LoopEndDelay, false)
      .field("isLocal", &E::isLocal, true)
      .field("LoopDelay", &E::LoopDelay, 0.0f)
      .field("IgnoreTimeScale", &E::IgnoreTimeScale, false)
      .field("easeType", &E::easeType, 16)
      .field("isLoopEditable", &E::isLoopEditable, true)
      .field("loopType", &E::loopType, 0)
      .field("Scale", &E::Scale, AnimationScale())
      .field("Look", &E::Look, AnimationLook())
      .field("Move", &E::Move, AnimationMove())
      .field("sizeDelta", &E::sizeDelta, AnimationSize())
      .field("Rotate", &E::Rotate, AnimationRotate())
      .field("Fade", &E::Fade, AnimationFade())
      .field("ColorAnim", &E::ColorAnim, AnimationColor())
      .field("OnCompleteEvent", &E::OnCompleteEvent)
      .field("OnStartEvent", &E::OnStartEvent);
}

}  // namespace zelk
