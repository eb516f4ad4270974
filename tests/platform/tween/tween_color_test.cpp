// Fades and colour tweens on UI images, panel groups and 3D renderers.
#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Panel carries a group alpha over a red icon, Badge is a half-transparent image with an opaque
// text below it, and Crate is a 3D object. The different starting alphas show whether a fade
// treats graphics separately.
const char* kPanelScene = R"({ "format": 1, "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Panel", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup", "alpha": 1 } ], "children": [
      { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image", "color": [1, 0, 0, 1] } ] } ] },
    { "name": "Badge", "components": [ { "type": "RectTransform" }, { "type": "Image", "color": [0, 0, 1, 0.5] } ],
      "children": [ { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text", "color": [0, 0, 0, 1] } ] } ] } ] },
  { "name": "Crate", "components": [ { "type": "MeshFilter" }, { "type": "MeshRenderer" } ] } ] })";

struct PanelScene {
  TestGame game;
  PanelScene() {
    std::string err;
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(game.loadText(kPanelScene, &err)) << err;
    game.step();
  }
  template <class T>
  T* get(const char* path) {
    // The path must name an object of the scene above, as the result of find is used directly.
    return game.find(path)->getComponent<T>();
  }
};
}  // namespace

TEST(TweenColor, FadeOfAPanelGroupChangesOnlyTheGroupAlpha) {
  PanelScene s;
  Tweens::fadeTo(*s.game.find("Canvas/Panel"), {{"alpha", 0.0f}, {"time", 0.5f}, {"easetype", "linear"}});
  s.game.stepSeconds(0.25);
  // Halfway through a linear run from 1 to 0.
  EXPECT_NEAR(s.get<CanvasGroup>("Canvas/Panel")->alpha, 0.5f, 0.02f);
  s.game.stepSeconds(0.3);
  EXPECT_FLOAT_EQ(s.get<CanvasGroup>("Canvas/Panel")->alpha, 0);
  // The icon fades through its group, so its own alpha must still be 1.
  EXPECT_EQ(s.get<Image>("Canvas/Panel/Icon")->color, (Color{1, 0, 0, 1}));
}

TEST(TweenColor, FadeAndColourReachGraphicsAndChildrenKeepingTheirOwnTints) {
  PanelScene s;
  SceneObject* badge = s.game.find("Canvas/Badge");
  Tweens::fadeFrom(*badge, {{"alpha", 0.0f}, {"time", 0.5f}});
  EXPECT_FLOAT_EQ(s.get<Image>("Canvas/Badge")->color.a, 0);  // set at once
  EXPECT_FLOAT_EQ(s.get<Text>("Canvas/Badge/Label")->color.a, 0);
  s.game.stepSeconds(0.6);
  // Each graphic returns to the alpha it had before, 0.5 for the image and 1 for the text, not to
  // one shared value.
  EXPECT_EQ(s.get<Image>("Canvas/Badge")->color, (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(s.get<Text>("Canvas/Badge/Label")->color, (Color{0, 0, 0, 1}));

  Tweens::colorTo(*badge, {{"color", Color{0, 1, 0, 1}}, {"time", 0.5f}, {"includechildren", false}});
  s.game.stepSeconds(0.6);
  EXPECT_EQ(s.get<Image>("Canvas/Badge")->color, (Color{0, 1, 0, 1}));
  // With children excluded, the label keeps its black while the image above it turns green.
  EXPECT_EQ(s.get<Text>("Canvas/Badge/Label")->color, (Color{0, 0, 0, 1}));
}

TEST(TweenColor, RendererFadesItsOwnMaterialCopy) {
  PanelScene s;
  auto* r = s.get<MeshRenderer>("Crate");
  Tweens::colorTo(*s.game.find("Crate"), {{"color", Color{1, 0, 0, 1}}, {"time", 0.25f}});
  s.game.stepSeconds(0.3);
  // The tint goes into a copy that belongs to this renderer. Writing to a shared material would
  // recolour other objects drawn with it.
  ASSERT_TRUE(r->hasOwnMaterial());
  EXPECT_EQ(r->drawnMaterial()->getColor("_Color"), (Color{1, 0, 0, 1}));
}
