/*
 * Edits and shows the player's company profile, with the preference store as the meeting point:
 * typed names and chosen pictures are written there, and the screens read them back from it.
 * start() either fills the profile from stored values or opens the editing screen, and update()
 * copies names and pictures to the main menu each frame, so edits need no notification. Picking a
 * picture takes two steps: a select method changes the index in memory and the preview, and the
 * matching choose method stores that index. Stored indices pass through storedIndex() before a
 * picture is shown.
 */
#include "app/company_info.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
void show(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
void setText(const Ref<Text>& t, std::string s) {
  if (Text* text = t.get()) text->SetText(std::move(s));
}
// An index outside the list, and so any index into an empty list, leaves the image with its
// present sprite.
void setPicture(Image* image, const std::vector<Sprite>& list, int index) {
  if (image && index >= 0 && size_t(index) < list.size()) image->SetSprite(list[size_t(index)]);
}
// A name of spaces only is no name.
bool isBlank(const std::string& s) {
  // all_of is true for an empty range, so an empty string counts as blank too.
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}
// Writes to the placeholder object's text and leaves the field's own text alone.
void showPlaceholder(const Ref<InputField>& field, const std::string& text) {
  InputField* f = field.get();
  SceneObject* placeholder = f ? f->placeholder.get() : nullptr;
  if (auto* t = placeholder ? placeholder->getComponent<Text>() : nullptr) t->SetText(text);
}
}  // namespace

void CompanyInfo::bind(TypeBuilder<CompanyInfo>& b) {
  b.field("sound", &CompanyInfo::sound)
      .field("Logo_Sprites", &CompanyInfo::Logo_Sprites)
      .field("Avatar_Sprites", &CompanyInfo::Avatar_Sprites)
      .field("OwnerName", &CompanyInfo::OwnerName)
      .field("CompanyName", &CompanyInfo::CompanyName)
      .field("DriverAvatar", &CompanyInfo::DriverAvatar)
      .field("CompanyLogo", &CompanyInfo::CompanyLogo)
      .field("EditScreen", &CompanyInfo::EditScreen).required()
      .field("Profile", &CompanyInfo::Profile).required()
      .field("LogoSelection", &CompanyInfo::LogoSelection)
      .field("AvatarSelection", &CompanyInfo::AvatarSelection)
      .field("MainEditingInfo", &CompanyInfo::MainEditingInfo)
      .field("SettingDailogue", &CompanyInfo::SettingDailogue)
      .field("Logo", &CompanyInfo::Logo)
      .field("Avatar", &CompanyInfo::Avatar)
      .field("companyName", &CompanyInfo::companyName).required()
      .field("DriverName", &CompanyInfo::DriverName).required()
      .field("TotalVehicles", &CompanyInfo::TotalVehicles)
      .field("TotalLevels", &CompanyInfo::TotalLevels)
      .field("TotalIncome", &CompanyInfo::TotalIncome)
      .field("selectedAvatar", &CompanyInfo::selectedAvatar, 0)
      .field("selectedLogo", &CompanyInfo::selectedLogo, 0)
      .field("Dialog", &CompanyInfo::Dialog).required()
      .field("DriverAvatarInMM", &CompanyInfo::DriverAvatarInMM)
      .field("LogoImageInMM", &CompanyInfo::LogoImageInMM)
      .field("CompanyNameInMM", &CompanyInfo::CompanyNameInMM)
      .field("OwnerNameInMM", &CompanyInfo::OwnerNameInMM)
      .method("CompanyProfilePressed", &CompanyInfo::CompanyProfilePressed)
      .method("EditButtonPressed", &CompanyInfo::EditButtonPressed)
      .method("closeCompanyScreen", &CompanyInfo::closeCompanyScreen)
      .method("LogoSelectionButtonPressed", &CompanyInfo::LogoSelectionButtonPressed)
      .method("AvatarSelectionButtonPressed", &CompanyInfo::AvatarSelectionButtonPressed)
      .method("MM_LogoSelectionButtonPressed", &CompanyInfo::MM_LogoSelectionButtonPressed)
      .method("MM_AvatarSelectionButtonPressed", &CompanyInfo::MM_AvatarSelectionButtonPressed)
      .method("SelectLogo", &CompanyInfo::SelectLogo)
      .method("SelectAvatar", &CompanyInfo::SelectAvatar)
      .method("ChooseLogo", &CompanyInfo::ChooseLogo)
      .method("ChooseAvatar", &CompanyInfo::ChooseAvatar)
      .method("OnEndEditString_CompanyName", &CompanyInfo::OnEndEditString_CompanyName)
      .method("OnEndEditString_DriverName", &CompanyInfo::OnEndEditString_DriverName)
      .method("Close", &CompanyInfo::Close)
      .method("AllBusSettings", &CompanyInfo::AllBusSettings)
      .method("LogoSettings", &CompanyInfo::LogoSettings);
}

