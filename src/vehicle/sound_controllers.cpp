/*
 * Builds audio sources in code at start and plays them later, through a delayed call for the
 * background and on request for the click. Both classes turn playOnCreate off before assigning the
 * clip, so sound comes only from an explicit Play.
 */
#include "vehicle/sound_controllers.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void BusSoundController::bind(TypeBuilder<BusSoundController>& b) {
  b.field("BgSource", &BusSoundController::BgSource)
      .field("BgSourceClip", &BusSoundController::BgSourceClip)
      .method("PlayBgSounds", &BusSoundController::PlayBgSounds);
}

void BusSoundController::start() {
  auto* source = object().addComponent<AudioSource>();
  source->playOnCreate = false;
  BgSource = Ref<AudioSource>(source);
  // Without a clip the source still exists and BgSource refers to it, but no playback is
  // scheduled.
  if (!BgSourceClip) return;
  source->setClip(BgSourceClip.asset);
  source->loop = true;
  // The call is made by name, so the string must match the one registered in bind.
  invoke("PlayBgSounds", 0.1f);
}

void BusSoundController::PlayBgSounds() {
  if (AudioSource* s = BgSource.get()) s->Play();
}

void SoundController::bind(TypeBuilder<SoundController>& b) {
  b.field("ButtonAudioSource", &SoundController::ButtonAudioSource)
      .field("ButtonAudioClip", &SoundController::ButtonAudioClip)
      .method("ButtonClick", &SoundController::ButtonClick);
}

void SoundController::start() {
  // Returning here leaves ButtonAudioSource unassigned, which ButtonClick handles with its
  // warning.
  if (!ButtonAudioClip) return;
  auto* source = object().addComponent<AudioSource>();
  source->playOnCreate = false;
  source->setClip(ButtonAudioClip.asset);
  source->loop = false;
  source->rolloffMode = AudioRolloffMode::Linear;
  source->Stop();
  ButtonAudioSource = Ref<AudioSource>(source);
}

void SoundController::ButtonClick() {
  if (AudioSource* s = ButtonAudioSource.get()) {
    s->Play();
    return;
  }
  // Logged on the first silent click only; warned_ mutes the rest.
  if (!warned_) logWarning("SoundController on \"", object().name(), "\": no click clip set, the click is silent");
  warned_ = true;
}

}  // namespace zelk
