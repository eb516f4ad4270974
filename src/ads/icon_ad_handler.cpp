/*
 * Cycles through the cross-promotion icons: it downloads one, shows it, waits, and moves to the
 * next, while a press opens the store address of the icon on view. fetch() and NextIcon() keep
 * each other going through a timer. The index being fetched and the index being shown are kept
 * apart, so a press goes with the picture on screen and not with one still loading.
 */
#include "ads/icon_ad_handler.h"

#include <cmath>

#include "ads/ad_initializer.h"
#include "ads/advertisement_handler.h"
#include "platform/app/services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/http_downloads.h"
#include "platform/render/texture.h"

namespace zelk {

namespace {
constexpr size_t kMaxIconBytes = 512 << 10;
}

void IconAdHandler::start() {
  // A negative or non-finite setting is ignored and the component's own delay stays; 0 is
  // accepted.
  if (std::isfinite(AdInitializer::DelayPerIconAd) && AdInitializer::DelayPerIconAd >= 0) DelayPerAd = AdInitializer::DelayPerIconAd;
  logInfo("Icon Ad Handler Start");
  // Fully transparent until the first picture has arrived.
  if (RawImage* i = icon.get()) i->color = Color(1, 1, 1, 0);
  fetch();
}

void IconAdHandler::fetch() {
  const auto& icons = AdInitializer::Icons;
  if (icons.empty()) return;  // nothing to show or to open
  // The list may have become shorter since the index was set, so an index outside it starts again
  // at 0.
  if (currentindex < 0 || size_t(currentindex) >= icons.size()) currentindex = 0;
  HttpDownloads* downloads = HttpDownloads::of(engine());
  if (!downloads) return;
  const std::string url = AdvertisementHandler::resolveAddress(icons[size_t(currentindex)].IconURL);
  if (url.empty()) {
    logWarning("Icon ", icons[size_t(currentindex)].IconURL, " is relative and no settings server is configured");
    // Moves on after the usual delay, so one unusable address does not stop the cycle.
    invoke("NextIcon", DelayPerAd);
    return;
  }
  DownloadLimits limits;
  limits.maxBytes = kMaxIconBytes;
  Ref<IconAdHandler> self(this);
  downloads->get(url, [self, url, index = currentindex](const DownloadResult& r) {
    IconAdHandler* h = self.get();
    if (!h) return;  // the icon advert went with its scene
    std::string error = r.error;
    std::shared_ptr<Texture> picture;
    if (r.ok) picture = Texture::decode(r.body, error);
    if (picture) {
      // Changed only together with the picture: after a failed download the old picture stays and
      // a press still opens its address.
      h->currentshowingiconindex = index;
      logInfo("Done Icon From URL ", url);
      if (RawImage* i = h->icon.get()) {
        i->setTexture(picture);
        i->color = Color(1, 1, 1, 1);
      }
    } else {
      logWarning(error);
    }
    h->invoke("NextIcon", h->DelayPerAd);
  }, limits);
}

void IconAdHandler::NextIcon() {
  const auto& icons = AdInitializer::Icons;
  if (icons.empty()) return;
  // With three icons, index 2 gives (2 + 1) % 3 = 0. The empty check above also prevents a
  // division by zero.
  currentindex = int((size_t(currentindex) + 1) % icons.size());
  fetch();
}

void IconAdHandler::IconAdDidPressed() {
  const auto& icons = AdInitializer::Icons;
  if (currentshowingiconindex < 0 || size_t(currentshowingiconindex) >= icons.size()) return;  // none shown yet
  const std::string& url = icons[size_t(currentshowingiconindex)].PlayStoreURL;
  logInfo(" Opening URL  ", url);
  if (auto* s = engine().service<PlatformServices>()) s->openUrl(url);
}

void IconAdHandler::bind(TypeBuilder<IconAdHandler>& b) {
  b.field("icon", &IconAdHandler::icon)
      .field("currentindex", &IconAdHandler::currentindex, 0)
      .field("DelayPerAd", &IconAdHandler::DelayPerAd, 5.0f)
      .field("currentshowingiconindex", &IconAdHandler::currentshowingiconindex, -1)
      .method("NextIcon", &IconAdHandler::NextIcon)
      .method("IconAdDidPressed", &IconAdHandler::IconAdDidPressed);
}

void IconAdPosition::start() {
  // Without an object of that name, or when the search finds this very object, the position stays
  // as it is.
  if (SceneObject* place = engine().find("IconAdPosition"); place && place != &object())
    object().setLocalPosition(place->localPosition());
}

}  // namespace zelk
