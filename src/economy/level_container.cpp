/*
 * Converts a list of levels to XML text and back, and saves and loads it as a file. Save checks
 * the values, builds the text with toText and hands it to an atomic write. Load checks the file's
 * kind and size before reading it, then leaves the parsing to LoadFromText, which fills a local
 * container and returns it only if every level reads. Failures pass through fail, which sets the
 * caller's message if one was asked for, and the comma expression after it supplies the return
 * value.
 */
#include "economy/level_container.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/files.h"
#include "platform/xml/xml_tree.h"

namespace zelk {

namespace {
void fail(std::string* error, const std::string& message) {
  if (error) *error = message;
}

// The shortest text that reads back to the same float, with a point as separator.
std::string floatText(float v) {
  char buf[32];
  // to_chars ignores the locale and writes no terminating zero, so the string is built up to
  // r.ptr. 1.5 gives "1.5" and -3 gives "-3".
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool readFloat(const XmlElement* e, const std::string& where, float& out, std::string* error) {
  if (!e) return fail(error, where + " is missing"), false;
  const std::string& t = e->text;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  // The whole text must be used up, so "1.5m" and " 1.5" are both refused. from_chars also accepts
  // "inf" and "nan", hence the separate finite test.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(out))
    return fail(error, where + " \"" + t + "\" is not a finite decimal number"), false;
  return true;
}

bool readInt(const XmlElement* e, const std::string& where, int32_t& out, std::string* error) {
  if (!e) return fail(error, where + " is missing"), false;
  const std::string& t = e->text;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  // A value outside 32 bits comes back as an error in r.ec, and "2.5" is refused because reading
  // stops at the point.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
    return fail(error, where + " \"" + t + "\" is not a 32-bit whole number"), false;
  return true;
}
}  // namespace

std::string LevelContainer::toText() const {
  XmlElement root{"LevelContainer", {}, {}, {}};
  root.attributes = {{"xmlns:xsd", "http://www.w3.org/2001/XMLSchema"},
                     {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"}};
  XmlElement& levels = root.add("Levels");
  for (const Level& l : Levels) {
    XmlElement& e = levels.add("Level");
    // `p` is finished before `e` gets its next child, so no reference to a child is used after its
    // parent has grown. Keep that order when adding fields.
    XmlElement& p = e.add("StartPosition");
    p.add("x", floatText(l.StartPosition.x));
    p.add("y", floatText(l.StartPosition.y));
    p.add("z", floatText(l.StartPosition.z));
    e.add("DifficultyFactor", std::to_string(l.DifficultyFactor));
  }
  return writeXml(root);
}

bool LevelContainer::Save(const std::string& path, std::string* error) const {
  // Every position is checked before the write starts. readFloat refuses non-finite numbers, so a
  // file holding one could be saved but never loaded again.
  for (const Level& l : Levels)
    if (!std::isfinite(l.StartPosition.x) || !std::isfinite(l.StartPosition.y) || !std::isfinite(l.StartPosition.z))
      return fail(error, "a start position is not finite; nothing written to \"" + path + "\""), false;
  if (!Files::writeFileAtomic(path, toText())) return fail(error, "cannot write \"" + path + "\""), false;
  return true;
}

std::optional<LevelContainer> LevelContainer::Load(const std::string& path, std::string* error) {
  std::error_code ec;
  // The error-code overloads report trouble through `ec` instead of throwing. A directory fails
  // this test just as a missing file does.
  if (!std::filesystem::is_regular_file(path, ec)) return fail(error, "no level file \"" + path + "\""), std::nullopt;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return fail(error, "cannot read \"" + path + "\": " + ec.message()), std::nullopt;
  // The limit itself is allowed: 4194304 bytes pass, one more is refused.
  if (size > kMaxFileBytes)
    return fail(error, "\"" + path + "\" is " + std::to_string(size) + " bytes, more than a level file can be (" +
                           std::to_string(kMaxFileBytes) + ")"),
           std::nullopt;
  auto text = Files::readFile(path);
  if (!text) return fail(error, "cannot read \"" + path + "\""), std::nullopt;
  std::string why;
  auto c = LoadFromText(*text, &why);
  // The parser does not know the file, so its message gets the path in front here.
  if (!c) fail(error, path + ": " + why);
  return c;
}

std::optional<LevelContainer> LevelContainer::LoadFromText(const std::string& text, std::string* error) {
  // Repeated here because this function can be called directly with text that never went through
  // Load's size test.
  if (text.size() > kMaxFileBytes) return fail(error, "text larger than a level file can be"), std::nullopt;
  std::string why;
  auto root = parseXml(text, &why);
  if (!root) return fail(error, "not an XML document: " + why), std::nullopt;
  if (root->name != "LevelContainer")
    return fail(error, "the root element is <" + root->name + ">, not <LevelContainer>"), std::nullopt;
  LevelContainer c;
  const XmlElement* levels = root->child("Levels");
  if (!levels) return c;  // an empty container writes <Levels /> but a hand-written one may leave it out
  int i = 0;
  for (const XmlElement& e : levels->children) {
    if (e.name != "Level") continue;
    // The number counts Level elements only, from 0. Elements with other names are skipped and do
    // not shift it, so the third Level is reported as Level[2] whatever stands between.
    const std::string where = "Levels/Level[" + std::to_string(i++) + "]";
    Level l;
    const XmlElement* p = e.child("StartPosition");
    if (!p) return fail(error, where + "/StartPosition is missing"), std::nullopt;
    if (!readFloat(p->child("x"), where + "/StartPosition/x", l.StartPosition.x, error) ||
        !readFloat(p->child("y"), where + "/StartPosition/y", l.StartPosition.y, error) ||
        !readFloat(p->child("z"), where + "/StartPosition/z", l.StartPosition.z, error) ||
        !readInt(e.child("DifficultyFactor"), where + "/DifficultyFactor", l.DifficultyFactor, error))
      return std::nullopt;
    c.Levels.push_back(l);
  }
  return c;
}

}  // namespace zelk
