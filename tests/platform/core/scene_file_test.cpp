// Scene and template files: fields, references, templates with overrides, all-or-nothing errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "probe.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override { registerProbes(); }
  TestGame game;
};

TEST_F(SceneFiles, FieldsReferencesAndEventListsLoad) {
  std::string errors;
  ASSERT_TRUE(game.loadText(R"({
    "format": 1,
    "objects": [
      { "name": "Root", "tag": "GameController", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Probe", "label": "root", "amount": 4, "numbers": [1, 2, 3],
                          "target": "Root/Leaf",
                          "onPoke": [ { "target": "Root/Leaf", "component": "Probe", "method": "Count" } ] } ],
        "children": [ { "name": "Leaf", "active": false,
                        "components": [ { "type": "Probe", "label": "leaf" }, { "type": "Quiet", "enabled": false } ] } ] }
    ] })", &errors))
      << errors;
  SceneObject* root = game.engine().findWithTag("GameController");
  ASSERT_NE(root, nullptr);
  auto* p = root->getComponent<Probe>();
  EXPECT_EQ(p->label, "root");
  EXPECT_FLOAT_EQ(p->amount, 4.0f);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  SceneObject* leaf = root->find("Leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(p->target.get(), leaf);
  EXPECT_FALSE(leaf->activeSelf());
  EXPECT_FALSE(leaf->getComponent<Quiet>()->enabled());
  EXPECT_EQ(leaf->getComponent<Quiet>()->value, 3);  // registered default
  EXPECT_NEAR(root->eulerAngles().y, 90.0f, 1e-3);
  p->Poke();
  EXPECT_EQ(leaf->getComponent<Probe>()->counter, 1);
}

TEST_F(SceneFiles, EveryErrorNamesFileObjectAndFieldAndNothingIsCreated) {
  size_t before = game.engine().objectCount();
  auto r = loadSceneText(game.engine(), "broken.json", R"({
    "format": 1,
    "objects": [
      { "name": "A", "components": [ { "type": "Probe", "amount": "lots", "target": "A/Missing", "bogus": 1 },
                                     { "type": "NoSuchType" } ] },
      { "name": "B", "components": [ { "type": "Probe",
          "onPoke": [ { "target": "A", "component": "Probe", "method": "Nope" } ] } ] }
    ] })",
                         game.engine().currentSceneId());
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(game.engine().objectCount(), before);
  std::string all;
  for (auto& e : r.errors) all += e + "\n";
  EXPECT_THAT(all, ::testing::HasSubstr("broken.json: A: Probe.amount: expected float"));
  EXPECT_THAT(all, ::testing::HasSubstr("broken.json: A: Probe.target: no object at path \"A/Missing\""));
  EXPECT_THAT(all, ::testing::HasSubstr("broken.json: A: Probe.bogus: unknown field"));
  EXPECT_THAT(all, ::testing::HasSubstr("unknown component type \"NoSuchType\""));
  EXPECT_THAT(all, ::testing::HasSubstr("B: Probe.onPoke[0]: Probe has no operation \"Nope\""));
  EXPECT_EQ(r.errors.size(), 5u);
}

TEST_F(SceneFiles, MalformedInputIsAnErrorNotACrash) {
  for (const char* text : {"", "{", "[]", R"({"objects": []})", R"({"format": 99, "objects": []})",
                           R"({"format": 1, "objects": [ 5 ]})", R"({"format": 1, "objects": [ {"name": "A", "children": 3} ]})"}) {
    auto r = loadSceneText(game.engine(), "bad.json", text, game.engine().currentSceneId());
    EXPECT_FALSE(r.ok()) << text;
  }
}

TEST_F(SceneFiles, InstantiateCopiesTreeAndRemapsInnerReferences) {
  ASSERT_TRUE(game.loadText(R"({
    "format": 1,
    "objects": [
      { "name": "Outside" },
      { "name": "Prefab", "components": [ { "type": "Probe", "target": "Prefab/Part",
          "onPoke": [ { "target": "Outside", "component": "SceneObject", "method": "SetActive", "arg": false } ] } ],
        "children": [ { "name": "Part", "components": [ { "type": "Probe", "target": "Outside" } ] } ] }
    ] })"));
  SceneObject* prefab = game.find("Prefab");
  SceneObject* copy = game.engine().instantiate(*prefab);
  ASSERT_NE(copy, prefab);
  auto* p = copy->getComponent<Probe>();
  EXPECT_EQ(p->target.get(), copy->find("Part"));             // inner reference: the copy's part
  EXPECT_EQ(copy->find("Part")->getComponent<Probe>()->target.get(), game.find("Outside"));  // outer: kept
  p->Poke();
  EXPECT_FALSE(game.find("Outside"));  // event list target outside the tree is kept too
}

TEST_F(SceneFiles, TemplateFileWithOverrides) {
  std::string errors;
  ASSERT_TRUE(game.loadText(R"({
    "format": 1,
    "objects": [
      { "name": "Other" },
      { "template": "tests/core/probe_template.json", "name": "Copy1", "position": [5, 0, 0],
        "overrides": { "": { "Probe": { "label": "first", "target": "Other" } },
                       "Arm": { "active": false } } },
      { "template": "tests/core/probe_template.json", "name": "Copy2" }
    ] })", &errors))
      << errors;
  SceneObject* c1 = game.find("Copy1");
  SceneObject* c2 = game.find("Copy2");
  ASSERT_TRUE(c1 && c2);
  EXPECT_EQ(c1->getComponent<Probe>()->label, "first");
  EXPECT_EQ(c1->getComponent<Probe>()->target.get(), game.find("Other"));
  EXPECT_EQ(c2->getComponent<Probe>()->target.get(), c2->find("Arm"));  // the template's own reference
  EXPECT_FALSE(c1->find("Arm")->activeSelf());
  EXPECT_FLOAT_EQ(c1->position().x, 5.0f);
}

TEST_F(SceneFiles, ValidateReportsAllErrorsOfAFile) {
  auto errors = validateFile("tests/core/broken_scene.json");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("tests/core/broken_scene.json: Level/Car: Probe.amount"));
  EXPECT_THAT(errors[1], ::testing::HasSubstr("Probe.target"));
}
