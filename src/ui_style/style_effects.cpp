/*
 * Declares, for each optional effect record and for the sound records, the field names, members
 * and default values that a RecordBuilder works with, and fills in the stock click sound. Each
 * effect's bind first runs the shared bindEffect, which adds `enabled` and `foldOut`, and then
 * adds its own fields. The defaults given here repeat the member initialisers of the structs, so a
 * changed default has to be changed in both places. PlayOnCreate is the exception, because a
 * free-standing sound source starts with true.
 */
#include "ui_style/style_effects.h"

#include "platform/core/log.h"

namespace zelk {

namespace {
// The framework's default click sound and the effects group of the game's mixer.
constexpr const char* kDefaultClickClip = "Sounds/Effects/Clicks/ClickSound";
// The whole string, colon included, goes to Assets::load as one path and is also kept in the
// reference.
constexpr const char* kEffectsMixerGroup = "Sounds/AudioMixer/Music:Effects";
}  // namespace

// Same names and defaults as the shadow record, but a separate type, so a field added to one does
// not appear in the other.
void ZELKUIStyleEffectOutline::bind(RecordBuilder<ZELKUIStyleEffectOutline>& b) {
  bindEffect(b);
  b.field("EffectColor", &ZELKUIStyleEffectOutline::EffectColor, Color{0, 0, 0, 0.5f})
      .field("EffectDistance", &ZELKUIStyleEffectOutline::EffectDistance, Vec2{1, -1})
      .field("UseGraphicAlpha", &ZELKUIStyleEffectOutline::UseGraphicAlpha, true);
}

void ZELKUIStyleEffectShadow::bind(RecordBuilder<ZELKUIStyleEffectShadow>& b) {
  bindEffect(b);
  b.field("EffectColor", &ZELKUIStyleEffectShadow::EffectColor, Color{0, 0, 0, 0.5f})
      .field("EffectDistance", &ZELKUIStyleEffectShadow::EffectDistance, Vec2{1, -1})
      .field("UseGraphicAlpha", &ZELKUIStyleEffectShadow::UseGraphicAlpha, true);
}

void ZELKUIStyleEffectGradient::bind(RecordBuilder<ZELKUIStyleEffectGradient>& b) {
  using G = ZELKUIStyleEffectGradient;
  // bindEffect is a template on the record type: it converts the base members to members of this
  // record, so one definition serves every effect.
  bindEffect(b);
  b.field("m_Direction", &G::m_Direction, 0)
      .field("m_Color1", &G::m_Color1, Color::white())
      .field("m_Color2", &G::m_Color2, Color::white())
      .field("m_Color3", &G::m_Color3, Color::white())
      .field("m_Color4", &G::m_Color4, Color::white())
      .field("m_Rotation", &G::m_Rotation, 0.0f)
      .field("m_Offset", &G::m_Offset, 0.0f)
      .field("m_Offset2", &G::m_Offset2, Vec2{0, 0})
      .field("m_GradientStyle", &G::m_GradientStyle, 0)
      .field("m_ColorSpace", &G::m_ColorSpace, -1)
      .field("m_IgnoreAspectRatio", &G::m_IgnoreAspectRatio, true);
}

void ZELKUIStyleEffectShiny::bind(RecordBuilder<ZELKUIStyleEffectShiny>& b) {
  using S = ZELKUIStyleEffectShiny;
  bindEffect(b);
  b.field("m_EffectFactor", &S::m_EffectFactor, 0.5f)
      .field("m_Width", &S::m_Width, 0.192f)
      .field("m_Rotation", &S::m_Rotation, 135.0f)
      .field("m_Softness", &S::m_Softness, 1.0f)
      .field("m_Brightness", &S::m_Brightness, 0.85f)
      .field("m_Gloss", &S::m_Gloss, 0.25f)
      .field("m_EffectArea", &S::m_EffectArea, 0)
      .field("m_Play", &S::m_Play, true)
      .field("m_Loop", &S::m_Loop, true)
      .field("m_Duration", &S::m_Duration, 2.0f)
      .field("m_LoopDelay", &S::m_LoopDelay, 1.0f)
      .field("m_UpdateMode", &S::m_UpdateMode, 0);
}

// The quoted names follow the members exactly, including the mix of capitalised and lower-case
// ones. AdvancedFoldOut is a second flag beside the `foldOut` that bindEffect adds.
void ZELKUIStyleEffectSoftShadow::bind(RecordBuilder<ZELKUIStyleEffectSoftShadow>& b) {
  using S = ZELKUIStyleEffectSoftShadow;
  bindEffect(b);
  b.field("ShadowType", &S::ShadowType, 0)
      .field("Size", &S::Size, 32.0f)
      .field("spread", &S::spread, 0.0f)
      .field("offsetAngle", &S::offsetAngle, 90.0f)
      .field("offsetDistance", &S::offsetDistance, 8.0f)
      .field("color", &S::color, Color{0, 0, 0, 0.3f})
      .field("blendMode", &S::blendMode, 0)
      .field("AdvancedFoldOut", &S::AdvancedFoldOut, false)
      .field("useCasterAlpha", &S::useCasterAlpha, true)
      .field("ignoreCasterColor", &S::ignoreCasterColor, false)
      .field("bleedMode", &S::bleedMode, 2);
}

void ZELKUIStyleEffectAnimator::bind(RecordBuilder<ZELKUIStyleEffectAnimator>& b) {
  using A = ZELKUIStyleEffectAnimator;
  // The one effect bound with `enabled` defaulting to true; this matches the constructor, which
  // also switches it on.
  bindEffect(b, true);
  b.field("controller", &A::controller, std::string())
      .field("avatar", &A::avatar, std::string())
      .field("ApplyRootMotion", &A::ApplyRootMotion, false)
      .field("UpdateMode", &A::UpdateMode, 0)
      .field("CullingMode", &A::CullingMode, 0);
}

void ZELKUISoundEffectSource::bind(RecordBuilder<ZELKUISoundEffectSource>& b) {
  using S = ZELKUISoundEffectSource;
  bindEffect(b);
  // Clip and Mixer are bound without a default, unlike the plain settings after them.
  b.field("Clip", &S::Clip)
      .field("Mixer", &S::Mixer)
      .field("Mute", &S::Mute, false)
      .field("BypassEffects", &S::BypassEffects, false)
      .field("BypassLinstenerEffects", &S::BypassLinstenerEffects, false)
      .field("BypassReverbZones", &S::BypassReverbZones, false)
      // Every stored sound record sits inside another record, where it starts with false.
      .field("PlayOnCreate", &S::PlayOnCreate, false)
      .field("Loop", &S::Loop, false)
      .field("Priority", &S::Priority, 128)
      .field("Volume", &S::Volume, 1.0f)
      .field("Pitch", &S::Pitch, 1.0f)
      .field("StereoPan", &S::StereoPan, 0.0f)
      .field("SpatialBlend", &S::SpatialBlend, 0.0f)
      .field("ReverbZoneMix", &S::ReverbZoneMix, 1.0f);
}

void ZELKUISoundEffectSelectable::bind(RecordBuilder<ZELKUISoundEffectSelectable>& b) {
  // The default has to be nested() and not a plain ZELKUISoundEffectSource, whose PlayOnCreate is
  // true.
  b.field("eventSoundSource", &ZELKUISoundEffectSelectable::eventSoundSource, ZELKUISoundEffectSource::nested());
}

// Replaces only the clip and the mixer. `enabled`, volume and the other settings stay as they
// were, so a new record still has `enabled` false afterwards.
void ZELKUISoundEffectSelectable::LoadFiles() {
  eventSoundSource.Clip = {kDefaultClickClip, Assets::load<AudioClip>(kDefaultClickClip)};
  eventSoundSource.Mixer = {kEffectsMixerGroup, Assets::load<AudioMixerGroup>(kEffectsMixerGroup)};
  // Logs the path that was asked for; the result of the load is not examined here.
  logInfo("Clip ", kDefaultClickClip);
}

}  // namespace zelk
