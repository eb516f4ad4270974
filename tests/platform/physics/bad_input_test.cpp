// Scene files with physics values the components cannot work with: the load fails with an error
// naming the object and the field, and nothing is created.
#include "physics_scene.h"
#include "platform/physics/joints.h"
#include "platform/physics/shape_colliders.h"

using namespace zelk;
using namespace zelk::test;

// A scene is assembled as text, loaded into a fresh game and judged by three things: the error
// string, whether objects exist, and the log. Bad field values and missing bodies must be caught
// by the load itself, before it creates anything. A valid scene must load without errors and then
// run without a complaint about its shapes. Problems that the load lets through, or that come from
// components added later, must turn up in the log while frames run.
TEST(PhysicsBadInput, SceneLoadErrorsNameTheObjectAndField) {
  struct Case {
    // One or more component objects separated by commas, pasted into Thing's component list. Joint
    // cases that test something other than the missing body bring their own Rigidbody, or the
    // check for it would answer first.
    const char* components;
    // A substring of the error text, so an entry can stop early and leave the rest of the wording
    // open. In the gridHeights case the 9 is (2 + 1) * (2 + 1): two cells a side have three
    // corners a side.
    const char* expect;
  } cases[] = {
      {R"({ "type": "BoxCollider", "size": [1, 0, 1] })", "Thing: BoxCollider.size: must be above 0"},
      {R"({ "type": "BoxCollider", "size": [1, -2, 1] })", "Thing: BoxCollider.size: must be above 0"},
      {R"({ "type": "SphereCollider", "radius": 0 })", "Thing: SphereCollider.radius: must be above 0"},
      {R"({ "type": "CapsuleCollider", "height": -1 })", "Thing: CapsuleCollider.height: must be above 0"},
      {R"({ "type": "CylinderCollider", "radius": -0.5 })", "Thing: CylinderCollider.radius: must be above 0"},
      {R"({ "type": "BoxCollider", "layer": 40 })", "Thing: BoxCollider.layer: must be 0..31"},
      {R"({ "type": "BoxCollider", "bounciness": 2 })", "Thing: BoxCollider.bounciness"},
      {R"({ "type": "MeshCollider", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1, 5] })",
       "Thing: MeshCollider.triangles: index 5 is outside the 3 vertices"},
      {R"({ "type": "MeshCollider" })", "Thing: MeshCollider.triangles: has no triangles"},
      {R"({ "type": "MeshCollider", "gridCells": 2, "gridHeights": [1, 2] })", "Thing: MeshCollider.gridHeights: gridHeights needs 9"},
      {R"({ "type": "MeshCollider", "meshFile": "no/such/mesh.json" })", "Thing: MeshCollider.meshFile: mesh file"},
      {R"({ "type": "Rigidbody", "mass": 0 })", "Thing: Rigidbody.mass: must be above 0"},
      {R"({ "type": "HingeJoint" })", "Thing: HingeJoint: needs a Rigidbody on the same object"},
      {R"({ "type": "FixedJoint", "connectedBody": "Elsewhere" })", "Thing: FixedJoint: needs a Rigidbody"},
      {R"({ "type": "Rigidbody" }, { "type": "HingeJoint", "useLimits": true, "minAngle": 50, "maxAngle": 10 })",
       "Thing: HingeJoint.minAngle: must not be above maxAngle"},
      {R"({ "type": "Rigidbody" }, { "type": "CharacterJoint", "axis": [0, 0, 0] })", "Thing: CharacterJoint.axis"},
      {R"({ "type": "Rigidbody" }, { "type": "FixedJoint", "connectedMassScale": 0 })",
       "Thing: FixedJoint.connectedMassScale: must be above 0"},
      {R"({ "type": "Rigidbody" }, { "type": "FixedJoint", "connectedBody": "Holder/Plain" })",
       "FixedJoint.connectedBody: \"Holder/Plain\" has no Rigidbody"},
  };
  for (const Case& c : cases) {
    TestGame game;
    std::string errors;
    // The surroundings are valid, so only the pasted components can fail. Elsewhere has a body,
    // which shows that a joint needs one on its own object even when the connected one exists;
    // Holder/Plain exists without a body for the last case. Elsewhere also comes before the faulty
    // object, so its absence after the load shows that earlier objects are not left behind.
    const std::string scene = std::string(R"({ "format": 1, "objects": [
      { "name": "Elsewhere", "components": [ { "type": "Rigidbody" } ] },
      { "name": "Holder", "children": [ { "name": "Plain" } ] },
      { "name": "Holder2", "children": [ { "name": "Thing", "components": [ )") + c.components + R"( ] } ] } ] })";
    EXPECT_FALSE(game.loadText(scene, &errors)) << c.components;
    EXPECT_NE(errors.find(c.expect), std::string::npos) << "expected \"" << c.expect << "\" in: " << errors;
    EXPECT_EQ(game.find("Elsewhere"), nullptr) << "nothing is created";
  }
}

TEST(PhysicsBadInput, ValidSceneWithEveryComponentLoadsCleanly) {
  TestGame game;
  std::string errors;
  EXPECT_TRUE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Ground", "components": [ { "type": "MeshCollider", "gridCells": 4, "gridCellSize": 2 } ] },
    { "name": "Car", "position": [0, 2, 0], "components": [ { "type": "Rigidbody", "mass": 900 },
        { "type": "BoxCollider", "size": [2, 1, 4] }, { "type": "CylinderCollider", "direction": "X" },
        { "type": "CapsuleCollider" }, { "type": "SphereCollider", "isTrigger": true } ],
      "children": [ { "name": "Door", "position": [1, 0, 0], "components": [ { "type": "Rigidbody" },
        { "type": "BoxCollider", "size": [0.1, 1, 1] },
        { "type": "HingeJoint", "connectedBody": "Car", "axis": [0, 1, 0], "useLimits": true, "breakForce": 4000 } ] } ] } ] })",
                            &errors))
      << errors;
  // A load without errors does not prove that the shapes were built, so frames run before the log
  // is searched.
  game.step(30);
  EXPECT_FALSE(game.log().contains("no shape is built"));
}

TEST(PhysicsBadInput, ZeroScaleAndComponentsAddedAtRunTimeAreLoggedNotFatal) {
  TestGame game;
  // The load accepts a y scale of 0; the complaint appears in the log once frames have run.
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Flat", "scale": [1, 0, 1],
      "components": [ { "type": "BoxCollider" } ] } ] })"));
  game.step(3);
  EXPECT_TRUE(game.log().contains("has a zero axis"));
  SceneObject* loose = game.engine().createObject("Loose");
  loose->addComponent<HingeJoint>();  // no Rigidbody beside it
  auto* box = loose->addComponent<SphereCollider>();
  // Writing the field directly goes round the range check made when a scene loads, so refreshShape
  // meets a radius of -1. No message is checked for it; the steps after it just have to run.
  box->radius = -1;
  box->refreshShape();
  game.step(3);
  EXPECT_TRUE(game.log().contains("needs an enabled Rigidbody on the same object"));
}
