#include "platform/ui/text.h"

namespace zelk {

void registerUiTypes() { registerTypes<Text>(); }

}  // namespace zelk
