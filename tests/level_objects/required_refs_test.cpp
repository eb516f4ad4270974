// References the level's triggers, hazards and machines cannot work without: a scene file that
// leaves one out, null, empty or pointing at nothing fails to load, naming file, object and
// Type.field; the references that may stay empty load and are skipped.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/core/scene_file.h"
#include "platform/core/scene_object.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Objects the components below may point at: a plain one, a label, a button, a camera.
std::string sceneWith(const std::string& component) {
  // `component` is pasted into the component list of "Thing", so it may hold several components
  // separated by commas. The objects above it are valid in themselves, which leaves Thing as the
  // only source of errors.
  return R"({ "format": 1, "objects": [
    { "name": "Plain" },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
      { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
      { "name": "Buy", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] } ] },
    { "name": "Cam", "components": [ { "type": "Camera" } ] },
    { "name": "Thing", "components": [ )" +
         component + R"( ] } ] })";
}

// A gate priced `price` with every panel reference set, minus `without`.
std::string gateWithout(const std::string& without, int price = 2000) {
  // The name is set here in every case, so leaving out one reference yields one error and not a
  // second about the name.
  std::string fields = R"("type": "TriggerLock", "Name": "RefGate", "price": )" + std::to_string(price);
  // Some fields share a target. That is enough here, because the load only asks that each path
  // leads to an object with the needed component.
  const std::pair<const char*, const char*> refs[] = {{"UIParent", "Canvas"},        {"LockedUI", "Canvas/Buy"},
                                                      {"NameDisplay", "Canvas/Label"}, {"PriceDisplay", "Canvas/Label"},
                                                      {"UnlockButton", "Canvas/Buy"}};
  // An empty `without` matches no field, so every reference is written and the gate is complete.
  for (auto& [field, path] : refs)
    if (without != field) fields += std::string(", \"") + field + "\": \"" + path + "\"";
  return "{ " + fields + " }";
}

}  // namespace

TEST(RequiredReferences, AMissingOneFailsTheLoadNamingObjectAndField) {
  // `error` is the part of the message that follows "refs.json: Thing: ".
  struct Case {
    std::string component, error;
  };
  // The cases cover each way a reference can fail: left out, null, a path to nothing, a target
  // lacking the needed component, and an empty or absent list. List entries are named by their
  // index from 0, so "Plain" as the second camera is reported as AllCameras[1]; a field inside a
  // list entry follows the index, as in Tutorial[1].HelpGO.
  const Case cases[] = {
      // hazards and information triggers
      {R"({ "type": "Warning" })", "Warning.WarningText: required reference is not set"},
      {R"({ "type": "UnderwaterCol", "UnderWaterImage": null })", "UnderwaterCol.UnderWaterImage: required reference is null"},
      {R"({ "type": "Barrier", "Barriers": "Nowhere" })", "Barrier.Barriers: no object at path \"Nowhere\""},
      {R"({ "type": "ActiveTrigger", "state": true })", "ActiveTrigger.Object: required reference is not set"},
      {R"({ "type": "SetFarTrigger", "AllCameras": [], "far": 250 })", "SetFarTrigger.AllCameras: required list is empty"},
      {R"({ "type": "SetFarTrigger", "AllCameras": ["Cam", "Plain"] })", "SetFarTrigger.AllCameras[1]: \"Plain\" has no Camera"},
      {gateWithout("UnlockButton"), "TriggerLock.UnlockButton: required reference is not set"},
      {gateWithout("UIParent"), "TriggerLock.UIParent: required reference is not set"},
      // goal triggers
      {R"({ "type": "CoinsCollect", "coinsText": "Plain" })", "CoinsCollect.coinsText: \"Plain\" has no Text"},
      {R"({ "type": "StuntCamChange", "Chase_Cam": "Cam" })", "StuntCamChange.Stunt_Cam: required reference is not set"},
      // help and tutorial
      {R"({ "type": "HelpManager", "AirControlsHelpImage": "Plain" })", "HelpManager.liveCommentaryText: required reference is not set"},
      {R"({ "type": "TutorialManager", "TutorialUIParent": "Plain", "Tutorial": [ { "HelpGO": "Plain" }, { "Delay": 2 } ] })",
       "TutorialManager.Tutorial[1].HelpGO: required reference is not set"},
      {R"({ "type": "TutorialCompleteTests", "Manager": "Plain" })", "TutorialCompleteTests.Manager: \"Plain\" has no TutorialManager"},
      // environment and object enabling
      {R"({ "type": "EnableRocks", "Rocks": "Plain" })", "EnableRocks.Rocks1: required reference is not set"},
      {R"({ "type": "DistanceBasedObjectEnabler" })", "DistanceBasedObjectEnabler.Objects: required list is not set"},
      {R"({ "type": "SplashOn", "WaterSplash": null })", "SplashOn.WaterSplash: required reference is null"},
      // machines and moving obstacles
      {R"({ "type": "Lifting" })", "Lifting.Lifter: required reference is not set"},
      {R"({ "type": "ChainConnector", "Parent": null })", "ChainConnector.Parent: required reference is null"},
      {R"({ "type": "ObjectScaleAnimation", "Objects": ["Plain", null] })", "ObjectScaleAnimation.Objects[1]: required reference is null"},
  };
  for (const Case& c : cases) {
    TestGame game;
    // Loaded through loadSceneText so that the file name is known and can be checked in the
    // message.
    auto r = loadSceneText(game.engine(), "refs.json", sceneWith(c.component), game.engine().currentSceneId());
    // Each case has a single fault, so a second error would mean that one problem is reported
    // twice or that the test scene itself is wrong. The assertion also guards the errors[0] below.
    ASSERT_EQ(r.errors.size(), 1u) << c.component << (r.errors.empty() ? "" : "\n" + r.errors[0]);
    EXPECT_THAT(r.errors[0], ::testing::HasSubstr("refs.json: Thing: " + c.error)) << c.component;
    // Plain is valid and stands before Thing in the file, so finding it would mean that objects
    // were created before the whole file had been checked.
    EXPECT_EQ(game.engine().find("Plain"), nullptr) << "nothing of a rejected file is created";
  }
  // Every problem of one component is reported, its own checks and its missing references alike.
  TestGame game;
  auto r = loadSceneText(game.engine(), "refs.json", sceneWith(R"({ "type": "TriggerLock" })"), game.engine().currentSceneId());
  std::string all;
  // Joined into one text, so the checks below do not depend on the order of the errors.
  for (auto& e : r.errors) all += e + "\n";
  EXPECT_THAT(all, ::testing::HasSubstr("refs.json: Thing: TriggerLock.Name: must name the gate"));
  for (const char* field : {"UIParent", "LockedUI", "NameDisplay", "PriceDisplay", "UnlockButton"})
    EXPECT_THAT(all, ::testing::HasSubstr(std::string("TriggerLock.") + field + ": required reference is not set"));
  // One error for the name plus five for the references makes six, so nothing is reported beyond
  // those looked for above.
  EXPECT_EQ(r.errors.size(), 6u) << all;
}

