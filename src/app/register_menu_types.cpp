/*
 * Registers the settings and information component types with the engine's type system, apart from
 * the other menu types.
 */
#include "app/company_info.h"
#include "app/controls_page.h"
#include "app/setting_controller.h"
#include "app/settings_widgets.h"
#include "platform/core/register_types.h"

namespace zelk {

void registerAppMenuTypes() {
  registerTypes<SettingController, QualitySettingsDropDown, BackgroundMusicVolume, EffectsVolume, CompanyInfo,
                ControlsPage>();
}

}  // namespace zelk
