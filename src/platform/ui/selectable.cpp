/*
 * Turns pointer and focus events into one of five states and shows that state on a graphic or an
 * animator. The event handlers only change two counters and a selected flag; uiUpdate reads them,
 * picks the state and runs the chosen transition. Focus takes a detour: Select asks the UiModule,
 * and the flag itself is set in onSelect and cleared in onDeselect. onDisable resets the input
 * state, so a control that comes back starts afresh.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_module.h"

namespace zelk {

// Scales the state's colour by the multiplier, alpha included, and caps each channel at 1. With a
// multiplier of 2 the default disabled alpha 0.502 becomes 1.004, capped to 1, so the control is
// no longer translucent.
Color ColorBlock::of(SelectionState s) const {
  Color c = normalColor;
  switch (s) {
    case SelectionState::Highlighted: c = highlightedColor; break;
    case SelectionState::Pressed: c = pressedColor; break;
    case SelectionState::Selected: c = selectedColor; break;
    case SelectionState::Disabled: c = disabledColor; break;
    default: break;
  }
  float m = std::clamp(colorMultiplier, 1.0f, 5.0f);
  return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void ColorBlock::bind(RecordBuilder<ColorBlock>& b) {
  // A default-made block supplies the colour defaults, so they stand only in the struct. The
  // multiplier and fade defaults below are written out again and must be kept equal to the
  // struct's.
  ColorBlock d;
  b.field("normalColor", &ColorBlock::normalColor, d.normalColor)
      .field("highlightedColor", &ColorBlock::highlightedColor, d.highlightedColor)
      .field("pressedColor", &ColorBlock::pressedColor, d.pressedColor)
      .field("selectedColor", &ColorBlock::selectedColor, d.selectedColor)
      .field("disabledColor", &ColorBlock::disabledColor, d.disabledColor)
      .field("colorMultiplier", &ColorBlock::colorMultiplier, 1.0f)
      .field("fadeDuration", &ColorBlock::fadeDuration, 0.1f);
}

void SpriteState::bind(RecordBuilder<SpriteState>& b) {
  b.field("highlightedSprite", &SpriteState::highlightedSprite)
      .field("pressedSprite", &SpriteState::pressedSprite)
      .field("selectedSprite", &SpriteState::selectedSprite)
      .field("disabledSprite", &SpriteState::disabledSprite);
}

void AnimationTriggers::bind(RecordBuilder<AnimationTriggers>& b) {
  // These names repeat the member initialisers of the struct; change both together.
  b.field("normalTrigger", &AnimationTriggers::normalTrigger, std::string("Normal"))
      .field("highlightedTrigger", &AnimationTriggers::highlightedTrigger, std::string("Highlighted"))
      .field("pressedTrigger", &AnimationTriggers::pressedTrigger, std::string("Pressed"))
      .field("selectedTrigger", &AnimationTriggers::selectedTrigger, std::string("Selected"))
      .field("disabledTrigger", &AnimationTriggers::disabledTrigger, std::string("Disabled"));
}

void Selectable::bind(TypeBuilder<Selectable>& b) {
  b.field("interactable", &Selectable::interactable, true)
      .field("transition", &Selectable::transition, Transition::ColorTint)
      .field("colors", &Selectable::colors)
      .field("spriteState", &Selectable::spriteState)
      .field("animationTriggers", &Selectable::animationTriggers)
      .field("targetGraphic", &Selectable::targetGraphic)
      .field("selectOnOpen", &Selectable::selectOnOpen, false)
      .method("Select", &Selectable::Select)
      .method("SetInteractable", &Selectable::SetInteractable);
}

// The control's own switch is tested first, then the enabled groups from its own object up to the
// root. A single group that is not interactable is enough to refuse.
bool Selectable::isInteractable() const {
  if (!interactable) return false;
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    bool stop = false;
    for (Component* c : o->components()) {  // asked every frame: no list built
      const CanvasGroup* g = componentAs<CanvasGroup>(c);
      if (!g || !g->enabled()) continue;
      if (!g->interactable) return false;
      // Acts only after the inner loop, so the other groups on this object still count; only the
      // objects above are skipped.
      stop |= g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

// Looks the graphic up anew on each call while the reference is empty. The result can be null, so
// callers test it.
Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().getComponent<Graphic>();
}

// Does not touch selected_ itself, and without a UiModule nothing happens.
void Selectable::Select() {
  if (UiModule* ui = UiModule::of(engine())) ui->setSelected(this);
}

// The press is counted even when the control is not interactable, so the matching release
// balances. A count instead of a flag keeps the control down while one of two pointers is still
// pressed.
void Selectable::onPointerDown(const UiPointer&) {
  ++pressCount_;
  if (isInteractable()) Select();
}

// Stops at zero because onDisable may have cleared the count before the release arrives. At -1 the
// next press would only bring it back to 0 and would not show.
void Selectable::onPointerUp(const UiPointer&) { pressCount_ = pressCount_ > 0 ? pressCount_ - 1 : 0; }

// Gives up the focus, sets the tint back to white and clears stateShown_, which makes the next
// uiUpdate treat its state as new and apply the transition again.
void Selectable::onDisable() {
  pressCount_ = hoverCount_ = 0;
  if (selected_) {
    if (UiModule* ui = UiModule::of(engine())) ui->setSelected(nullptr);
    // Cleared here as well, so the flag is also reset when there is no UiModule.
    selected_ = false;
  }
  if (Graphic* g = target()) g->transitionTint = Color::white();
  stateShown_ = false;
}

void Selectable::uiUpdate(Engine& e, float seconds) {
  // Pressed only while the pointer that went down is still over the control. A focus the UI
  // gave by itself shows only once the player navigates with keys or a gamepad.
  UiModule* ui = UiModule::of(e);
  bool selectedShown = selected_ && (!ui || ui->selectionShown());
  // The order is the priority. A selected control whose pointer is held but has moved off it shows
  // Selected, not Pressed; one both selected and hovered also shows Selected.
  SelectionState s = !isInteractable()                  ? SelectionState::Disabled
                     : pressCount_ > 0 && hoverCount_ > 0 ? SelectionState::Pressed
                     : selectedShown                      ? SelectionState::Selected
                     : hoverCount_ > 0                    ? SelectionState::Highlighted
                                                          : SelectionState::Normal;
  bool changed = !stateShown_ || s != state_;
  state_ = s;
  stateShown_ = true;
  Graphic* g = target();
  switch (transition) {
    case Transition::ColorTint:
      if (g) {
        // A colour block changed while the state stayed (a run-time colour theme) fades too.
        if (changed || !(colors.of(s) == tintTo_)) {
          // Starts from the tint on screen, not from the old target, so a fade cut short by a new
          // state goes on without a jump.
          tintFrom_ = g->transitionTint;
          tintTo_ = colors.of(s);
          tintElapsed_ = 0;
        }
        // Added after the reset, so the first frame already moves: 0.025 s into a 0.1 s fade gives
        // t = 0.25.
        tintElapsed_ += seconds;
        // A duration of zero applies the target at once and avoids the division. The clamp holds
        // the target once the fade is over, while the elapsed time keeps growing.
        float t = colors.fadeDuration > 0 ? clamp01(tintElapsed_ / colors.fadeDuration) : 1.0f;
        g->transitionTint = lerp(tintFrom_, tintTo_, t);
      }
      break;
    case Transition::SpriteSwap:
      if (auto* img = dynamic_cast<Image*>(g); img && changed) {
        // Taken once, before the first swap, because afterwards the image may hold one of the
        // state sprites.
        if (!haveOriginal_) originalSprite_ = img->sprite, haveOriginal_ = true;
        const Sprite* swap = s == SelectionState::Highlighted ? &spriteState.highlightedSprite
                             : s == SelectionState::Pressed   ? &spriteState.pressedSprite
                             : s == SelectionState::Selected  ? &spriteState.selectedSprite
                             : s == SelectionState::Disabled  ? &spriteState.disabledSprite
                                                              : nullptr;
        // Normal, and states whose sprite is empty, go back to the original.
        img->sprite = swap && *swap ? *swap : originalSprite_;
      }
      break;
    case Transition::Animation:
      // The animator type is looked up by name, so this code does not depend on its header. The
      // trigger is sent only when the state changes, not on every update.
      if (const TypeInfo* animator = TypeRegistry::find("Animator");
          changed && animator && object().getComponent(*animator)) {
        const std::string& trig = s == SelectionState::Highlighted ? animationTriggers.highlightedTrigger
                                  : s == SelectionState::Pressed   ? animationTriggers.pressedTrigger
                                  : s == SelectionState::Selected  ? animationTriggers.selectedTrigger
                                  : s == SelectionState::Disabled  ? animationTriggers.disabledTrigger
                                                                   : animationTriggers.normalTrigger;
        callOperation(object(), "Animator", "SetTrigger", Variant(trig));
      }
      break;
    default: break;
  }
}

}  // namespace zelk
