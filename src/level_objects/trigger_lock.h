#pragma once
// A gate sold for coins. Its open state is stored as 1 under the gate's `Name`, so a gate bought
// once stays open in every later run. A player body inside the gate's volume sees its panel; the
// shared unlock button then runs this gate's `UnlockEvent` (normally this gate's `TryUnlock`).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zelk {

class TriggerLock : public Component {
  ZELK_COMPONENT(TriggerLock)
 public:
  int price = 2000;  // coins; 0 or less opens the gate from the start
  std::vector<ObjectRef> RemoveWhenUnlocked;
  std::string Name;  // panel title and store key
  ObjectRef UIParent, LockedUI;
  Ref<Text> NameDisplay, PriceDisplay;
  Ref<Button> UnlockButton;
  EventList UnlockEvent;

  void awake() override;
  void start() override;
  void onTriggerEnter(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;

  void UnLock();
  bool isLocked() const;
  void ShowUI();
  void HideUI();
  void TryUnlock();

  static void bind(TypeBuilder<TriggerLock>& b);
};

}  // namespace zelk
