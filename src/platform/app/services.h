#pragma once
// What the game asks of the device beyond the engine: opening an address in the system browser
// or store app, vibration, quitting, and the persistent storage folder. Game code reaches them
// as an engine service:
//
//   if (auto* s = Engine::get().service<PlatformServices>()) s->openUrl("market://details?id=...");
//
// Only web and store addresses are opened (see isOpenableAddress); anything else is refused and
// logged. Tests install RecordingPlatformServices (services_double.h) to see what was asked.
#include <string>

namespace zelk {

class Engine;

// True for http and https addresses with a host, and for the store schemes market: (Android)
// and itms-apps: / itms-appss: (iOS), made only of the characters an address may hold. `why`
// says what is wrong otherwise.
bool isOpenableAddress(const std::string& url, std::string* why = nullptr);

class PlatformServices {
 public:
  explicit PlatformServices(Engine& e) : engine_(e) {}
  virtual ~PlatformServices() = default;

  // Opens `url` in the system browser or store app. False (logged) when refused or failing.
  bool openUrl(const std::string& url);
  // One short vibration of the device or game pad; nothing when there is none.
  void vibrate();
  // Ends the run after this frame.
  void quit(int exitCode = 0);
  // The folder where the game keeps what it writes (created on first use).
  virtual std::string storageFolder();

  static constexpr int kVibrationMilliseconds = 400;

 protected:
  // Hands an address that passed the filter to the system.
  virtual bool launch(const std::string& url) = 0;
  virtual void buzz(int milliseconds) = 0;
  Engine& engine_;
};

// The real services: SDL's URL opener (never a shell) while a real display runs, game pad rumble
// or the device's haptic motor. Installed into every engine; without a display addresses are
// logged and not opened, so headless runs never start a browser.
class SdlPlatformServices : public PlatformServices {
 public:
  using PlatformServices::PlatformServices;

 protected:
  bool launch(const std::string& url) override;
  void buzz(int milliseconds) override;
};

// Puts SdlPlatformServices into `e` unless it already has platform services.
void installPlatformServices(Engine& e);

}  // namespace zelk
