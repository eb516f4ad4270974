#pragma once
// Where the advert points report besides the ad networks: the rating prompt's event counter
// (while a rating prompt exists, it installs itself as the receiver) and the analytics SDK's
// timed sessions.
#include <functional>
#include <string>

namespace zelk {

class RatingEvents {
 public:
  using Receiver = std::function<void(const std::string& name)>;
  static void setReceiver(Receiver r) { receiver() = std::move(r); }
  static void report(const std::string& name) {
    if (receiver()) receiver()(name);
  }

 private:
  static Receiver& receiver() {
    static Receiver r;
    return r;
  }
};

// The analytics SDK's timed events on game time; failures are logged, never thrown.
struct AnalyticsSession {
  static void start(const std::string& name);
  static void end(const std::string& name);
};

}  // namespace zelk
