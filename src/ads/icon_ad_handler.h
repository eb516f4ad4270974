#pragma once
// The icon advert: the game's own cross-promotion, a small square cycling through pictures of
// other apps downloaded from the settings' addresses, each for DelayPerAd seconds; a tap opens
// the store page of the icon shown. A picture that cannot be fetched is skipped after its delay.
#include "platform/core/component.h"
#include "platform/ui/image.h"

namespace zelk {

class IconAdHandler : public Component {
  ZELK_COMPONENT(IconAdHandler)
 public:
  Ref<RawImage> icon;
  int currentindex = 0;
  float DelayPerAd = 5;  // seconds of game time per icon; the settings' value replaces it
  int currentshowingiconindex = -1;

  void start() override;
  void NextIcon();
  void IconAdDidPressed();
  static void bind(TypeBuilder<IconAdHandler>& b);

 private:
  void fetch();
};

// Places its object where the scene's "IconAdPosition" object is.
class IconAdPosition : public Component {
  ZELK_COMPONENT(IconAdPosition)
 public:
  void start() override;
  static void bind(TypeBuilder<IconAdPosition>&) {}
};

}  // namespace zelk
