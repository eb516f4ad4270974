#include "platform/app/commands.h"
#include "ui_style/style_command.h"
#include "ui_style/zelk_ui_style_apply.h"

namespace zelk {

void registerUiStyleTypes() {
  registerTypes<ZELKUIStyleApply>();
  registerGameCommand("style", &runStyleCommand);
}

}  // namespace zelk
