#pragma once
// The character line-up of the on-foot levels: a camera stands in front of one line-up model at
// a time; next and previous walk along the line, select hands the chosen figure to the on-foot
// character and remembers it under "SelectedCharacter".
//
// Wrapping round moves only the index: pressing next on the last character sets the index to 0
// but leaves the camera (and `SelectedCharacter`) on the last one, so the press after it shows
// character 1; previous on character 0 likewise sets the index to the last character in place.
#include <vector>

#include "platform/core/component.h"

namespace zelk {

inline constexpr const char* kSelectedCharacterKey = "SelectedCharacter";

class CharacterSelection : public Component {
  ZELK_COMPONENT(CharacterSelection)
 public:
  int selectedCharacter = 0;
  ObjectRef SelectedCharacter;
  std::vector<ObjectRef> Characters;          // line-up models, index = character number
  std::vector<ObjectRef> OriginalCharacters;  // the playable models inside the on-foot character
  std::vector<ObjectRef> Targets;             // camera stand points, one per character
  ObjectRef NextBtn, PrevBtn;
  ObjectRef CharactersCam;
  ObjectRef DisableObjectsAfterSelection;     // switched on by the selection
  ObjectRef characterSelectionScreen;
  ObjectRef CharactersOBJ;
  ObjectRef Coins;
  ObjectRef TPC;                              // the on-foot character, carrying its Animator
  ObjectRef BlackOut;                         // full-screen black-out with a CanvasGroup
  ObjectRef PauseBtn;
  ObjectRef ResetBtn;

  void start() override;

  void NextCharacter();
  void PreviousCharacter();
  void SelectCharacter();
  void BackClicked();
  void hideBlackOut();

  static void bind(TypeBuilder<CharacterSelection>& b);

 private:
  void showCharacter(int index);
};

}  // namespace zelk
