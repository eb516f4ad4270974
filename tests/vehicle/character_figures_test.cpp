// The on-foot character's looks and the line-up's figures, as the stunt scene loads them: people
// about 1.8 m tall standing on their feet, whose swinging limbs carry their own meshes, and
// without colliders of their own (the walker's capsule is what meets the world).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

TEST(CharacterFigures, EveryLookIsAPersonOnItsFeetWithDrawnSwingingLimbs) {
  TestGame game;
  game.store().setInt("SelectedLevel", 2);
  ASSERT_TRUE(game.loadScene("StuntLevels"));
  std::vector<std::string> figures;
  for (int k = 0; k < 3; ++k) {
    figures.push_back("OnFootPlayer/Look" + std::to_string(k));
    figures.push_back("OnFootLineUp/Characters/Model" + std::to_string(k));
  }
  for (const std::string& figure : figures) {
    SCOPED_TRACE(figure);
    SceneObject* root = game.findAny(figure);
    ASSERT_NE(root, nullptr);
    for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"}) {
      SceneObject* pivot = root->find(limb);
      ASSERT_NE(pivot, nullptr) << limb;
      size_t triangles = 0;
      for (MeshRenderer* r : pivot->getComponentsInChildren<MeshRenderer>(true))
        if (auto mesh = r->filter() ? r->filter()->sharedMesh() : nullptr) triangles += mesh->triangleCount();
      EXPECT_GT(triangles, 20u) << limb << " swings nothing drawn";
    }
    float low = 1e9f, high = -1e9f;
    for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>(true)) {
      auto mesh = r->filter() ? r->filter()->sharedMesh() : nullptr;
      ASSERT_NE(mesh, nullptr) << r->object().path() << " draws no mesh";
      for (Vec3 corner : {mesh->boundsMin, mesh->boundsMax}) {
        const float y = r->object().transformPoint(corner).y - root->position().y;
        low = std::min(low, y);
        high = std::max(high, y);
      }
    }
    EXPECT_NEAR(low, 0.0f, 0.05f) << "the feet stand on the ground";
    EXPECT_GT(high, 1.75f);
    EXPECT_LT(high, 2.1f);
    EXPECT_TRUE(root->getComponentsInChildren<Collider>(true).empty());
  }
}
