#pragma once
// Selectable: the shared part of every control (button, toggle, slider, scrollbar, dropdown,
// input field): the interactable switch, the state (normal, highlighted, pressed, selected,
// disabled) and how the state shows: tinting the target graphic with the five-colour block,
// swapping its sprite, or setting an animator trigger.
#include <string>

#include "platform/core/field_codec.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_behaviour.h"

namespace zelk {

class Image;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
ZELK_ENUM_NAMES(SelectionState, "Normal", "Highlighted", "Pressed", "Selected", "Disabled");
enum class Transition { None, ColorTint, SpriteSwap, Animation };
ZELK_ENUM_NAMES(Transition, "None", "ColorTint", "SpriteSwap", "Animation");

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color selectedColor{0.961f, 0.961f, 0.961f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;  // 1..5
  float fadeDuration = 0.1f;  // seconds of real time

  Color of(SelectionState s) const;
  static void bind(RecordBuilder<ColorBlock>& b);
};

struct SpriteState {
  Sprite highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
  static void bind(RecordBuilder<SpriteState>& b);
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal", highlightedTrigger = "Highlighted", pressedTrigger = "Pressed",
              selectedTrigger = "Selected", disabledTrigger = "Disabled";
  static void bind(RecordBuilder<AnimationTriggers>& b);
};

class Selectable : public UiBehaviour {
  ZELK_COMPONENT(Selectable)
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  AnimationTriggers animationTriggers;
  Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
  // Takes the keyboard / gamepad focus first when its screen opens; on a panel that does not
  // cover the screen (a tip over the driving view) it is focused as well, so Return or gamepad A
  // presses it while the arrows keep driving.
  bool selectOnOpen = false;

  // Interactable and allowed by every enclosing panel group.
  bool isInteractable() const;
  SelectionState currentState() const { return state_; }
  bool isPointerDown() const { return pressCount_ > 0; }
  bool isHighlighted() const { return hoverCount_ > 0; }
  bool isSelected() const { return selected_; }
  void Select();  // takes the keyboard focus
  void SetInteractable(bool on) { interactable = on; }

  uint32_t pointerCaps() const override { return kUiPress | kUiHover | kUiSelect; }
  void onPointerDown(const UiPointer&) override;
  void onPointerUp(const UiPointer&) override;
  void onPointerEnter(const UiPointer&) override { ++hoverCount_; }
  void onPointerExit(const UiPointer&) override { hoverCount_ = hoverCount_ > 0 ? hoverCount_ - 1 : 0; }
  void onSelect() override { selected_ = true; }
  void onDeselect() override { selected_ = false; }
  void uiUpdate(Engine&, float seconds) override;
  void onDisable() override;

  static void bind(TypeBuilder<Selectable>& b);

 protected:
  Graphic* target() const;

 private:
  SelectionState state_ = SelectionState::Normal;
  bool stateShown_ = false;
  int pressCount_ = 0, hoverCount_ = 0;
  bool selected_ = false;
  Color tintFrom_ = Color::white(), tintTo_ = Color::white();
  float tintElapsed_ = 0;
  Sprite originalSprite_;
  bool haveOriginal_ = false;
};

}  // namespace zelk
