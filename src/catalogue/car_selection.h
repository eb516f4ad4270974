#pragma once
// A simple car picker window on its own scene object: hidden when the scene starts, shown and
// hidden by buttons; a pick is stored under "SelectedCar".
#include "platform/core/component.h"

namespace zelk {

class CarSelection : public Component {
  ZELK_COMPONENT(CarSelection)
 public:
  void start() override;

  void selectCar(int i);
  void showSelectCarWindow();
  void backFromSelection();

  static void bind(TypeBuilder<CarSelection>& b);

 private:
  // Set once the window has been opened: a window opened before its first frame (its object
  // was inactive when the scene started) must not hide itself on that frame.
  bool opened_ = false;
};

}  // namespace zelk
