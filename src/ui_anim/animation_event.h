#pragma once
// Animation events of UI elements: up to seven simple animations (colour, fade, look, move,
// rotate, scale, size) with their common timing, and the two hooks fired when a run starts and
// when it completes. Plain records owned by the components that hold them (ui_view_animation_
// events.h); the runner (ui_animation_events_base.h) turns them into tweens.
#include "platform/audio/audio_source.h"
#include "platform/core/event_list.h"
#include "platform/core/handle.h"
#include "ui_style/style_effects.h"

namespace zelk {

// Stored integers.
enum AnimationType : int { AnimationType_Color, AnimationType_Fade, AnimationType_Look, AnimationType_Move,
                           AnimationType_Rotate, AnimationType_Scale, AnimationType_Size };
enum AnimationMethod : int { AnimationMethod_To, AnimationMethod_From };
enum AnimationEffect : int { AnimationEffect_None, AnimationEffect_Punch, AnimationEffect_Shake };
enum TimeBase : int { TimeBase_speed, TimeBase_time };

struct Animation {
  bool enabled = false;
  bool foldout = false;
  int Type = 0;    // AnimationType
  int Method = 0;  // AnimationMethod

  template <class R>
  static void bindAnimation(RecordBuilder<R>& b, int type) {
    b.field("enabled", inherited<R>(&Animation::enabled), false)
        .field("foldout", inherited<R>(&Animation::foldout), false)
        .field("Type", inherited<R>(&Animation::Type), type)
        .field("Method", inherited<R>(&Animation::Method), int(AnimationMethod_To));
  }
};

struct AnimationColor : Animation {
  AnimationColor() { Type = AnimationType_Color; }
  zelk::Color Color = zelk::Color::white();
  static void bind(RecordBuilder<AnimationColor>& b);
};
struct AnimationFade : Animation {
  AnimationFade() { Type = AnimationType_Fade; }
  float Alpha = 0;  // target opacity 0..1
  static void bind(RecordBuilder<AnimationFade>& b);
};
struct AnimationLook : Animation {
  AnimationLook() { Type = AnimationType_Look; }
  Vec3 Look;  // world point to face
  static void bind(RecordBuilder<AnimationLook>& b);
};
struct AnimationMove : Animation {
  AnimationMove() { Type = AnimationType_Move; }
  Vec3 Move;  // anchored position with a layout rectangle, else position
  static void bind(RecordBuilder<AnimationMove>& b);
};
struct AnimationRotate : Animation {
  AnimationRotate() { Type = AnimationType_Rotate; }
  Vec3 Rotate;  // Euler degrees, or the punch / shake amount
  int RotateEffect = AnimationEffect_None;
  static void bind(RecordBuilder<AnimationRotate>& b);
};
struct AnimationScale : Animation {
  AnimationScale() { Type = AnimationType_Scale; }
  Vec3 Scale;
  int ScaleEffect = AnimationEffect_None;
  static void bind(RecordBuilder<AnimationScale>& b);
};
struct AnimationSize : Animation {
  AnimationSize() { Type = AnimationType_Size; }
  Vec2 Size;  // size delta of the layout rectangle
  static void bind(RecordBuilder<AnimationSize>& b);
};

// Fired at the start or the completion of an animation event.
struct UIEvent {
  bool enabled = false;
  bool foldOut = false;
  ZELKUISoundEffectSource SoundEffect = ZELKUISoundEffectSource::nested();  // its `enabled`: play Source
  Ref<AudioSource> Source;
  EventList Event;

  // Plays Source (with its own settings) when the sound switch is on, then invokes Event.
  void fire() const;
  static void bind(RecordBuilder<UIEvent>& b);
};

struct UIAnimationEvent {
  bool enabled = true;
  bool foldout = false;
  float Time = 1;   // seconds, with timeBase time
  float Speed = 1;  // with timeBase speed
  int timeBase = TimeBase_time;
  float StartDelay = 0;  // seconds
  bool LoopEndDelay = false;
  bool isLocal = true;
  float LoopDelay = 0;  // seconds
  bool IgnoreTimeScale = false;
  int easeType = 16;  // exponential ease-out (curve numbers of platform/tween/ease.h)
  bool isLoopEditable = true;
  int loopType = 0;  // 0 none, 1 loop, 2 ping-pong
  AnimationScale Scale;
  AnimationLook Look;
  AnimationMove Move;
  AnimationSize sizeDelta;
  AnimationRotate Rotate;
  AnimationFade Fade;
  AnimationColor ColorAnim;
  UIEvent OnCompleteEvent;
  UIEvent OnStartEvent;

  void SetLoopEditable(bool isEditable) { isLoopEditable = isEditable; }
  bool isAnyAnimationEnabled() const {
    return Scale.enabled || Look.enabled || Move.enabled || sizeDelta.enabled || Rotate.enabled || Fade.enabled ||
           ColorAnim.enabled;
  }
  void OnAnimationStarted() const { OnStartEvent.fire(); }
  void OnAnimationCompleted() const { OnCompleteEvent.fire(); }
  static void bind(RecordBuilder<UIAnimationEvent>& b);
};

}  // namespace zelk