void CompanyInfo::click() {
  if (SoundController* s = sound.get()) s->ButtonClick();
}

// Returns a usable index without altering the store: with 5 pictures a stored 7 gives 0, and the 7
// stays stored until a choice is saved. `warned` must belong to the same key and last between
// calls, because update() comes here each frame and would otherwise log each time.
int CompanyInfo::storedIndex(const char* key, const std::vector<Sprite>& list, bool& warned) {
  const int stored = prefs().getInt(key, 0);
  if (stored >= 0 && size_t(stored) < list.size()) return stored;
  // An empty list logs nothing here, since start() has already reported it; setPicture() then
  // rejects the returned 0.
  if (!warned && !list.empty())
    logWarning("CompanyInfo: stored \"", key, "\" ", stored, " is not one of the ", list.size(),
               " pictures; showing picture 0");
  warned = true;
  return 0;
}

// Serves the main menu's images from update() and the profile's from Close(). It leaves
// selectedAvatar and selectedLogo untouched, so a preview not yet stored survives the calls made
// each frame.
void CompanyInfo::showStoredPictures(Image* avatar, Image* logo) {
  setPicture(avatar, Avatar_Sprites, storedIndex(kSelectedAvatarKey, Avatar_Sprites, warnedAvatar_));
  setPicture(logo, Logo_Sprites, storedIndex(kSelectedLogoKey, Logo_Sprites, warnedLogo_));
}

void CompanyInfo::start() {
  if (Avatar_Sprites.empty() || Logo_Sprites.empty())
    logWarning("CompanyInfo on \"", object().path(), "\": ", Avatar_Sprites.size(), " avatars and ", Logo_Sprites.size(),
               " logos; the pictures without a list stay as they are");
  Preferences& store = prefs();
  // A driver name that was stored blank counts as none: the player is asked again.
  if (store.hasKey(kDriverNameKey) && !isBlank(store.getString(kDriverNameKey))) loadProfile();
  else show(EditScreen, true);
  // Levels and coins are read only here, so a change made while the scene runs does not reach
  // these texts.
  setText(TotalLevels, std::to_string(store.getInt("TotalLevels")));
  setText(TotalVehicles, "0");
  setText(TotalIncome, std::to_string(store.getInt("TotalCoins")));
}

// Also sets selectedAvatar and selectedLogo to the checked stored values, so pressing a choose
// button without picking anything stores the picture already shown.
void CompanyInfo::loadProfile() {
  Preferences& store = prefs();
  const std::string company = store.getString(kCompanyNameKey), driver = store.getString(kDriverNameKey);
  setText(CompanyName, company);
  setText(OwnerName, driver);
  selectedAvatar = storedIndex(kSelectedAvatarKey, Avatar_Sprites, warnedAvatar_);
  setPicture(DriverAvatar.get(), Avatar_Sprites, selectedAvatar);
  setPicture(Avatar.get(), Avatar_Sprites, selectedAvatar);
  selectedLogo = storedIndex(kSelectedLogoKey, Logo_Sprites, warnedLogo_);
  setPicture(CompanyLogo.get(), Logo_Sprites, selectedLogo);
  setPicture(Logo.get(), Logo_Sprites, selectedLogo);
  // Without a stored company name the placeholder from the scene stays.
  if (store.hasKey(kCompanyNameKey)) showPlaceholder(companyName, company);
  if (store.hasKey(kDriverNameKey)) showPlaceholder(DriverName, driver);
}

