#pragma once
// Image: draws a sprite (or a plain rectangle without one) tinted by its colour, stretched
// (Simple), 9-sliced by the sprite's borders (Sliced), repeated (Tiled) or partly filled (Filled:
// bars and radial wipes, by fillAmount 0..1). With alphaHitTestMinimumThreshold above 0 a pointer
// only hits where the sprite's alpha reaches the threshold.
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace zelk {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  ZELK_COMPONENT(Image)
 public:
  Sprite sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom-left,
  // 1 top-left, 2 top-right, 3 bottom-right. Radial180: 0 bottom, 1 left, 2 top, 3 right.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
  float alphaHitTestMinimumThreshold = 0;

  void populateMesh(UiMesh& mesh, const RectTransform& rt, const UiBuildContext& ctx) override;
  bool hitTestLocal(Vec2 local, const RectTransform& rt) const override;
  Vec2 preferredSize() override;

  void SetFillAmount(float f) { fillAmount = clamp01(f); }
  void SetSprite(Sprite s) { sprite = std::move(s); }

  static void bind(TypeBuilder<Image>& b) {
    b.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::imageType, ImageType::Simple)
        .field("fillMethod", &Image::fillMethod, FillMethod::Radial360)
        .field("fillAmount", &Image::fillAmount, 1.0f)
        .field("fillOrigin", &Image::fillOrigin, 0)
        .field("fillClockwise", &Image::fillClockwise, true)
        .field("fillCenter", &Image::fillCenter, true)
        .field("preserveAspect", &Image::preserveAspect, false)
        .field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold, 0.0f)
        .method("SetFillAmount", &Image::SetFillAmount);
  }

 private:
  Rect drawnRect(const RectTransform& rt) const;  // the rectangle after preserveAspect
};

// RawImage: a whole texture (a downloaded picture), with a uv rectangle ((0, 0) top-left).
class RawImage : public Graphic {
  ZELK_COMPONENT(RawImage)
 public:
  PictureRef texture;
  Rect uvRect{0, 0, 1, 1};

  void setTexture(std::shared_ptr<Texture> t) {
    texture.path.clear();
    texture.asset = std::move(t);
  }
  void populateMesh(UiMesh& mesh, const RectTransform& rt, const UiBuildContext& ctx) override;
  Vec2 preferredSize() override;

  static void bind(TypeBuilder<RawImage>& b) {
    b.base<Graphic>().field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect, Rect{0, 0, 1, 1});
  }
};

ZELK_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled");
ZELK_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");

}  // namespace zelk
