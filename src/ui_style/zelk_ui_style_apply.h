#pragma once
// Ties one UI element to one style record of the current theme: `Type` names the element's kind
// and `selectedStyleIndex` the record's position in that kind's list.
//
// Authoring (the scene is edited, the game is not running) is the `game style apply` command:
// it runs the pass of style_authoring.h over the scene files and saves the result, so a theme
// reaches the game through the saved scenes. While the game runs the component never changes the
// element's look; on its first frame it binds the element's main event to play the sound source
// the authoring pass prepared (`Source1`, and for input fields `Source2`).
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "ui_style/style_records.h"

namespace zelk {

class ZELKUIStyleApply : public Component {
  ZELK_COMPONENT(ZELKUIStyleApply)
 public:
  int selectedStyleIndex = 0;
  int Type = UIComponentType_Placement;
  std::vector<std::string> selectedStyleNames;  // names of the records of the list applied last
  Ref<AudioSource> Source1;                     // the main event's sound
  Ref<AudioSource> Source2;                     // the input field's end-of-edit sound

  void start() override { AddComponentsSouds(); }

  // Authoring happens outside the running game: nothing to do here.
  void ApplyUIStyle() {}
  void AddComponentsSouds();
  void PlayAudio(AudioSource* source);

  static void bind(TypeBuilder<ZELKUIStyleApply>& b) {
    b.field("selectedStyleIndex", &ZELKUIStyleApply::selectedStyleIndex, 0)
        .field("Type", &ZELKUIStyleApply::Type, int(UIComponentType_Placement))
        .field("selectedStyleNames", &ZELKUIStyleApply::selectedStyleNames)
        .field("Source1", &ZELKUIStyleApply::Source1)
        .field("Source2", &ZELKUIStyleApply::Source2)
        .method("ApplyUIStyle", &ZELKUIStyleApply::ApplyUIStyle)
        .method("AddComponentsSouds", &ZELKUIStyleApply::AddComponentsSouds);
  }

 private:
  void playOn(EventList& event, AudioSource* source);
};

}  // namespace zelk
