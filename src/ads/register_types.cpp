#include "ads/ad_initializer.h"

namespace zelk {

void registerAdsTypes() { registerTypes<AdInitializer>(); }

}  // namespace zelk
