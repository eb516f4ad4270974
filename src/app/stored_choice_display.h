#pragma once
// Shows the one object of `Choices` that matches a stored integer choice, each time it is enabled
// (the level selection's line naming the mode, for instance: "SelectedMode" 0, 1 or 2). A stored
// value outside the list shows entry 0, with one log line naming the key.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class StoredChoiceDisplay : public Component {
  ZELK_COMPONENT(StoredChoiceDisplay)
 public:
  std::string Key;
  std::vector<ObjectRef> Choices;

  void onEnable() override;

  static void bind(TypeBuilder<StoredChoiceDisplay>& b);
};

}  // namespace zelk
