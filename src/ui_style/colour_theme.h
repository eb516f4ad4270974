#pragma once
// The run-time colour theme: four colours kept in the preference store under "MainColor",
// "SecondaryColor", "TextColor" and "SecondaryTextColor" followed by "R", "G", "B" or "A"
// (floats 0..1; absent keys read 0). A selector publishes a set of colours; appliers on buttons,
// images and text labels read the store every frame, so they follow a new choice at once and
// the choice survives restarts.
#include <string>

#include "platform/core/component.h"

namespace zelk {

struct UI_ColorBlock {
  Color MainColor{0, 0, 0, 0}, SecondaryColor{0, 0, 0, 0}, TextColor{0, 0, 0, 0}, SecondaryTextColor{0, 0, 0, 0};
  static void bind(RecordBuilder<UI_ColorBlock>& b) {
    b.field("MainColor", &UI_ColorBlock::MainColor, Color{0, 0, 0, 0})
        .field("SecondaryColor", &UI_ColorBlock::SecondaryColor, Color{0, 0, 0, 0})
        .field("TextColor", &UI_ColorBlock::TextColor, Color{0, 0, 0, 0})
        .field("SecondaryTextColor", &UI_ColorBlock::SecondaryTextColor, Color{0, 0, 0, 0});
  }
};

enum ContentType_ : int { ContentType_Main = 0, ContentType_Secondary = 1 };

class UI_ColorSelector : public Component {
  ZELK_COMPONENT(UI_ColorSelector)
 public:
  UI_ColorBlock SelectedColorBlock;

  void update() override;
  void SetColorWithPrefix(const std::string& prefix, Color c);
  void SetColor(int) {}

  static void bind(TypeBuilder<UI_ColorSelector>& b) {
    b.field("SelectedColorBlock", &UI_ColorSelector::SelectedColorBlock).method("SetColor", &UI_ColorSelector::SetColor);
  }
};

class UI_ColorApply : public Component {
  ZELK_COMPONENT(UI_ColorApply)
 public:
  int Type = ContentType_Main;
  bool Inverted = false;
  // While no colour has ever been published (a fresh store), leave the element as drawn instead
  // of painting it with the unset colours, which read as fully transparent black.
  bool KeepUntilChosen = false;
  Color MainColor{0, 0, 0, 0}, SecondaryColor{0, 0, 0, 0}, TextColor{0, 0, 0, 0}, SecondaryTextColor{0, 0, 0, 0};

  void update() override;
  static Color GetColorWithPrefix(const std::string& prefix);
  static Color Inverse(Color c) { return {1 - c.r, 1 - c.g, 1 - c.b, c.a}; }
  void SetButtonColor();
  void SetImageColor();
  void SetTextColor();

  static void bind(TypeBuilder<UI_ColorApply>& b) {
    b.field("Type", &UI_ColorApply::Type, int(ContentType_Main))
        .field("Inverted", &UI_ColorApply::Inverted, false)
        .field("KeepUntilChosen", &UI_ColorApply::KeepUntilChosen, false)
        .field("MainColor", &UI_ColorApply::MainColor, Color{0, 0, 0, 0})
        .field("SecondaryColor", &UI_ColorApply::SecondaryColor, Color{0, 0, 0, 0})
        .field("TextColor", &UI_ColorApply::TextColor, Color{0, 0, 0, 0})
        .field("SecondaryTextColor", &UI_ColorApply::SecondaryTextColor, Color{0, 0, 0, 0})
        .method("SetButtonColor", &UI_ColorApply::SetButtonColor)
        .method("SetImageColor", &UI_ColorApply::SetImageColor)
        .method("SetTextColor", &UI_ColorApply::SetTextColor);
  }
};

}  // namespace zelk
