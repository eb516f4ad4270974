/*
 * Opens the main menu's start-up dialogs and handles their buttons. The shared update() does the
 * opening, while its subclasses only supply references to an AdInitializer flag and to their own
 * template and instance fields. The handler on the opened copy fills its labels from
 * AdInitializer's texts when it starts, so those texts have to be set by then. The button methods
 * all end in closeDialog().
 */
#include "ads/start_up_dialogs.h"

#include "ads/ad_initializer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
// Sets the scale to 1 whatever it was before the dialog opened, so a scale set elsewhere is not
// preserved.
void closeDialog(Component& c) {
  c.engine().time().setTimeScale(1);
  c.engine().destroy(&c.object());
}
// An unset label is skipped without a message. The helper stands outside the handler classes,
// where `Text` means the type; inside two of them a member of that name hides it.
void setText(Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}
}  // namespace

void StartUpDialogueWatcher::update() {
  // Held by reference, so that clearing it below changes AdInitializer's flag itself and not a
  // copy.
  bool& wanted = request();
  if (!wanted) return;
  // This test comes before the flag is cleared, so the request survives the wait. An unset
  // reference does not block, nor does an object hidden through an inactive parent.
  if (SceneObject* w = WaitWhileShown.get(); w && w->activeInHierarchy()) return;
  // Cleared before the template is checked, so a missing template logs one error per request
  // instead of one every frame.
  wanted = false;
  SceneObject* templ = dialogTemplate().get();
  if (!templ) {
    logError(object().name(), ": no dialog template set; the dialog is not shown");
    return;
  }
  // The copy goes beside the template (the same canvas) and shows.
  SceneObject* copy = engine().instantiate(*templ, templ->parent());
  copy->setName(templ->name() + "Instance");
  copy->setActive(true);
  dialogInstance() = copy;
}

bool& PrivacyPolicyCheck::request() { return AdInitializer::WillShowPrivacyDialogue; }
bool& InformationDialogueCheck::request() { return AdInitializer::WillShowInformationDialogue; }
bool& UpdateDialogueShowTest::request() { return AdInitializer::WillShowUpdateDialogueOnMainMenu; }

// WaitWhileShown belongs to the base class, so its member pointer has the base's type; the cast
// turns it into one of the class being bound. The other two watchers do the same.
void PrivacyPolicyCheck::bind(TypeBuilder<PrivacyPolicyCheck>& b) {
  b.field("PrivacyDialogue", &PrivacyPolicyCheck::PrivacyDialogue).required()
      .field("PrivacyDialogueInstance", &PrivacyPolicyCheck::PrivacyDialogueInstance)
      .field("WaitWhileShown", static_cast<ObjectRef PrivacyPolicyCheck::*>(&StartUpDialogueWatcher::WaitWhileShown));
}
void InformationDialogueCheck::bind(TypeBuilder<InformationDialogueCheck>& b) {
  b.field("InformationDialogue", &InformationDialogueCheck::InformationDialogue).required()
      .field("InformationDialogueInstance", &InformationDialogueCheck::InformationDialogueInstance)
      .field("WaitWhileShown", static_cast<ObjectRef InformationDialogueCheck::*>(&StartUpDialogueWatcher::WaitWhileShown));
}
void UpdateDialogueShowTest::bind(TypeBuilder<UpdateDialogueShowTest>& b) {
  b.field("UpdateDialogue", &UpdateDialogueShowTest::UpdateDialogue).required()
      .field("UpdateDialogueInstance", &UpdateDialogueShowTest::UpdateDialogueInstance)
      .field("WaitWhileShown", static_cast<ObjectRef UpdateDialogueShowTest::*>(&StartUpDialogueWatcher::WaitWhileShown));
}

void PrivacyPolicyHandler::start() { setText(Text, AdInitializer::PrivacyDialogueText); }
void PrivacyPolicyHandler::Done() { closeDialog(*this); }
void PrivacyPolicyHandler::PrivacyButtonPress() {
  AdInitializer::PrivacyPolicyButtonPress();
  Done();
}
void PrivacyPolicyHandler::bind(TypeBuilder<PrivacyPolicyHandler>& b) {
  b.field("Text", &PrivacyPolicyHandler::Text).required()
      .method("Done", &PrivacyPolicyHandler::Done)
      .method("PrivacyButtonPress", &PrivacyPolicyHandler::PrivacyButtonPress);
}

void InformationDialogueHandler::start() {
  setText(Text, AdInitializer::InformationDialogueText);
  setText(Heading, AdInitializer::InformationDialogueHeading);
}
void InformationDialogueHandler::DoneInformation() { closeDialog(*this); }
void InformationDialogueHandler::bind(TypeBuilder<InformationDialogueHandler>& b) {
  b.field("Text", &InformationDialogueHandler::Text).required()
      .field("Heading", &InformationDialogueHandler::Heading).required()
      .method("DoneInformation", &InformationDialogueHandler::DoneInformation);
}

void UpdateDialogueHandler::start() { setText(UpdateText, AdInitializer::UpdateDialogueText); }
void UpdateDialogueHandler::Done() { closeDialog(*this); }
void UpdateDialogueHandler::UpdateButtonPress() {
  // The update button shares its action with the rating dialog's rate button.
  AdInitializer::RateUsButtonPress();
  Done();
}
void UpdateDialogueHandler::bind(TypeBuilder<UpdateDialogueHandler>& b) {
  b.field("UpdateText", &UpdateDialogueHandler::UpdateText).required()
      .method("Done", &UpdateDialogueHandler::Done)
      .method("NotNowButtonPressed", &UpdateDialogueHandler::NotNowButtonPressed)
      .method("UpdateButtonPress", &UpdateDialogueHandler::UpdateButtonPress);
}

}  // namespace zelk
