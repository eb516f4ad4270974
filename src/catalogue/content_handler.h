#pragma once
// The content of a picker grid: the parent object of its tiles carries one content handler,
// which the picker asks to set the grid up and to act once a tile has been bought.
#include "platform/core/component.h"

namespace zelk {

class ContentHandler : public Component {
  ZELK_COMPONENT(ContentHandler)
 public:
  virtual void InitContent() = 0;                            // the picker panel's first frame
  virtual void RefreshAfterPurchase(SceneObject* tile) = 0;  // `tile` has just been bought
  virtual void RefreshIgnorePurchase() = 0;                  // right after RefreshAfterPurchase

  static void bind(TypeBuilder<ContentHandler>& b) {
    b.method("InitContent", &ContentHandler::InitContent)
        .method("RefreshAfterPurchase", &ContentHandler::RefreshAfterPurchase)
        .method("RefreshIgnorePurchase", &ContentHandler::RefreshIgnorePurchase);
  }
};

}  // namespace zelk
