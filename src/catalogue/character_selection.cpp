/*
 * Runs the character line-up from first view to hand-over. Start restores the stored index and
 * places the camera; next and previous move the index, with showCharacter bringing the camera
 * along. SelectCharacter then stores the index, swaps the line-up for the playable models behind a
 * black-out panel and schedules that panel's removal. The one index addresses Characters, Targets
 * and OriginalCharacters alike, so the three lists must keep the same order, though their lengths
 * are checked separately.
 */
#include "catalogue/character_selection.h"

#include <algorithm>

#include "app/zelk_application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/animator.h"
#include "platform/store/preferences.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"

namespace zelk {

namespace {
void show(const ObjectRef& o, bool on) {
  if (SceneObject* s = o.get()) s->setActive(on);
}
// Only switches buttons on; an unset reference or an object without a Selectable is passed over.
void makeInteractable(const ObjectRef& o) {
  if (SceneObject* s = o.get())
    if (auto* b = s->getComponent<Selectable>()) b->interactable = true;
}
// Black-out panels fade by their CanvasGroup; the next black-out starts opaque again.
void endBlackOut(const ObjectRef& blackOut) {
  // A panel without a CanvasGroup is still hidden; only the alpha reset is skipped.
  SceneObject* b = blackOut.get();
  if (!b) return;
  b->setActive(false);
  if (auto* g = b->getComponent<CanvasGroup>()) g->setAlpha(1);
}
}  // namespace

void CharacterSelection::bind(TypeBuilder<CharacterSelection>& b) {
  b.field("selectedCharacter", &CharacterSelection::selectedCharacter, 0)
      .field("SelectedCharacter", &CharacterSelection::SelectedCharacter)
      .field("Characters", &CharacterSelection::Characters)
      .field("OriginalCharacters", &CharacterSelection::OriginalCharacters)
      .field("Targets", &CharacterSelection::Targets)
      .field("NextBtn", &CharacterSelection::NextBtn)
      .field("PrevBtn", &CharacterSelection::PrevBtn)
      .field("CharactersCam", &CharacterSelection::CharactersCam)
      .field("DisableObjectsAfterSelection", &CharacterSelection::DisableObjectsAfterSelection)
      .field("characterSelectionScreen", &CharacterSelection::characterSelectionScreen)
      .field("CharactersOBJ", &CharacterSelection::CharactersOBJ)
      .field("Coins", &CharacterSelection::Coins)
      .field("TPC", &CharacterSelection::TPC)
      .field("BlackOut", &CharacterSelection::BlackOut)
      .field("PauseBtn", &CharacterSelection::PauseBtn)
      .field("ResetBtn", &CharacterSelection::ResetBtn)
      .method("NextCharacter", &CharacterSelection::NextCharacter)
      .method("PreviousCharacter", &CharacterSelection::PreviousCharacter)
      .method("SelectCharacter", &CharacterSelection::SelectCharacter)
      .method("BackClicked", &CharacterSelection::BackClicked)
      .method("hideBlackOut", &CharacterSelection::hideBlackOut);
}

void CharacterSelection::start() {
  show(Coins, false);
  if (Characters.empty()) logError("CharacterSelection on \"", object().path(), "\": Characters is empty");
  if (Targets.size() < Characters.size())
    logError("CharacterSelection on \"", object().path(), "\": Targets has ", Targets.size(),
             " stand points for ", Characters.size(), " characters; the camera stays put at the others");
  // The stored index replaces whatever value the scene gave the field.
  selectedCharacter = prefs().getInt(kSelectedCharacterKey, 0);
  // A stored index from a scene with a longer line-up would point past this one.
  if (selectedCharacter < 0 || selectedCharacter >= int(Characters.size())) {
    if (!Characters.empty())
      logError("CharacterSelection: stored character ", selectedCharacter, " is not in the line-up of ",
               Characters.size(), "; showing character 0");
    // Index 0 is kept even for an empty line-up, which is why the uses below still test the list
    // sizes.
    selectedCharacter = 0;
  }
  if (!Characters.empty()) SelectedCharacter = Characters[size_t(selectedCharacter)];
  // Targets may be shorter than Characters or hold unset entries; the camera then keeps the
  // position it has in the scene.
  if (size_t(selectedCharacter) < Targets.size())
    if (SceneObject* cam = CharactersCam.get(); cam && Targets[size_t(selectedCharacter)])
      cam->setPositionAndRotation(Targets[size_t(selectedCharacter)]->position(),
                                  Targets[size_t(selectedCharacter)]->rotation());
}

// Index, SelectedCharacter and camera move together here. Callers pass an index inside the
// line-up; each list is still tested on its own, because a character can lack a stand point.
void CharacterSelection::showCharacter(int index) {
  selectedCharacter = index;
  if (size_t(index) < Characters.size()) SelectedCharacter = Characters[size_t(index)];
  if (size_t(index) < Targets.size())
    if (SceneObject* cam = CharactersCam.get(); cam && Targets[size_t(index)])
      cam->setPositionAndRotation(Targets[size_t(index)]->position(), Targets[size_t(index)]->rotation());
  // The buttons are enabled again after each real move; the wrapping branches of NextCharacter and
  // PreviousCharacter return without reaching this.
  makeInteractable(NextBtn);
  makeInteractable(PrevBtn);
}

void CharacterSelection::NextCharacter() {
  // The size is cast before subtracting, so an empty line-up gives -1 and ends here instead of
  // wrapping to a huge number. With three characters, indexes 0 and 1 move on and 2 wraps.
  if (selectedCharacter >= int(Characters.size()) - 1) {
    selectedCharacter = 0;  // the view stays on the character it shows
    return;
  }
  showCharacter(selectedCharacter + 1);
}

void CharacterSelection::PreviousCharacter() {
  if (selectedCharacter < 1) {
    // For an empty line-up size - 1 is -1, and max keeps the index at 0.
    selectedCharacter = std::max(0, int(Characters.size()) - 1);  // the view stays where it is
    return;
  }
  showCharacter(selectedCharacter - 1);
}

void CharacterSelection::SelectCharacter() {
  // The black-out goes up first and covers the switches that follow; hideBlackOut takes it away
  // later.
  show(BlackOut, true);
  show(Coins, true);
  show(DisableObjectsAfterSelection, true);
  show(CharactersCam, false);
  show(CharactersOBJ, false);
  show(characterSelectionScreen, false);
  show(ResetBtn, true);
  // The index decides what is stored and which model is shown, not the camera position or
  // SelectedCharacter.
  prefs().setInt(kSelectedCharacterKey, selectedCharacter);

  // Without a TPC or its Animator, walker is null: the loop still shows the chosen model and hides
  // the others, but copies no avatar.
  Animator* walker = TPC ? TPC->getComponent<Animator>() : nullptr;
  if (TPC && !walker) logError("CharacterSelection: TPC \"", TPC->path(), "\" has no Animator; the model will not walk");
  for (size_t i = 0; i < OriginalCharacters.size(); ++i) {
    SceneObject* model = OriginalCharacters[i].get();
    if (!model) continue;
    // At most one entry matches; an index beyond the list hides all the models, which the check
    // after the loop logs.
    const bool chosen = int(i) == selectedCharacter;
    model->setActive(chosen);
    if (!chosen || !walker) continue;
    Animator* own = model->getComponent<Animator>();
    // An Animator on the model itself takes precedence over one further down in its children.
    if (!own) own = model->getComponentInChildren<Animator>(true);
    if (own) walker->avatar = own->avatar;
    else logError("CharacterSelection: model \"", model->path(), "\" has no Animator; its avatar is not copied");
  }
  if (size_t(selectedCharacter) >= OriginalCharacters.size())
    logError("CharacterSelection: character ", selectedCharacter, " has no playable model in OriginalCharacters");
  // Calls hideBlackOut 1.5 s later by the name registered in bind, so renaming the method means
  // changing both strings.
  invoke("hideBlackOut", 1.5f);
}

void CharacterSelection::hideBlackOut() { endBlackOut(BlackOut); }

void CharacterSelection::BackClicked() { ZELKApplication::LoadLevel(kMainMenuSceneName); }

}  // namespace zelk
