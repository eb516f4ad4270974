/*
 * Prepares the level-selection screen and carries the picked level to the play scene. The start
 * method settles the layout, the level total and the unlocked count in that order, then passes
 * each button's state to its LevelSelectionButton. Later a press reaches LevelDidSelected, which
 * keeps the index in sLevelNo, and NextButtonPressed stores that index before it requests the
 * scene. Totals, unlocked count and selected level are kept in the preferences.
 */
#include "app/level_selection.h"

#include <algorithm>

#include "app/menu_steps.h"
#include "app/zelk_application.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"
#include "platform/ui/selectable.h"

namespace zelk {

void SelectionSceneButtons::bind(TypeBuilder<SelectionSceneButtons>& b) {
  using S = SelectionSceneButtons;
  // The defaults given here repeat the member initialisers in the header, so a change to one needs
  // the same change in the other.
  b.field("sLevelNo", &S::sLevelNo, 0)
      .field("TotalLevels", &S::TotalLevels, 0)
      .field("sounds", &S::sounds)
      .field("LevelButtonsParent", &S::LevelButtonsParent)
      .field("LevelButtons", &S::LevelButtons)
      .field("UnlockedLevelsCount", &S::UnlockedLevelsCount, 0)
      .field("LevelButtonStyleParents", &S::LevelButtonStyleParents)
      .field("SelectedLevelButtonStyle", &S::SelectedLevelButtonStyle, 0)
      .field("NotUsed", &S::NotUsed, false)
      .field("BackSceneName", &S::BackSceneName, std::string("MainMenu"))
      .field("PlaySceneName", &S::PlaySceneName, std::string("GamePlay"))
      .method("LevelDidSelected", &S::LevelDidSelected)
      .method("NextButtonPressed", &S::NextButtonPressed)
      .method("BackButtonPress", &S::BackButtonPress)
      .method("ProductsPurchaseButtonPressed", &S::ProductsPurchaseButtonPressed);
}

void SelectionSceneButtons::start() {
  SelectedLevelButtonStyle = ZELKGameplaySettings::getButtonsTypeInLevelSelectionIndex();
  prefs().setInt("TotalLevels", kLevelsPerMode);
  // On an empty list none_of is true, so a screen with no layouts, or with only empty entries,
  // stops at the return below. Past that point at least one entry is set, which is what lets the
  // search for the first layout end.
  NotUsed = std::none_of(LevelButtonStyleParents.begin(), LevelButtonStyleParents.end(),
                         [](const ObjectRef& r) { return bool(r); });
  if (NotUsed) return;

  for (const ObjectRef& layout : LevelButtonStyleParents) setShown(layout, false);
  const size_t styles = LevelButtonStyleParents.size();
  // The range tests stand before the indexing, so the list is read only with a valid index. With 3
  // layouts, -1 and 3 are rejected by range, and 1 is rejected only if its entry is empty.
  if (SelectedLevelButtonStyle < 0 || size_t(SelectedLevelButtonStyle) >= styles ||
      !LevelButtonStyleParents[size_t(SelectedLevelButtonStyle)]) {
    // A settings index beyond the scene's layouts: the first layout the scene has.
    int first = 0;
    while (!LevelButtonStyleParents[size_t(first)]) ++first;
    logError("SelectionSceneButtons: button style ", SelectedLevelButtonStyle, " is not a layout of this screen (",
             styles, " configured); using layout ", first);
    SelectedLevelButtonStyle = first;
  }
  LevelButtonsParent = LevelButtonStyleParents[size_t(SelectedLevelButtonStyle)];
  setShown(LevelButtonsParent, true);

  // Must come before readUnlockedCount, which uses TotalLevels as its upper limit.
  TotalLevels = prefs().getInt("TotalLevels");
  UnlockedLevelsCount = readUnlockedCount();

  SceneObject* parent = LevelButtonsParent.get();
  // Sized by the level total and not by the child count, so index i is level i. Levels without a
  // child keep an empty reference, which the loop below skips; children past the total are left as
  // they are.
  LevelButtons.assign(size_t(TotalLevels), ObjectRef());
  for (int i = 0; i < TotalLevels && i < parent->childCount(); ++i) LevelButtons[size_t(i)] = parent->child(i);
  if (parent->childCount() < TotalLevels)
    logError("SelectionSceneButtons: layout \"", parent->path(), "\" has ", parent->childCount(), " buttons for ",
             TotalLevels, " levels; the others are not shown");

  for (int i = 0; i < TotalLevels; ++i) {
    SceneObject* button = LevelButtons[size_t(i)].get();
    if (!button) continue;
    auto* level = button->getComponent<LevelSelectionButton>();
    if (!level) {
      logError("SelectionSceneButtons: \"", button->path(), "\" has no LevelSelectionButton");
      continue;
    }
    // With a count of 3, indices 0, 1 and 2 are unlocked and 3 to 19 are locked.
    if (i < UnlockedLevelsCount) level->UnlockButton();
    else level->LockButton();
  }
}

// A fresh install reads 0 and stores 1. A count the game cannot have written (negative, or more
// than the levels of the screen) is clamped and stored, so the level after the highest unlocked
// one unlocks again when it is completed.
int SelectionSceneButtons::readUnlockedCount() const {
  const int stored = prefs().getInt("UnlockedLevelsCount");
  if (stored == 0) {
    prefs().setInt("UnlockedLevelsCount", 1);
    return 1;
  }
  // std::clamp needs its lower bound not to exceed the upper one; a total of 0 gives the range
  // 1..1 instead of 1..0.
  const int top = std::max(1, TotalLevels);
  if (stored >= 1 && stored <= top) return stored;
  // With 20 levels a stored 25 becomes 20 and a stored -4 becomes 1.
  const int fixed = std::clamp(stored, 1, top);
  logError("Stored \"UnlockedLevelsCount\" ", stored, " is outside 1..", top, "; using ", fixed);
  prefs().setInt("UnlockedLevelsCount", fixed);
  return fixed;
}

// The pick stays in memory until NextButtonPressed, so it can be changed freely, and going back
// leaves the stored "SelectedLevel" as it was.
void SelectionSceneButtons::LevelDidSelected(int no) {
  sLevelNo = no;
  playClick(sounds);
}

void SelectionSceneButtons::NextButtonPressed() {
  prefs().setInt("SelectedLevel", sLevelNo);
  ZELKApplication::LoadLevel(reachableScene(PlaySceneName, "SelectionSceneButtons.NextButtonPressed"));
  playClick(sounds);
}

void SelectionSceneButtons::BackButtonPress() {
  ZELKApplication::LoadLevel(reachableScene(BackSceneName, "SelectionSceneButtons.BackButtonPress"));
  playClick(sounds);
}

void SelectionSceneButtons::ProductsPurchaseButtonPressed() {
  prefs().setString("ProductBackScene", kMainMenuSceneName);
  ZELKApplication::LoadLevel(reachableScene("ProductPurchase", "SelectionSceneButtons.ProductsPurchaseButtonPressed"));
}

void LevelSelectionButton::bind(TypeBuilder<LevelSelectionButton>& b) {
  b.field("Lock", &LevelSelectionButton::Lock)
      .field("UnLock", &LevelSelectionButton::UnLock)
      .field("t", &LevelSelectionButton::t)
      .method("LockButton", &LevelSelectionButton::LockButton)
      .method("UnlockButton", &LevelSelectionButton::UnlockButton);
}

// Lock and UnLock are set to opposite states from one flag, so the picture shown agrees with
// whether the button reacts to a press.
void LevelSelectionButton::setPlayable(bool on) {
  for (Selectable* s : object().getComponentsInChildren<Selectable>(true)) s->interactable = on;
  setShown(Lock, !on);
  setShown(UnLock, on);
}

}  // namespace zelk
