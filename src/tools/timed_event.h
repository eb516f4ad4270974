#pragma once
// Scene helpers for wiring and debugging: an event list fired after a delay (optionally
// repeating), and a component that writes a line to the log when an event list calls it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace zelk {

class TimedEvent : public Component {
  ZELK_COMPONENT(TimedEvent)
 public:
  float delay = 1;      // seconds of game time after the first frame
  float repeatEvery = 0;  // seconds; 0 fires once
  EventList onTime;

  void start() override;
  void Fire() { onTime.invoke(); }

  static void bind(TypeBuilder<TimedEvent>& b) {
    b.field("delay", &TimedEvent::delay, 1.0f)
        .field("repeatEvery", &TimedEvent::repeatEvery, 0.0f)
        .field("onTime", &TimedEvent::onTime)
        .method("Fire", &TimedEvent::Fire);
  }
};

class LogMessage : public Component {
  ZELK_COMPONENT(LogMessage)
 public:
  std::string message;
  void Log();
  void LogText(std::string text);
  static void bind(TypeBuilder<LogMessage>& b) {
    b.field("message", &LogMessage::message, std::string())
        .method("Log", &LogMessage::Log)
        .method("LogText", &LogMessage::LogText);
  }
};

}  // namespace zelk
