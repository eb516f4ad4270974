#pragma once
// Random cycles of loading screens: RandomHelp cycles a label through tips, RandomGameObjectEnabler
// shows one of a list of objects at a time. Each pass shows every entry once in random order, and
// no entry follows itself from one pass to the next. Between two entries the own PanelFade fades
// out, and after 1 s (tips) or 1.5 s (objects) fades in with the next entry.
//
// A list of one entry is shown and left as it is with DontAnimateIfSingleObject; without it the
// fades go on and the single entry stays (there is no other entry to change to). An empty list
// logs an error and does nothing.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/text.h"
#include "ui_anim/panel_fade.h"

namespace zelk {

class RandomHelp : public Component {
  ZELK_COMPONENT(RandomHelp)
 public:
  std::vector<std::string> texts;
  std::vector<bool> Checked;  // marks of the current pass, one per tip (run time only)
  bool FreeBit = false;       // the mark value meaning "not yet shown in this pass"
  float DelayPerText = 3.0f;  // seconds each tip stays
  Ref<Text> Display;          // taken from the own object on the first frame
  Ref<PanelFade> Fade;        // taken from the own object on the first frame
  int HelpIndex = -1;         // tip on display
  bool DontAnimateIfSingleObject = false;

  void start() override;
  void ChangeText();
  void FadeTextIn();

  static void bind(TypeBuilder<RandomHelp>& b);

 private:
  void showNext();
};

class RandomGameObjectEnabler : public Component {
  ZELK_COMPONENT(RandomGameObjectEnabler)
 public:
  std::vector<ObjectRef> Objects;
  float DelayPerGameObject = 3.0f;  // seconds each object stays
  Ref<PanelFade> Fade;              // taken from the own object on the first frame
  std::vector<bool> Checked;        // run time only
  bool FreeBit = false;
  int LastGameObjectIndex = -1;
  bool DontAnimateIfSingleObject = false;

  void start() override;
  void ChangeGameObject();
  void FadeGameObjectIn();

  static void bind(TypeBuilder<RandomGameObjectEnabler>& b);

 private:
  void showNext();
};

// The next entry of a pass: uniformly among those not shown in this pass (`checked[i] ==
// freeBit`), never `current`. When every entry has been shown, `freeBit` flips and a new pass
// begins. A single entry is always entry 0.
int pickForPass(std::vector<bool>& checked, bool& freeBit, int current);

}  // namespace zelk
