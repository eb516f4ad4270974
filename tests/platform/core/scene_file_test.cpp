// Scene and template files: fields, references, templates with overrides, all-or-nothing errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/background_release.h"

#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "probe.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

class SceneFiles : public ::testing::Test {
 protected:
  // Files name component types as text, so the types must be registered before anything is loaded.
  void SetUp() override { registerProbes(); }
  TestGame game;
};

TEST_F(SceneFiles, FieldsReferencesAndEventListsLoad) {
  std::string errors;
  // The root refers to "Root/Leaf" before the text gets to the leaf, so paths can be resolved only
  // once the whole tree has been read.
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
  // The leaf is inactive but is still found here, by its path below the root.
  SceneObject* leaf = root->find("Leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(p->target.get(), leaf);
  EXPECT_FALSE(leaf->activeSelf());
  EXPECT_FALSE(leaf->getComponent<Quiet>()->enabled());
  EXPECT_EQ(leaf->getComponent<Quiet>()->value, 3);  // registered default
  EXPECT_NEAR(root->eulerAngles().y, 90.0f, 1e-3);
  // Poke runs the event list loaded from the file. The leaf's Count is called although the leaf is
  // inactive.
  p->Poke();
  EXPECT_EQ(leaf->getComponent<Probe>()->counter, 1);
}

TEST_F(SceneFiles, EveryErrorNamesFileObjectAndFieldAndNothingIsCreated) {
  // Taken before the load, to show that even the objects and fields without errors are not
  // created.
  size_t before = game.engine().objectCount();
  // Five errors in one text: A has a wrong value type, a dead path, an unknown field and an
  // unknown component type; B names an operation that Probe lacks. Loading must gather them all
  // instead of stopping at the first.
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
  // Joined into one text so that the checks below do not depend on the order of the errors.
  for (auto& e : r.errors) all += e + "\n";
  EXPECT_THAT(all, ::testing::HasSubstr("broken.json: A: Probe.amount: expected float"));
  EXPECT_THAT(all, ::testing::HasSubstr("broken.json: A: Probe.target: no object at path \"A/Missing\""));
  EXPECT_THAT(all, ::testing::HasSubstr("broken.json: A: Probe.bogus: unknown field"));
  EXPECT_THAT(all, ::testing::HasSubstr("unknown component type \"NoSuchType\""));
  EXPECT_THAT(all, ::testing::HasSubstr("B: Probe.onPoke[0]: Probe has no operation \"Nope\""));
  // The exact count also rules out follow-on errors, such as a second report for the same field.
  EXPECT_EQ(r.errors.size(), 5u);
}

TEST_F(SceneFiles, MalformedInputIsAnErrorNotACrash) {
  // In turn: no text, an unclosed object, an array at the top, no format, a format number that is
  // not accepted, an object entry that is a number, and children that are not a list.
  for (const char* text : {"", "{", "[]", R"({"objects": []})", R"({"format": 99, "objects": []})",
                           R"({"format": 1, "objects": [ 5 ]})", R"({"format": 1, "objects": [ {"name": "A", "children": 3} ]})"}) {
    auto r = loadSceneText(game.engine(), "bad.json", text, game.engine().currentSceneId());
    EXPECT_FALSE(r.ok()) << text;
  }
}

TEST_F(SceneFiles, InstantiateCopiesTreeAndRemapsInnerReferences) {
  // The prefab has references of both kinds: the root's target points at its own Part, while
  // Part's target and the event list point at Outside.
  ASSERT_TRUE(game.loadText(R"({
    "format": 1,
    "objects": [
      { "name": "Outside" },
      { "name": "Prefab", "components": [ { "type": "Probe", "target": "Prefab/Part",
          "onPoke": [ { "target": "Outside", "component": "SceneObject", "method": "SetActive", "arg": false } ] } ],
        "children": [ { "name": "Part", "components": [ { "type": "Probe", "target": "Outside" } ] } ] }
    ] })"));
  SceneObject* prefab = game.find("Prefab");
  // Copying must decide for each reference whether it points into the copied tree. If inner ones
  // were kept as they are, the copy would act on the original's Part.
  SceneObject* copy = game.engine().instantiate(*prefab);
  ASSERT_NE(copy, prefab);
  auto* p = copy->getComponent<Probe>();
  EXPECT_EQ(p->target.get(), copy->find("Part"));             // inner reference: the copy's part
  EXPECT_EQ(copy->find("Part")->getComponent<Probe>()->target.get(), game.find("Outside"));  // outer: kept
  p->Poke();
  // find passes over inactive objects, so an empty result shows that the copy's event switched
  // Outside off.
  EXPECT_FALSE(game.find("Outside"));  // event list target outside the tree is kept too
}

TEST_F(SceneFiles, TemplateFileWithOverrides) {
  std::string errors;
  // Keys in "overrides" are paths below the template's root, with "" for the root itself. Under a
  // path stand either component types with their fields, as for the label, or the object's own
  // settings, as for "active" on Arm. "Other" is a path in the scene, not in the template.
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
  // Copy2 has no overrides, so it shows what the template itself sets, with the reference pointing
  // at this instance's own Arm and not at Copy1's.
  EXPECT_EQ(c2->getComponent<Probe>()->target.get(), c2->find("Arm"));  // the template's own reference
  EXPECT_FALSE(c1->find("Arm")->activeSelf());
  EXPECT_FLOAT_EQ(c1->position().x, 5.0f);
}

TEST_F(SceneFiles, ValidateReportsAllErrorsOfAFile) {
  // Validation takes only a path and no engine, so a file can be checked without creating objects.
  // Its messages begin with the path as given, followed by the object's path within the file.
  auto errors = validateFile("tests/core/broken_scene.json");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("tests/core/broken_scene.json: Level/Car: Probe.amount"));
  EXPECT_THAT(errors[1], ::testing::HasSubstr("Probe.target"));
}

