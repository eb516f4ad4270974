/*
 * Passes the UI animation component types to registerTypes in one call, among them the base of the
 * animation events and DestroyAfterHide, which closeAndDestroy() adds to a dialog at run time.
 */
#include "ui_anim/fade_in_out.h"
#include "ui_anim/fade_in_out_advanced.h"
#include "ui_anim/panel_fade.h"
#include "ui_anim/panel_switch.h"
#include "ui_anim/rotate_loop.h"
#include "ui_anim/rotation_to_and_fro.h"
#include "ui_anim/scale_up_down.h"
#include "ui_anim/ui_slide_in.h"
#include "ui_anim/ui_view_animation_events.h"

namespace zelk {

void registerUiAnimTypes() {
  registerTypes<PanelFade, FadeInOut, FadeInOutAdvanced, RotateLoop, RotationToandFro, ScaleUpDown, UI_SlideIn,
                UIAnimationEventsBase, UIViewAnimationEvents, UIButtonAnimationEvents, UIToggleAnimationEvents, DestroyAfterHide>();
}

}  // namespace zelk
