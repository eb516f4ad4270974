/*
 * Carries four theme colours from a selector to any number of appliers through the preference
 * store, one float key per channel. Each frame the selector compares its block with the store and
 * writes the differences, while an applier reads the colours back and paints the button, image or
 * text on its own object. Neither side refers to the other, so the key names, prefix plus channel
 * letter, must match on both.
 */
#include "ui_style/colour_theme.h"

#include "platform/store/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zelk {

void UI_ColorSelector::SetColorWithPrefix(const std::string& prefix, Color c) {
  Preferences& store = prefs();
  const float channels[4] = {c.r, c.g, c.b, c.a};
  const char* suffix[4] = {"R", "G", "B", "A"};
  for (int i = 0; i < 4; ++i) {
    // The hasKey test matters for a channel of 0: an absent key also reads 0, so comparing values
    // alone would never create it, and an applier with KeepUntilChosen would go on waiting for
    // "MainColorR".
    const std::string key = prefix + suffix[i];
    // Published every frame: write only what changed, so the store is not rewritten 60 times a second.
    if (!store.hasKey(key) || store.getFloat(key) != channels[i]) store.setFloat(key, channels[i]);
  }
}

void UI_ColorSelector::update() {
  SetColorWithPrefix("MainColor", SelectedColorBlock.MainColor);
  SetColorWithPrefix("SecondaryColor", SelectedColorBlock.SecondaryColor);
  SetColorWithPrefix("TextColor", SelectedColorBlock.TextColor);
  SetColorWithPrefix("SecondaryTextColor", SelectedColorBlock.SecondaryTextColor);
}

Color UI_ColorApply::GetColorWithPrefix(const std::string& prefix) {
  Preferences& store = prefs();
  return {store.getFloat(prefix + "R"), store.getFloat(prefix + "G"), store.getFloat(prefix + "B"),
          store.getFloat(prefix + "A")};
}

void UI_ColorApply::update() {
  if (KeepUntilChosen && !prefs().hasKey("MainColorR")) return;  // the selector writes every key at once
  MainColor = GetColorWithPrefix("MainColor");
  SecondaryColor = GetColorWithPrefix("SecondaryColor");
  TextColor = GetColorWithPrefix("TextColor");
  SecondaryTextColor = GetColorWithPrefix("SecondaryTextColor");
  // A button takes precedence over an image on the same object, whose own colour is then left
  // alone; a text is painted in either case.
  if (getComponent<Button>()) SetButtonColor();
  else if (getComponent<Image>()) SetImageColor();
  if (getComponent<Text>()) SetTextColor();
}

void UI_ColorApply::SetButtonColor() {
  auto* b = getComponent<Button>();
  if (!b) return;
  const bool main = Type == ContentType_Main;
  b->colors.normalColor = b->colors.highlightedColor = main ? MainColor : SecondaryColor;
  b->colors.pressedColor = main ? SecondaryColor : MainColor;
}

void UI_ColorApply::SetImageColor() {
  auto* i = getComponent<Image>();
  if (!i) return;
  const Color c = Type == ContentType_Main ? MainColor : SecondaryColor;
  // Inverse keeps alpha: (0.2, 0.5, 1, 0.8) becomes (0.8, 0.5, 0, 0.8).
  i->color = Inverted ? Inverse(c) : c;
}

void UI_ColorApply::SetTextColor() {
  auto* t = getComponent<Text>();
  if (!t) return;
  const Color c = Type == ContentType_Main ? TextColor : SecondaryTextColor;
  t->color = Inverted ? Inverse(c) : c;
}

}  // namespace zelk