namespace {
// One step of a sequence: its panel must exist, its extra is optional.
struct NeedyStep {
  // required() marks the field named just before it, so here it applies to panel and not to extra.
  ObjectRef panel, extra;
  static void bind(RecordBuilder<NeedyStep>& b) {
    b.field("panel", &NeedyStep::panel).required().field("extra", &NeedyStep::extra);
  }
};

// A component with one of each kind of required reference, beside optional ones.
class Needy : public Component {
  ZELK_COMPONENT(Needy)
 public:
  // Each kind of reference appears once as required and, apart from probe, once as optional: a
  // single object, a component and a list. steps is itself optional, but every step present must
  // have its panel.
  ObjectRef label, maybe;
  Ref<Probe> probe;
  std::vector<ObjectRef> all, some;
  std::vector<NeedyStep> steps;
  static void bind(TypeBuilder<Needy>& b) {
    b.field("label", &Needy::label).required()
        .field("maybe", &Needy::maybe)
        .field("probe", &Needy::probe).required()
        .field("all", &Needy::all).required()
        .field("some", &Needy::some)
        .field("steps", &Needy::steps);
  }
};

// A scene with a target object "T" (carrying a Probe) and a "Needy" object whose component has
// the fields given, as JSON members.
std::string needyScene(const std::string& fields) {
  // Wraps the given members in a scene. The separating comma is added only when there are members,
  // so that an empty argument still gives valid JSON.
  return R"({ "format": 1, "objects": [
    { "name": "T", "components": [ { "type": "Probe" } ] },
    { "name": "Plain" },
    { "name": "Needy", "components": [ { "type": "Needy")" +
         (fields.empty() ? "" : ", " + fields) + R"( } ] } ] })";
}
// The smallest set of members that loads without error. Tests append optional members to it, each
// text starting with a comma. "T" can serve as probe because it carries one; "Plain" can not.
const char* kNeedyComplete = R"("label": "T", "probe": "T", "all": ["T", "Plain"])";
}  // namespace

TEST_F(SceneFiles, RequiredReferencesMustNameAnObject) {
  // SetUp registers only Probe and Quiet, so each test that uses Needy registers it itself.
  registerTypes<Needy>();
  // Each case gets one thing wrong and everything else right, so exactly one error is expected.
  struct Case {
    std::string fields, error;
  };
  const std::string complete = kNeedyComplete;
  // The messages tell apart a member left out, an explicit null, a path to nothing, an object
  // without the needed component, and an empty list. List positions count from 0: in ["T", null]
  // the null is all[1], and the second step is steps[1].
  const Case cases[] = {
      {R"("probe": "T", "all": ["T"])", "Needy.label: required reference is not set"},
      {R"("label": null, "probe": "T", "all": ["T"])", "Needy.label: required reference is null"},
      {R"("label": "Gone", "probe": "T", "all": ["T"])", "Needy.label: no object at path \"Gone\""},
      {R"("label": "T", "all": ["T"])", "Needy.probe: required reference is not set"},
      {R"("label": "T", "probe": "Plain", "all": ["T"])", "Needy.probe: \"Plain\" has no Probe"},
      {R"("label": "T", "probe": "T")", "Needy.all: required list is not set"},
      {R"("label": "T", "probe": "T", "all": [])", "Needy.all: required list is empty"},
      {R"("label": "T", "probe": "T", "all": ["T", null])", "Needy.all[1]: required reference is null"},
      {complete + R"(, "steps": [ { "panel": "T" }, { "extra": "T" } ])", "Needy.steps[1].panel: required reference is not set"},
      {complete + R"(, "steps": [ { "panel": null } ])", "Needy.steps[0].panel: required reference is null"},
  };
  for (const Case& c : cases) {
    // Counted again for each case, so that a failure points to the case that created something.
    size_t before = game.engine().objectCount();
    auto r = loadSceneText(game.engine(), "needy.json", needyScene(c.fields), game.engine().currentSceneId());
    ASSERT_EQ(r.errors.size(), 1u) << c.fields;
    EXPECT_THAT(r.errors[0], ::testing::HasSubstr("needy.json: Needy: " + c.error)) << c.fields;
    EXPECT_EQ(game.engine().objectCount(), before) << "nothing is created: " << c.fields;
  }
  // The same reports from validation, for a file in the resources.
  auto errors = validateFile("tests/core/missing_required.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("tests/core/missing_required.json: Level/Needy: Needy.label: required reference is not set"));
}

TEST_F(SceneFiles, OptionalReferencesMayStayEmptyAndOverridesMayFillRequiredOnes) {
  registerTypes<Needy>();
  std::string errors;
  // Nulls are accepted where the field is not required, both as a single reference and as an
  // element of the list "some" or inside a step.
  ASSERT_TRUE(game.loadText(needyScene(std::string(kNeedyComplete) +
                                       R"(, "maybe": null, "some": [null], "steps": [ { "panel": "T", "extra": null } ])"),
                            &errors))
      << errors;
  auto* needy = game.find("Needy")->getComponent<Needy>();
  // The file gives only the object's path "T"; a Ref<Probe> field resolves it to the Probe on that
  // object.
  EXPECT_EQ(needy->probe.get(), game.find("T")->getComponent<Probe>());
  EXPECT_EQ(needy->all.size(), 2u);
  EXPECT_FALSE(needy->maybe);

  // A template may leave a required reference for the scene that instances it to set.
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Target", "components": [ { "type": "Probe" } ] },
    { "template": "tests/core/needy_template.json", "name": "Filled",
      "overrides": { "": { "Needy": { "label": "Target", "probe": "Target" } } } } ] })",
                            &errors))
      << errors;
  // Requirements are checked after overrides are applied, otherwise the template's empty label
  // would already have been an error.
  EXPECT_EQ(game.find("Filled")->getComponent<Needy>()->label.get(), game.find("Target"));
  // The same template without overrides. No name is given, so the object keeps the template's own,
  // which the messages show.
  auto r = loadSceneText(game.engine(), "unfilled.json",
                         R"({ "format": 1, "objects": [ { "template": "tests/core/needy_template.json" } ] })",
                         game.engine().currentSceneId());
  // Only label and probe are reported; the required list "all" is not, and the instance above did
  // not override it either, so the template sets it.
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_THAT(r.errors[0], ::testing::HasSubstr("NeedyTemplate: Needy.label: required reference is not set"));
  EXPECT_THAT(r.errors[1], ::testing::HasSubstr("NeedyTemplate: Needy.probe: required reference is not set"));
}

