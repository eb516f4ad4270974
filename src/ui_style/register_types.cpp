/*
 * Makes the style components known to the platform's type registry and binds the tool command
 * "style" to runStyleCommand, all in one call.
 */
#include "platform/app/commands.h"
#include "ui_style/colour_theme.h"
#include "ui_style/icon_font.h"
#include "ui_style/icon_label.h"
#include "ui_style/style_command.h"
#include "ui_style/ui_sound_feedback.h"
#include "ui_style/zelk_ui_style_apply.h"

namespace zelk {

void registerUiStyleTypes() {
  registerTypes<ZELKUIStyleApply, ButtonClickSound, SelectableSoundHandler, TogleHandler, UI_ColorSelector, UI_ColorApply,
                IconFontBrowser, IconLabel, ColorPick, ImageAlphaHitThreshold>();
  registerToolCommand("style", &runStyleCommand);
}

}  // namespace zelk
