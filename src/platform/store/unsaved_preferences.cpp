/*
 * Counts every refused write, so allSaved() turns false for good at the first one, and logs the
 * key with the reason.
 */
#include "platform/store/unsaved_preferences.h"

#include "platform/core/log.h"

namespace zelk {

void UnsavedPreferences::persist(const std::string& key, const Value&) {
  ++refused_;
  if (path_.empty())
    logError("Preference \"", key, "\" not saved: ", reason_, "; it holds for this run only");
  else
    logError("Preference \"", key, "\" not saved to \"", path_, "\": ", reason_, "; it holds for this run only");
}

}  // namespace zelk
