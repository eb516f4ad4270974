#pragma once
// Reads a settings asset (a JSON object of field values, {"format": 1, ...}) from the packaged
// resources by name into a reflected record. Bad input never stops the game: a missing file
// leaves the defaults silently (a blank instance is the documented fallback), a malformed file
// logs one error and leaves the defaults, and a field with a bad value or an unknown name logs an
// error naming it while every other field is still taken.
#include <string>

#include "platform/core/type_info.h"

namespace zelk {

// Resource path of the asset called `name` ("ZELK Ids" -> "settings/ZELK Ids.json").
std::string settingsResourcePath(const std::string& name);

// Fills `record` (already holding its defaults) from the text of asset `name`. Returns false
// when something was wrong with it (all of it logged).
bool readSettingsText(const std::string& name, const std::string& text, const TypeInfo& type, void* record);

// Loads asset `name` into `record`. Returns false when the file is absent or had errors.
bool loadSettingsAsset(const std::string& name, const TypeInfo& type, void* record);

}  // namespace zelk
