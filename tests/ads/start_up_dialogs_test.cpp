// The start-up dialogs: a request opens exactly one dialog showing the settings' texts; its
// buttons close it, restore the time scale and open the right page.
#include <gtest/gtest.h>

#include "ads/ad_initializer.h"
#include "platform/app/services_double.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Drives the three start-up dialogs in a running scene: the menu text puts one checking component
// per dialog on the canvas and the dialog templates, inactive, beneath it. The test sets static
// texts and request flags on AdInitializer, steps some frames so the checkers react, then counts
// the open copies, reads their labels and fires their buttons. A recording service put into the
// engine before the load collects the addresses those buttons open.
const char* kMenu = R"({ "format": 1, "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" },
      { "type": "PrivacyPolicyCheck", "PrivacyDialogue": "Canvas/PrivacyDialogue" },
      { "type": "InformationDialogueCheck", "InformationDialogue": "Canvas/InformationDialogue" },
      { "type": "UpdateDialogueShowTest", "UpdateDialogue": "Canvas/UpdateDialogue" } ],
    "children": [
      { "template": "templates/ads/privacy_dialogue.json", "name": "PrivacyDialogue", "active": false },
      { "template": "templates/ads/information_dialogue.json", "name": "InformationDialogue", "active": false },
      { "template": "templates/ads/update_dialogue.json", "name": "UpdateDialogue", "active": false } ] } ] })";

// The open copy of a dialog, named "<template>Instance" (its template stays inactive beside it).
SceneObject* openCopy(TestGame& game, const std::string& name) {
  // The visitor returns true to keep going, so the last match wins. An object waiting to be
  // destroyed is passed over, which makes a dialog count as gone as soon as it is closed.
  SceneObject* found = nullptr;
  game.engine().visitObjects(false, [&](SceneObject& o) {
    if (o.name() == name + "Instance" && !o.isPendingDestroy()) found = &o;
    return true;
  });
  return found;
}

int openCopies(TestGame& game, const std::string& name) {
  int n = 0;
  game.engine().visitObjects(false, [&](SceneObject& o) {
    // A match at position 0 makes this a prefix test, so "PrivacyDialogueInstance" counts for
    // "PrivacyDialogue". The inactive template shares the prefix and is kept out by the false
    // passed to visitObjects.
    n += o.name().rfind(name, 0) == 0 && !o.isPendingDestroy();
    return true;
  });
  return n;
}
}  // namespace

TEST(StartUpDialogs, EachRequestOpensOneDialogWithItsTextsAndItsButtonsCloseIt) {
  TestGame game;
  auto services = std::make_shared<RecordingPlatformServices>(game.engine());
  game.engine().setService<PlatformServices>(services);
  std::string errors;
  ASSERT_TRUE(game.loadText(kMenu, &errors)) << errors;
  game.step(3);
  EXPECT_EQ(openCopies(game, "PrivacyDialogue"), 0);

  AdInitializer::PrivacyDialogueText = "We care";
  AdInitializer::PrivacyDialogueURL = "https://example.com/privacy";
  AdInitializer::InformationDialogueHeading = "News";
  AdInitializer::InformationDialogueText = "Double coins";
  AdInitializer::UpdateDialogueText = "New version out";
  // The flags go up after the texts, so a checker that sees its request in the next frame finds
  // the texts in place.
  AdInitializer::WillShowPrivacyDialogue = AdInitializer::WillShowInformationDialogue = AdInitializer::WillShowUpdateDialogueOnMainMenu = true;
  game.step(3);
  EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue) << "consumed";
  EXPECT_EQ(openCopies(game, "PrivacyDialogue"), 1);
  EXPECT_EQ(openCopies(game, "InformationDialogue"), 1);
  EXPECT_EQ(openCopies(game, "UpdateDialogue"), 1);
  auto part = [&](const char* dialog, const char* path) {
    SceneObject* d = openCopy(game, dialog);
    return d ? d->find(path) : nullptr;
  };
  auto label = [&](const char* dialog, const char* path) {
    SceneObject* o = part(dialog, path);
    return o ? o->getComponent<Text>()->text : std::string("(missing)");
  };
  EXPECT_EQ(label("PrivacyDialogue", "Panel/Text"), "We care");
  EXPECT_EQ(label("InformationDialogue", "Panel/Title"), "News");
  EXPECT_EQ(label("InformationDialogue", "Panel/Text"), "Double coins");
  EXPECT_EQ(label("UpdateDialogue", "Panel/Text"), "New version out");

  // What each button's click event does: the handler's operation by name.
  auto press = [&](const char* dialog, const char* button) {
    // ASSERT_NE returns from the lambda only; the test body carries on with the next press.
    SceneObject* b = part(dialog, button);
    ASSERT_NE(b, nullptr) << button;
    b->getComponent<Button>()->onClick.invoke();
    game.step();
  };
  // The slow scale is set by hand, so the 1.0 expected below can only come from closing the
  // dialog.
  game.engine().time().setTimeScale(0.01f);
  press("UpdateDialogue", "Panel/UpdateButton");
  EXPECT_EQ(openCopies(game, "UpdateDialogue"), 0);
  EXPECT_EQ(game.engine().time().timeScale(), 1.0f);
  press("InformationDialogue", "Panel/OkButton");
  press("PrivacyDialogue", "Panel/PrivacyButton");
  EXPECT_EQ(openCopies(game, "InformationDialogue"), 0);
  EXPECT_EQ(openCopies(game, "PrivacyDialogue"), 0);
  // The addresses come in the order of the presses, update before privacy; the information
  // dialog's button adds none.
  EXPECT_EQ(services->opened, (std::vector<std::string>{"market://details?id=com.zelk.drive", "https://example.com/privacy"}));
}
