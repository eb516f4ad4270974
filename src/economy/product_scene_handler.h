#pragma once
// The product screen's back button: returns through the loading scene to the scene stored under
// "ProductBackScene" by the button that opened the screen. With nothing stored, or a name that is
// not a scene of the game, it goes to the main menu of the gameplay settings (logged), so the
// player is never stuck on the screen.
#include "platform/core/component.h"

namespace zelk {

class ProductSceneHandler : public Component {
  ZELK_COMPONENT(ProductSceneHandler)
 public:
  void StoreBackPressed();

  static void bind(TypeBuilder<ProductSceneHandler>& b) {
    b.method("StoreBackPressed", &ProductSceneHandler::StoreBackPressed);
  }
};

}  // namespace zelk