TEST_F(SceneFiles, ComponentsAddedInCodeAreNotCheckedAtLoad) {
  registerTypes<Needy>();
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Host" } ] })"));
  // Required references are a rule for loading files. Code adds the component first and fills it
  // afterwards, so addComponent must succeed with label still empty.
  auto* needy = game.find("Host")->addComponent<Needy>();
  ASSERT_NE(needy, nullptr);
  EXPECT_FALSE(needy->label);
}

namespace {
// An operation that takes a scene object: records which one it was handed.
class Picker : public Component {
  ZELK_COMPONENT(Picker)
 public:
  // Not named in bind, so a file cannot set it: a value here can only come from a call to Pick.
  ObjectRef picked;
  EventList onPick;
  void Pick(SceneObject* o) { picked = ObjectRef(o); }
  static void bind(TypeBuilder<Picker>& b) { b.field("onPick", &Picker::onPick).method("Pick", &Picker::Pick); }
};
}  // namespace

TEST_F(SceneFiles, AnEventArgumentForASceneObjectIsItsPathAndCopiesRemapIt) {
  registerTypes<Picker>();
  std::string errors;
  // The type of the operation's parameter decides how "arg" is read. Pick takes a scene object, so
  // the text is a path and is resolved like a reference field.
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Outside" },
    { "name": "Grid", "components": [ { "type": "Picker",
        "onPick": [ { "target": "Grid", "component": "Picker", "method": "Pick", "arg": "Grid/Tile" } ] } ],
      "children": [ { "name": "Tile", "active": false } ] } ] })", &errors))
      << errors;
  SceneObject* grid = game.find("Grid");
  auto* picker = grid->getComponent<Picker>();
  picker->onPick.invoke();
  // find would miss the inactive Tile, so the expected object is fetched with findAny.
  EXPECT_EQ(picker->picked.get(), game.findAny("Grid/Tile")) << "inactive objects are named too";

  SceneObject* copy = game.engine().instantiate(*grid);
  auto* copied = copy->getComponent<Picker>();
  // Two things are remapped in the copy. The call's target must be the copied Picker, or
  // copied->picked would stay empty, and the argument must be the copied Tile.
  copied->onPick.invoke();
  EXPECT_EQ(copied->picked.get(), copy->find("Tile")) << "an argument inside the copied tree is the copy's";

  // A dead path in an argument fails the load, just as one in a field does, and does not wait for
  // the event to be invoked.
  auto r = loadSceneText(game.engine(), "pick.json", R"({ "format": 1, "objects": [
    { "name": "G", "components": [ { "type": "Picker",
        "onPick": [ { "target": "G", "component": "Picker", "method": "Pick", "arg": "G/Missing" } ] } ] } ] })",
                         game.engine().currentSceneId());
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_THAT(r.errors[0], ::testing::HasSubstr("no object at path \"G/Missing\""));
}

