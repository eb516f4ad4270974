#pragma once
// The back key (Escape, gamepad B in a menu) of a scene with several panels: it closes the top
// panel or dialog that is open. `Steps` lists the panels top-most first with what closing each
// does; the first one open this frame takes the key. While none is open, the object
// `WhenNoneOpen` is active (the main panel's exit-dialog handler, which then takes the key);
// while one is, that object is inactive, so one press never both closes a panel and opens the
// exit dialog.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace zelk {

struct BackStep {
  ObjectRef Panel;   // open = active in the hierarchy and not playing its hide animation
  // Instead of Panel: the scene path of a dialog made from a template while the scene runs
  // (it does not exist when the scene loads); open = an active object at that path.
  std::string PanelPath;
  EventList OnBack;  // what the back key does while it is the top-most open panel
  // Also (for a dialog made while the scene runs, whose operations a scene file cannot name):
  // the path, below the open panel, of a button the back key presses.
  std::string PressButton;

  SceneObject* open() const;

  static void bind(RecordBuilder<BackStep>& b) {
    b.field("Panel", &BackStep::Panel).field("PanelPath", &BackStep::PanelPath, std::string()).field("OnBack", &BackStep::OnBack)
        .field("PressButton", &BackStep::PressButton, std::string());
  }
};

class MenuBackKey : public Component {
  ZELK_COMPONENT(MenuBackKey)
 public:
  std::vector<BackStep> Steps;
  ObjectRef WhenNoneOpen;

  void start() override { syncFallback(true); }
  void update() override;

  static void bind(TypeBuilder<MenuBackKey>& b);

 private:
  const BackStep* topOpen() const;
  void syncFallback(bool mayActivate);
};

}  // namespace zelk
