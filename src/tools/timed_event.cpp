/*
 * Schedules TimedEvent's Fire by name on start, once or repeating, and writes LogMessage's log
 * lines.
 */
#include "tools/timed_event.h"

#include "platform/core/log.h"

namespace zelk {

void TimedEvent::start() {
  if (repeatEvery > 0) invokeRepeating("Fire", delay, repeatEvery);
  else invoke("Fire", delay);
}

void LogMessage::Log() { logInfo(message); }
void LogMessage::LogText(std::string text) { logInfo(text); }

}  // namespace zelk
