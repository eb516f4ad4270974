/*
 * Holds the single record of identity and advertising settings, created on first access from its
 * asset or replaced from given text. Either way the record starts with placeholders, takes the
 * fields that could be read, and has its version text checked. The setters change this same
 * record, so their values are lost when it is reset or replaced.
 */
#include "economy/zelk_settings.h"

#include "economy/settings_file.h"
#include "platform/core/log.h"

namespace zelk {

void ApplicationBrand::bind(RecordBuilder<ApplicationBrand>& b) {
  b.field("BrandName", &ApplicationBrand::BrandName)
      .field("MoreAppURL_Android", &ApplicationBrand::MoreAppURL_Android)
      .field("MoreAppsURL_iOS", &ApplicationBrand::MoreAppsURL_iOS)
      .field("FB_URL", &ApplicationBrand::FB_URL)
      .field("Twitter_URL", &ApplicationBrand::Twitter_URL)
      .field("Instagram_URL", &ApplicationBrand::Instagram_URL)
      .field("GPlus_URL", &ApplicationBrand::GPlus_URL)
      .field("Youtube_URL", &ApplicationBrand::Youtube_URL)
      .field("MediationAppID", &ApplicationBrand::MediationAppID);
}

void ZELKSettings::bind(RecordBuilder<ZELKSettings>& b) {
  b.field("Brand", &ZELKSettings::Brand).field("AD_SHOW_DELAY", &ZELKSettings::AD_SHOW_DELAY, 60.0f);
// Each name in the list serves as member, JSON key and default text: IOS_APP_ID is read from the
// key "IOS_APP_ID" and defaults to that same string.
#define ZELK_SETTINGS_BIND(N) b.field(#N, &ZELKSettings::N, std::string(#N));
  ZELK_SETTINGS_TEXT_FIELDS(ZELK_SETTINGS_BIND)
#undef ZELK_SETTINGS_BIND
}

std::unique_ptr<ZELKSettings>& ZELKSettings::slot() {
  static std::unique_ptr<ZELKSettings> instance;
  return instance;
}

namespace {
// The ad start-up parses the version as a float; say so at load rather than at start-up.
void checkBundleVersion(const ZELKSettings& s) {
  const std::string& v = s.BUNDLE_VERSION;
  size_t used = 0;
  bool number = false;
  try {
    std::stof(v, &used);
    // `std::stof` stops at the first character it cannot use, so the whole text must be consumed:
    // "1.2" uses 3 of 3 and passes, "1.2.3" uses 3 of 5 and does not. Text with no number, or one
    // out of range, throws and leaves `number` false.
    number = used == v.size();
  } catch (...) {
  }
  if (!number && v != "BUNDLE_VERSION")  // the placeholder of a blank instance is expected
    logWarning(settingsResourcePath(ZELKSettings::kResourceName), ": BUNDLE_VERSION \"", v,
               "\" is not a decimal number; the update check reads it as 0");
}
}  // namespace

ZELKSettings& ZELKSettings::Instance() {
  auto& s = slot();
  if (!s) {
    s = std::make_unique<ZELKSettings>();
    loadSettingsAsset(kResourceName, recordTypeOf<ZELKSettings>(), s.get());
    checkBundleVersion(*s);
  }
  return *s;
}

void ZELKSettings::ResetInstance() { slot().reset(); }

ZELKSettings& ZELKSettings::LoadFromText(const std::string& text) {
  auto s = std::make_unique<ZELKSettings>();
  readSettingsText(kResourceName, text, recordTypeOf<ZELKSettings>(), s.get());
  checkBundleVersion(*s);
  // Swapped in last, which destroys the previous record and any references callers kept to it.
  slot() = std::move(s);
  return *slot();
}

void ZELKSettings::SetApplicationBrand(const ApplicationBrand& b) {
  // Copied field by field because assigning the whole struct would also overwrite Youtube_URL.
  ApplicationBrand& d = Instance().Brand;
  d.BrandName = b.BrandName;
  d.FB_URL = b.FB_URL;
  d.Twitter_URL = b.Twitter_URL;
  d.GPlus_URL = b.GPlus_URL;
  d.Instagram_URL = b.Instagram_URL;
  d.MoreAppsURL_iOS = b.MoreAppsURL_iOS;
  d.MoreAppURL_Android = b.MoreAppURL_Android;
  d.MediationAppID = b.MediationAppID;
}

}  // namespace zelk
