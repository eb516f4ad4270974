#pragma once
// The start-up dialogs of the main menu (privacy notice, information, update). The advertising
// start-up decides once per run which are to open and sets a request; a watcher in the menu scene
// turns each request into one copy of its dialog template, and the dialog's own component fills
// in the texts and handles its buttons. Closing a dialog restores the game time scale to 1.
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

// Watches one static request flag every frame; on a request, clears it and opens one dialog,
// named after its template with "Instance" appended so that a path reaches the open copy rather
// than the inactive template. While `WaitWhileShown` is open (a first start's profile editor)
// the request waits.
class StartUpDialogueWatcher : public Component {
 public:
  ObjectRef WaitWhileShown;
  void update() override;

 protected:
  virtual bool& request() = 0;
  virtual ObjectRef& dialogTemplate() = 0;
  virtual ObjectRef& dialogInstance() = 0;
};

class PrivacyPolicyCheck : public StartUpDialogueWatcher {
  ZELK_COMPONENT(PrivacyPolicyCheck)
 public:
  ObjectRef PrivacyDialogue, PrivacyDialogueInstance;
  static void bind(TypeBuilder<PrivacyPolicyCheck>& b);

 protected:
  bool& request() override;
  ObjectRef& dialogTemplate() override { return PrivacyDialogue; }
  ObjectRef& dialogInstance() override { return PrivacyDialogueInstance; }
};

class InformationDialogueCheck : public StartUpDialogueWatcher {
  ZELK_COMPONENT(InformationDialogueCheck)
 public:
  ObjectRef InformationDialogue, InformationDialogueInstance;
  static void bind(TypeBuilder<InformationDialogueCheck>& b);

 protected:
  bool& request() override;
  ObjectRef& dialogTemplate() override { return InformationDialogue; }
  ObjectRef& dialogInstance() override { return InformationDialogueInstance; }
};

class UpdateDialogueShowTest : public StartUpDialogueWatcher {
  ZELK_COMPONENT(UpdateDialogueShowTest)
 public:
  ObjectRef UpdateDialogue, UpdateDialogueInstance;
  static void bind(TypeBuilder<UpdateDialogueShowTest>& b);

 protected:
  bool& request() override;
  ObjectRef& dialogTemplate() override { return UpdateDialogue; }
  ObjectRef& dialogInstance() override { return UpdateDialogueInstance; }
};

class PrivacyPolicyHandler : public Component {
  ZELK_COMPONENT(PrivacyPolicyHandler)
 public:
  Ref<zelk::Text> Text;
  void start() override;
  void Done();
  void PrivacyButtonPress();
  static void bind(TypeBuilder<PrivacyPolicyHandler>& b);
};

class InformationDialogueHandler : public Component {
  ZELK_COMPONENT(InformationDialogueHandler)
 public:
  Ref<zelk::Text> Text, Heading;
  void start() override;
  void DoneInformation();
  static void bind(TypeBuilder<InformationDialogueHandler>& b);
};

class UpdateDialogueHandler : public Component {
  ZELK_COMPONENT(UpdateDialogueHandler)
 public:
  Ref<zelk::Text> UpdateText;
  void start() override;
  void Done();
  void NotNowButtonPressed() { Done(); }
  void UpdateButtonPress();
  static void bind(TypeBuilder<UpdateDialogueHandler>& b);
};

}  // namespace zelk
