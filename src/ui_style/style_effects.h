#pragma once
// The records nested in style records and in UI animation hooks: one per optional visual effect
// of an element and the sound source record. `enabled` says whether the effect or sound is
// wanted; the style application copies the other fields onto the element's effect or sound
// source. Enumerations are stored as plain integers (the values are listed beside each field).
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zelk {

// Field of a base record declared in a derived record's bind function.
template <class Derived, class Base, class M>
constexpr M Derived::*inherited(M Base::*member) {
  return static_cast<M Derived::*>(member);
}

struct ZELKUIStyleEffect {
  bool enabled = false;
  bool foldOut = false;
  template <class R>
  static void bindEffect(RecordBuilder<R>& b, bool enabledByDefault = false) {
    b.field("enabled", inherited<R>(&ZELKUIStyleEffect::enabled), enabledByDefault)
        .field("foldOut", inherited<R>(&ZELKUIStyleEffect::foldOut), false);
  }
};

// Outline and drop shadow share their fields.
struct ZELKUIStyleEffectOutline : ZELKUIStyleEffect {
  Color EffectColor{0, 0, 0, 0.5f};
  Vec2 EffectDistance{1, -1};  // pixels
  bool UseGraphicAlpha = true;
  static void bind(RecordBuilder<ZELKUIStyleEffectOutline>& b);
};
struct ZELKUIStyleEffectShadow : ZELKUIStyleEffect {
  Color EffectColor{0, 0, 0, 0.5f};
  Vec2 EffectDistance{1, -1};
  bool UseGraphicAlpha = true;
  static void bind(RecordBuilder<ZELKUIStyleEffectShadow>& b);
};

struct ZELKUIStyleEffectGradient : ZELKUIStyleEffect {
  int m_Direction = 0;  // 0 horizontal, 1 vertical, 2 angle, 3 diagonal
  Color m_Color1 = Color::white(), m_Color2 = Color::white(), m_Color3 = Color::white(), m_Color4 = Color::white();
  float m_Rotation = 0;  // degrees
  float m_Offset = 0;
  Vec2 m_Offset2{0, 0};
  int m_GradientStyle = 0;  // 0 rect, 1 fit, 2 split
  int m_ColorSpace = -1;    // -1 unset, 0 gamma, 1 linear
  bool m_IgnoreAspectRatio = true;
  static void bind(RecordBuilder<ZELKUIStyleEffectGradient>& b);
};

struct ZELKUIStyleEffectShiny : ZELKUIStyleEffect {
  float m_EffectFactor = 0.5f, m_Width = 0.192f, m_Rotation = 135, m_Softness = 1, m_Brightness = 0.85f,
        m_Gloss = 0.25f;
  int m_EffectArea = 0;  // 0 whole rectangle, 1 fit to the graphic, 2 per character
  bool m_Play = true, m_Loop = true;
  float m_Duration = 2, m_LoopDelay = 1;  // seconds
  int m_UpdateMode = 0;                   // 0 normal, 1 physics step, 2 unscaled time
  static void bind(RecordBuilder<ZELKUIStyleEffectShiny>& b);
};

struct ZELKUIStyleEffectSoftShadow : ZELKUIStyleEffect {
  int ShadowType = 0;  // 0 OuterShadow, 1 InnerShadow
  float Size = 32, spread = 0, offsetAngle = 90, offsetDistance = 8;
  Color color{0, 0, 0, 0.3f};
  int blendMode = 0;  // 0 normal, 1 additive, 2 multiply
  bool AdvancedFoldOut = false;
  bool useCasterAlpha = true;
  bool ignoreCasterColor = false;
  int bleedMode = 2;  // 0 image colour, 1 shadow colour, 2 black, 3 white, 4 extension
  static void bind(RecordBuilder<ZELKUIStyleEffectSoftShadow>& b);
};

struct ZELKUIStyleEffectAnimator : ZELKUIStyleEffect {
  ZELKUIStyleEffectAnimator() { enabled = true; }
  std::string controller;  // animator controller asset path
  std::string avatar;
  bool ApplyRootMotion = false;
  int UpdateMode = 0;   // 0 normal, 1 physics step, 2 unscaled time
  int CullingMode = 0;  // 0 always animate, 1 cull transform updates, 2 cull completely
  static void bind(RecordBuilder<ZELKUIStyleEffectAnimator>& b);
};

// The settings of one sound source. Records made inside another record start with
// `PlayOnCreate` false (see nested()).
struct ZELKUISoundEffectSource : ZELKUIStyleEffect {
  AssetRef<AudioClip> Clip;
  AssetRef<AudioMixerGroup> Mixer;
  bool Mute = false, BypassEffects = false, BypassLinstenerEffects = false, BypassReverbZones = false;
  bool PlayOnCreate = true;
  bool Loop = false;
  int Priority = 128;  // 0 highest .. 256 lowest
  float Volume = 1, Pitch = 1, StereoPan = 0, SpatialBlend = 0, ReverbZoneMix = 1;

  static ZELKUISoundEffectSource nested() {
    ZELKUISoundEffectSource s;
    s.PlayOnCreate = false;
    return s;
  }
  static void bind(RecordBuilder<ZELKUISoundEffectSource>& b);
};

struct ZELKUISoundEffectSelectable {
  ZELKUISoundEffectSource eventSoundSource = ZELKUISoundEffectSource::nested();
  // The framework's click sound through the effects mixer group (authoring default).
  void LoadFiles();
  static void bind(RecordBuilder<ZELKUISoundEffectSelectable>& b);
};

}  // namespace zelk
