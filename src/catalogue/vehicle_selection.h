#pragma once
// A simple picker panel: shows the info object of one vehicle at a time, restarts the level,
// and closes itself.
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class VehicleSelection : public Component {
  ZELK_COMPONENT(VehicleSelection)
 public:
  std::vector<ObjectRef> VehicleInfo;  // one info object per vehicle, index = vehicle number
  ObjectRef VehicleSelectionScreen;

  void vehicleSelection(int i);  // shows only entry i; an index outside the list changes nothing
  void RestartFromVS();
  void BackFromVS();

  static void bind(TypeBuilder<VehicleSelection>& b);
};

}  // namespace zelk
