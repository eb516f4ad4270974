/*
 * Registers the UI component types and gives the engine a factory that installs the UI module.
 */
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/effects.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_module.h"

namespace zelk {

// The abstract LayoutGroup and MeshEffect are not in the lists; the two concrete layout groups
// pull in LayoutGroup's fields through base<LayoutGroup>() in their own bind().
void registerUiTypes() {
  registerTypes<RectTransform, Canvas, CanvasGroup, Graphic, Image, RawImage, Text, Selectable, Button,
                HorizontalLayoutGroup, VerticalLayoutGroup, RectMask2D, Mask, Toggle,
                ToggleGroup, Slider, Scrollbar, InputField, InputCaret,
                Dropdown, DropdownBlocker, ScrollRect, Shadow, Outline, SoftShadow, UIGradient, UIShiny, FixedJoystick>();
  registerTypes<SafeArea>();
  // The lambda captures nothing and receives its engine when called, so registration needs no
  // Engine instance.
  Engine::registerModuleFactory(UiModule::kOrder, [](Engine& e) { UiModule::install(e); });
}

}  // namespace zelk
