#pragma once
// Test double of the platform services: records every request instead of reaching the device.
// Quitting still asks the engine to stop, as the real service does.
#include <string>
#include <vector>

#include "platform/app/services.h"

namespace zelk {

class RecordingPlatformServices : public PlatformServices {
 public:
  explicit RecordingPlatformServices(Engine& e, std::string storage = {})
      : PlatformServices(e), storage_(std::move(storage)) {}

  std::vector<std::string> opened;  // addresses that passed the filter, in order
  int vibrations = 0;
  int quits = 0;

  std::string storageFolder() override { return storage_.empty() ? PlatformServices::storageFolder() : storage_; }

 protected:
  bool launch(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void buzz(int) override { ++vibrations; }

 private:
  std::string storage_;
};

}  // namespace zelk
