#pragma once
// Fades a panel group in or out while one of two switches is on: `TextIn` raises its alpha by
// `FadeSpeed` per game second, `TextOut` lowers it (both on: they cancel). The switches stay as
// they are until changed from outside (FadeIn / FadeOut, or FadeInOutAdvanced beside it).
#include "platform/core/component.h"
#include "platform/ui/canvas_group.h"

namespace zelk {

class PanelFade : public Component {
  ZELK_COMPONENT(PanelFade)
 public:
  Ref<CanvasGroup> Panel_Group;  // taken from the own object on the first frame
  bool TextIn = false;
  bool TextOut = false;
  float FadeSpeed = 1.5f;  // alpha per second

  void start() override;
  void update() override;

  void FadeIn();
  void FadeOut();

  static void bind(TypeBuilder<PanelFade>& b) {
    b.field("Panel_Group", &PanelFade::Panel_Group)
        .field("TextIn", &PanelFade::TextIn, false)
        .field("TextOut", &PanelFade::TextOut, false)
        .field("FadeSpeed", &PanelFade::FadeSpeed, 1.5f)
        .method("FadeIn", &PanelFade::FadeIn)
        .method("FadeOut", &PanelFade::FadeOut);
  }
};

// The panel group a fade component drives: the one on its own object, else the one the scene
// named; logs once when there is none.
CanvasGroup* ownPanelGroup(Component& fader, Ref<CanvasGroup>& configured);

}  // namespace zelk
