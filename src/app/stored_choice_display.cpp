/*
 * Turns a stored number into visibility: on each enabling one entry of the list is shown and the
 * others are hidden.
 */
#include "app/stored_choice_display.h"

#include "app/menu_steps.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void StoredChoiceDisplay::bind(TypeBuilder<StoredChoiceDisplay>& b) {
  b.field("Key", &StoredChoiceDisplay::Key, std::string())
      .field("Choices", &StoredChoiceDisplay::Choices).required();
}

void StoredChoiceDisplay::onEnable() {
  if (Key.empty()) {
    logError("StoredChoiceDisplay on \"", object().path(), "\": no Key set; nothing shown changes");
    return;
  }
  if (Choices.empty()) return;
  // The bounds follow the list, so three entries accept 0 to 2; an empty list would give -1 as the
  // upper bound.
  const int shown = storedChoice(Key.c_str(), 0, int(Choices.size()) - 1, 0);
  for (size_t i = 0; i < Choices.size(); ++i) setShown(Choices[i], int(i) == shown);
}

}  // namespace zelk