void CompanyInfo::update() {
  showStoredPictures(DriverAvatarInMM.get(), LogoImageInMM.get());
  setText(CompanyNameInMM, prefs().getString(kCompanyNameKey));
  setText(OwnerNameInMM, prefs().getString(kDriverNameKey));
}

void CompanyInfo::CompanyProfilePressed() {
  show(Profile, true);
  click();
}

void CompanyInfo::EditButtonPressed() {
  show(EditScreen, true);
  show(Profile, false);
  click();
}

void CompanyInfo::closeCompanyScreen() {
  show(Profile, false);
  show(EditScreen, false);
  click();
}

void CompanyInfo::LogoSelectionButtonPressed() {
  show(LogoSelection, true);
  show(AvatarSelection, false);
  click();
}

void CompanyInfo::AvatarSelectionButtonPressed() {
  show(AvatarSelection, true);
  show(LogoSelection, false);
  show(MainEditingInfo, false);
  click();
}

void CompanyInfo::MM_LogoSelectionButtonPressed() {
  show(EditScreen, true);
  show(LogoSelection, true);
  show(AvatarSelection, false);
  show(MainEditingInfo, false);
  click();
}

void CompanyInfo::MM_AvatarSelectionButtonPressed() {
  show(EditScreen, true);
  show(AvatarSelection, true);
  show(LogoSelection, false);
  show(MainEditingInfo, false);
  show(SettingDailogue, false);
  click();
}

void CompanyInfo::SelectLogo(int i) {
  // A picker button beyond the list is a scene fault: the choice stays where it was.
  if (i < 0 || size_t(i) >= Logo_Sprites.size()) {
    logError("CompanyInfo: logo ", i, " is not one of the ", Logo_Sprites.size(), " logos");
    return;
  }
  selectedLogo = i;
  setPicture(Logo.get(), Logo_Sprites, i);
}

// With 5 avatars, 0 to 4 are accepted; a 5 is logged and both the preview and selectedAvatar keep
// their values, so a following ChooseAvatar() stores the earlier pick.
void CompanyInfo::SelectAvatar(int i) {
  if (i < 0 || size_t(i) >= Avatar_Sprites.size()) {
    logError("CompanyInfo: avatar ", i, " is not one of the ", Avatar_Sprites.size(), " avatars");
    return;
  }
  selectedAvatar = i;
  setPicture(Avatar.get(), Avatar_Sprites, i);
}

void CompanyInfo::ChooseLogo() {
  prefs().setInt(kSelectedLogoKey, selectedLogo);
  // The stored index has just been replaced, so a bad value found after this gets a log line of
  // its own again.
  warnedLogo_ = false;
  show(LogoSelection, false);
  show(MainEditingInfo, true);
  click();
}

void CompanyInfo::ChooseAvatar() {
  show(AvatarSelection, false);
  show(MainEditingInfo, true);
  prefs().setInt(kSelectedAvatarKey, selectedAvatar);
  warnedAvatar_ = false;
  click();
}

// Saved as soon as editing ends, which lets Close() read the names from the store instead of the
// fields.
void CompanyInfo::OnEndEditString_CompanyName() {
  logInfo("On end edit string company name");
  if (InputField* f = companyName.get()) prefs().setString(kCompanyNameKey, f->text);
}

void CompanyInfo::OnEndEditString_DriverName() {
  if (InputField* f = DriverName.get()) prefs().setString(kDriverNameKey, f->text);
}

// The editing screen is hidden only when a driver name that is not blank is stored; otherwise
// Dialog is shown and the editing screen stays as it is. The company name is not checked. Pictures
// are refreshed before that test, so they follow the store either way, while the two name texts
// change only on success.
void CompanyInfo::Close() {
  show(Profile, false);
  click();
  showStoredPictures(DriverAvatar.get(), CompanyLogo.get());
  Preferences& store = prefs();
  // The same test as in start(), so a name accepted here also loads the profile at the next start.
  if (!store.hasKey(kDriverNameKey) || isBlank(store.getString(kDriverNameKey))) {
    show(Dialog, true);
    return;
  }
  show(EditScreen, false);
  setText(CompanyName, store.getString(kCompanyNameKey));
  setText(OwnerName, store.getString(kDriverNameKey));
}

}  // namespace zelk
