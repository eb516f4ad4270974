/*
 * Gives a UI element its sound by subscribing one handler to whichever controls sit on the object,
 * then building the audio source that handler plays. The source is reached through a handle, so
 * event and playback meet in ProduceSound(). The toggle part polls its control instead of
 * listening to it.
 */
#include "ui_style/ui_sound_feedback.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"

namespace zelk {

namespace {
constexpr const char* kEffectsMixerGroup = "Sounds/AudioMixer/Music:Effects";
}  // namespace

void ClickSoundBase::start() {
  auto play = [this](const Variant&) { ProduceSound(); };
  if (auto* b = getComponent<Button>()) b->onClick.addListener(play);
  if (auto* d = getComponent<Dropdown>()) d->onValueChanged.addListener(play);
  if (auto* s = getComponent<Slider>()) s->onValueChanged.addListener(play);
  if (auto* t = getComponent<Toggle>()) t->onValueChanged.addListener(play);
  auto* source = object().addComponent<AudioSource>();
  source->playOnCreate = false;
  source->Stop();
  source->spatialBlend = 0;
  if (Clip) source->setClip(Clip.asset);
  AssetRef<AudioMixerGroup> group = Mixer;
  if (!group) group = {kEffectsMixerGroup, Assets::load<AudioMixerGroup>(kEffectsMixerGroup)};
  source->setOutputMixerGroup(group.get());
  source->outputMixerGroup = group;
  Audio = Ref<AudioSource>(source);
}

void ClickSoundBase::ProduceSound() {
  // Silent when the source is gone or holds no clip.
  if (AudioSource* a = Audio.get(); a && a->currentClip()) a->Play();
}

void TogleHandler::start() { Tog = Ref<Toggle>(getComponent<Toggle>()); }

// Reading the state each update also catches a change that raised no event.
void TogleHandler::update() {
  Toggle* t = Tog.get();
  if (!t) return;
  if (SceneObject* on = OnOn.get()) on->setActive(t->isOn);
  if (SceneObject* off = OnOff.get()) off->setActive(!t->isOn);
}

}  // namespace zelk