TEST(RequiredReferences, ReferencesThatMayStayEmptyLoadAndAreSkipped) {
  TestGame game;
  std::string errors;
  // Tutorial steps without their optional control and completion objects; a chained enabler with
  // nothing to check and an unset target.
  ASSERT_TRUE(game.loadText(sceneWith(R"(
      { "type": "TutorialManager", "TutorialUIParent": "Plain",
        "Tutorial": [ { "HelpGO": "Canvas/Label", "Delay": 0.5 }, { "HelpGO": "Canvas/Buy", "ControlGO": null } ] },
      { "type": "EnableWhenAllEnable", "ToCheck": [], "ToEnable": ["Cam", null] })"),
                            &errors))
      << errors;
  // Switched off before the first frame, so the enabler must be what turns it on again.
  game.find("Cam")->setActive(false);
  game.step();
  EXPECT_TRUE(game.findAny("Cam")->activeSelf()) << "an empty list to check enables at once; the unset entry is skipped";
  // The label is active in the scene, so the tutorial has hidden it; its 0.5 s delay has not
  // passed after one frame.
  EXPECT_FALSE(game.findAny("Canvas/Label")->activeSelf());
  // Past the first step's 0.5 s delay.
  game.stepSeconds(1);
  EXPECT_TRUE(game.findAny("Canvas/Label")->activeSelf()) << "a step without its optional control shows its panel";

  // A free gate with nothing to remove opens on its first frame.
  ASSERT_TRUE(game.loadText(sceneWith(gateWithout("", 0)), &errors)) << errors;
  // The price is 0 and RemoveWhenUnlocked is not set, so opening shows only as the stored value
  // under the gate's name.
  game.step();
  EXPECT_EQ(game.store().getInt("RefGate", 0), 1);
}

TEST(RequiredReferences, TheGameScenesAndTemplatesSetEveryRequiredReference) {
  TestGame game;
  namespace fs = std::filesystem;
  const std::string root = Files::resourceDir();
  int files = 0;
  for (const char* dir : {"scenes", "templates"})
    for (auto& entry : fs::recursive_directory_iterator(root + "/" + dir)) {
      // Takes the .json files at any depth, except the scene list, which is left out by name.
      if (!entry.is_regular_file() || entry.path().extension() != ".json" || entry.path().filename() == "scene_list.json")
        continue;
      // validateFile is given the path relative to the resource directory, and the same short path
      // labels a failure.
      const std::string rel = fs::relative(entry.path(), root).string();
      std::string all;
      for (auto& e : validateFile(rel)) all += e + "\n";
      // An expectation rather than an assertion, so one run reports every file that has errors.
      EXPECT_EQ(all, "") << rel;
      ++files;
    }
  // With no files found the loops would check nothing and still pass; this makes that case fail.
  EXPECT_GT(files, 0);
}
