#pragma once
// Trigger volumes that inform the player or switch the scene around them:
//   Warning:       shows `WarningText` while a "Player" body is inside.
//   UnderwaterCol: shows `UnderWaterImage` every physics step a "Player" body is inside, hides it
//                  when it leaves (water only shows the overlay; it never fails a level).
//   Barrier:       runs the animator of `Barriers` only while a "Player" body is inside.
//   ActiveTrigger: a player body entering sets `Object` active or inactive (`state`).
//   SetFarTrigger: a player body entering sets the far view distance of `AllCameras` to `far`.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/camera.h"

namespace zelk {

class Warning : public Component {
  ZELK_COMPONENT(Warning)
 public:
  ObjectRef WarningText;
  void awake() override;
  void start() override;
  void onTriggerEnter(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;
  static void bind(TypeBuilder<Warning>& b) { b.field("WarningText", &Warning::WarningText).required(); }
};

class UnderwaterCol : public Component {
  ZELK_COMPONENT(UnderwaterCol)
 public:
  ObjectRef UnderWaterImage;
  void awake() override;
  void onTriggerStay(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;
  static void bind(TypeBuilder<UnderwaterCol>& b) { b.field("UnderWaterImage", &UnderwaterCol::UnderWaterImage).required(); }
};

class Barrier : public Component {
  ZELK_COMPONENT(Barrier)
 public:
  ObjectRef Barriers;  // holds the Animator that is switched
  void awake() override;
  void start() override;
  void onTriggerEnter(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;
  static void bind(TypeBuilder<Barrier>& b) { b.field("Barriers", &Barrier::Barriers).required(); }

 private:
  void setAnimating(bool on);
};

class ActiveTrigger : public Component {
  ZELK_COMPONENT(ActiveTrigger)
 public:
  ObjectRef Object;
  bool state = false;  // the activity `Object` gets
  void awake() override;
  void onTriggerEnter(const Contact& c) override;
  static void bind(TypeBuilder<ActiveTrigger>& b) {
    b.field("Object", &ActiveTrigger::Object).required().field("state", &ActiveTrigger::state, false);
  }
};

class SetFarTrigger : public Component {
  ZELK_COMPONENT(SetFarTrigger)
 public:
  std::vector<Ref<Camera>> AllCameras;  // absent entries are skipped
  float far = 1000;                     // metres
  void onTriggerEnter(const Contact& c) override;
  static void bind(TypeBuilder<SetFarTrigger>& b) {
    b.field("AllCameras", &SetFarTrigger::AllCameras).required().field("far", &SetFarTrigger::far, 1000.0f);
  }
};

// True for the three tags a player-carried body can have ("PlayerCar", "Player", "PlayerBody").
bool isAnyPlayerTag(const Contact& c);

}  // namespace zelk
