#pragma once
// Mesh effects of labels and images. Shadow and Outline (a shadow drawn four ways) draw tinted
// copies under the graphic, offset by effectDistance canvas units. SoftShadow draws a few
// widening, fading copies (a simple blur). UIGradient multiplies the vertex colours by a
// gradient over the rectangle. UIShiny sweeps a bright band across the graphic, masked by its
// texture's alpha.
#include "platform/ui/mesh_effect.h"

namespace zelk {

class Shadow : public MeshEffect {
  ZELK_COMPONENT(Shadow)
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;

  void modifyMesh(UiMesh& mesh, const Graphic& g, const RectTransform& rt, const UiBuildContext& ctx) override;
  static void bind(TypeBuilder<Shadow>& b) {
    b.field("effectColor", &Shadow::effectColor, Color{0, 0, 0, 0.5f})
        .field("effectDistance", &Shadow::effectDistance, Vec2{1, -1})
        .field("useGraphicAlpha", &Shadow::useGraphicAlpha, true);
  }

 protected:
  // Adds copies of every vertex list offset by `offsets`, drawn before the originals.
  void addCopies(UiMesh& mesh, const Vec2* offsets, int count) const;
};

class Outline : public Shadow {
  ZELK_COMPONENT(Outline)
 public:
  void modifyMesh(UiMesh& mesh, const Graphic& g, const RectTransform& rt, const UiBuildContext& ctx) override;
  static void bind(TypeBuilder<Outline>& b) { b.base<Shadow>(); }
};

enum class ShadowBlendMode { Normal, Additive, Multiply };
ZELK_ENUM_NAMES(ShadowBlendMode, "Normal", "Additive", "Multiply");
enum class ColorBleedMode { ImageColor, ShadowColor, Black, White, Plugin };
ZELK_ENUM_NAMES(ColorBleedMode, "ImageColor", "ShadowColor", "Black", "White", "Plugin");

class SoftShadow : public MeshEffect {
  ZELK_COMPONENT(SoftShadow)
 public:
  bool inset = false;          // inner shadow
  float size = 32;             // blur size, canvas units
  float spread = 0;            // canvas units the shadow grows before blurring
  float offsetAngle = 90;      // degrees, 0 = right, counter-clockwise
  float offsetDistance = 8;    // canvas units
  Color color{0, 0, 0, 0.3f};
  ShadowBlendMode blendMode = ShadowBlendMode::Normal;
  bool useCasterAlpha = true;
  bool ignoreCasterColor = false;
  ColorBleedMode colorBleedMode = ColorBleedMode::Black;

  void modifyMesh(UiMesh& mesh, const Graphic& g, const RectTransform& rt, const UiBuildContext& ctx) override;
  static void bind(TypeBuilder<SoftShadow>& b);
};

enum class GradientDirection { Horizontal, Vertical, Angle, Diagonal };
ZELK_ENUM_NAMES(GradientDirection, "Horizontal", "Vertical", "Angle", "Diagonal");
enum class GradientStyle { Rect, Fit, Split };
ZELK_ENUM_NAMES(GradientStyle, "Rect", "Fit", "Split");

class UIGradient : public MeshEffect {
  ZELK_COMPONENT(UIGradient)
 public:
  GradientDirection direction = GradientDirection::Horizontal;
  // Horizontal: color1 left, color2 right. Vertical: color1 top, color2 bottom. Diagonal:
  // color1 top-left, color2 top-right, color3 bottom-left, color4 bottom-right.
  Color color1 = Color::white(), color2 = Color::white(), color3 = Color::white(), color4 = Color::white();
  float rotation = 0;  // degrees, Angle direction
  float offset = 0;    // -1..1 shift along the direction
  Vec2 offset2;        // Diagonal shift
  GradientStyle gradientStyle = GradientStyle::Rect;
  int colorSpace = -1;  // -1 unset, 0 gamma, 1 linear (blending is done in gamma space here)
  bool ignoreAspectRatio = true;

  void modifyMesh(UiMesh& mesh, const Graphic& g, const RectTransform& rt, const UiBuildContext& ctx) override;
  static void bind(TypeBuilder<UIGradient>& b);
};

enum class EffectArea { RectTransform, Fit, Character };
ZELK_ENUM_NAMES(EffectArea, "RectTransform", "Fit", "Character");
enum class EffectUpdateMode { Normal, Physics, UnscaledTime };
ZELK_ENUM_NAMES(EffectUpdateMode, "Normal", "Physics", "UnscaledTime");

class UIShiny : public MeshEffect {
  ZELK_COMPONENT(UIShiny)
 public:
  float effectFactor = 0.5f;  // band position 0..1 (played sweeps drive it)
  float width = 0.192f;       // band width, fraction of the sweep
  float rotation = 135;       // band angle, degrees
  float softness = 1;
  float brightness = 0.85f;
  float gloss = 0.25f;
  EffectArea effectArea = EffectArea::RectTransform;
  bool play = true;
  bool loop = true;
  float duration = 2;   // seconds per sweep
  float loopDelay = 1;  // seconds between sweeps
  EffectUpdateMode updateMode = EffectUpdateMode::Normal;

  // The band position now: effectFactor, or the sweep's progress while playing.
  float currentFactor() const;
  void Play() { play = true, startTime_ = -1; }
  void Stop() { play = false; }

  void modifyMesh(UiMesh& mesh, const Graphic& g, const RectTransform& rt, const UiBuildContext& ctx) override;
  static void bind(TypeBuilder<UIShiny>& b);

 private:
  mutable double startTime_ = -1;
};

}  // namespace zelk
