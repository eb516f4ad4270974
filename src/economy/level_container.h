#pragma once
// A list of level descriptions (start position, difficulty) kept in an XML file for level
// designers:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <LevelContainer xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="...XMLSchema-instance">
//     <Levels>
//       <Level><StartPosition><x>1.5</x><y>0</y><z>-3</z></StartPosition>
//              <DifficultyFactor>2</DifficultyFactor></Level>
//     </Levels>
//   </LevelContainer>
//
// Numbers use a point as decimal separator whatever the locale. Every failure reaches the caller
// as a message; a failed load changes nothing, and Save replaces a file whole (written beside it,
// flushed, renamed), so a crash in the middle of a save leaves the old file as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace zelk {

struct Level {
  Vec3 StartPosition;  // world units
  int32_t DifficultyFactor = 0;

  bool operator==(const Level& o) const {
    return StartPosition.x == o.StartPosition.x && StartPosition.y == o.StartPosition.y &&
           StartPosition.z == o.StartPosition.z && DifficultyFactor == o.DifficultyFactor;
  }
};

class LevelContainer {
 public:
  // Files larger than this are refused unread (a level list is a few kilobytes).
  static constexpr size_t kMaxFileBytes = 4u << 20;

  std::vector<Level> Levels;

  // Writes the container to `path`, creating or replacing the file. False with `error` set when
  // the file could not be written; an existing file is then left as it was.
  bool Save(const std::string& path, std::string* error = nullptr) const;
  // Reads the file at `path`; none (with `error`) when it is missing, too large, not a level
  // container or holds a value that does not read. Never creates a file.
  static std::optional<LevelContainer> Load(const std::string& path, std::string* error = nullptr);
  static std::optional<LevelContainer> LoadFromText(const std::string& text, std::string* error = nullptr);

  std::string toText() const;
};

}  // namespace zelk