// A prepared file can be instanced again and again; once released, its objects keep every value
// and the prepared file instances nothing.
TEST_F(SceneFiles, AReleasedFileLeavesItsInstancesWhole) {
  // The order of use is begin, step until prepared, instantiate as often as needed, then release.
  // One step is enough for this small text.
  PreparedScene p;
  p.beginFromText("released.json", R"({"format": 1, "objects": [
      { "name": "Holder", "components": [ { "type": "Probe", "label": "kept", "numbers": [4, 5],
                                            "target": "Holder/Leaf" } ],
        "children": [ { "name": "Leaf" } ] } ] })",
                  false);
  p.step();
  ASSERT_TRUE(p.ok());
  // Two instances from one prepared file, so values shared between the copies or taken away from
  // the prepared data would show up below.
  auto first = p.instantiate(game.engine(), game.engine().currentSceneId());
  auto second = p.instantiate(game.engine(), game.engine().currentSceneId());
  p.releaseInBackground();
  // The release runs on another thread. Waiting for it means the checks below look at the
  // instances after the prepared data is gone, not while it may still be there.
  BackgroundRelease::waitIdle();
  // A released file still counts as ok; that it is used up shows only in instantiate returning an
  // empty list.
  EXPECT_TRUE(p.ok());
  EXPECT_TRUE(p.instantiate(game.engine(), game.engine().currentSceneId()).empty());
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  for (SceneObject* holder : {first[0], second[0]}) {
    auto* probe = holder->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "kept");
    EXPECT_EQ(probe->numbers, (std::vector<int>{4, 5}));
    // Both holders have the same name and path, so a reference looked up by path after loading
    // could name the wrong leaf.
    EXPECT_EQ(probe->target.get(), holder->find("Leaf")) << "each copy's reference names its own leaf";
  }
}

TEST(BackgroundReleaseWorker, DestroysOffTheCallingThreadInTheOrderGiven) {
  // Reports its own destruction: the id gives the order, and the thread stored at creation is
  // compared with the one running the destructor.
  struct Noted {
    std::vector<int>* order;
    std::atomic<int>* offThread;
    std::thread::id caller;
    int id;
    ~Noted() {
      order->push_back(id);
      if (std::this_thread::get_id() != caller) ++*offThread;
    }
  };
  // A plain vector without a lock: it is read only after waitIdle, which must therefore not return
  // before the last destructor has finished.
  std::vector<int> order;
  std::atomic<int> offThread{0};
  // Each object is built in place with new. A temporary would run its destructor on this thread
  // too, adding an extra id to the order.
  for (int i = 0; i < 5; ++i)
    BackgroundRelease::release(std::unique_ptr<Noted>(new Noted{&order, &offThread, std::this_thread::get_id(), i}));
  BackgroundRelease::waitIdle();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  // All five destructors ran on a thread other than the one that handed the objects over.
  EXPECT_EQ(offThread.load(), 5);
}
