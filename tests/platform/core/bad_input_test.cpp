// Outside input that is malformed, out of range or far too large: the checked number reader,
// scene and template files within their limits, and input scripts. Each reader gets one table;
// every case must fail with a message naming the source (or pass, where marked), fast and
// without exhausting the stack or the memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/files.h"
#include "platform/core/input_script.h"
#include "platform/core/json_limits.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_file.h"
#include "probe.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Joins the messages into one text, one per line, so a test can search them all with a single
// find().
std::string allOf(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

// ----- The number reader -----

TEST(NumberText, EveryTargetTypeTakesOnlyWholeDecimalFiniteInRangeText) {
  // One row gives the expected outcome of reading the same text into each of four target types,
  // since a text can be good for one type and bad for another.
  struct Case {
    const char* text;
    NumberProblem asInt, asFloat, asDouble, asUnsigned64;
  };
  using P = NumberProblem;
  const P ok = P::None;
  // Integers take plain digits only, so "1e30" is not a number for them although a float holds it.
  // 4294967396 is 2^32 + 100 and would turn into 100 if cut to 32 bits. 1e39 fits a double but not
  // a float, which is out of range; 1e400 fits neither and counts as not finite. Values too small
  // to represent, such as 1e-400, are accepted.
  const Case cases[] = {
      {"0", ok, ok, ok, ok},
      {"-17", ok, ok, ok, P::NotANumber},
      {"2147483647", ok, ok, ok, ok},
      {"2147483648", P::OutOfRange, ok, ok, ok},
      {"4294967396", P::OutOfRange, ok, ok, ok},
      {"9223372036854775807", P::OutOfRange, ok, ok, ok},
      {"18446744073709551616", P::OutOfRange, ok, ok, P::OutOfRange},
      {"0.25", P::NotANumber, ok, ok, P::NotANumber},
      {"1e30", P::NotANumber, ok, ok, P::NotANumber},
      {"1e39", P::NotANumber, P::OutOfRange, ok, P::NotANumber},
      {"1e400", P::NotANumber, P::NotFinite, P::NotFinite, P::NotANumber},
      {"1e-300", P::NotANumber, ok, ok, P::NotANumber},
      {"1e-400", P::NotANumber, ok, ok, P::NotANumber},
      {"nan", P::NotANumber, P::NotFinite, P::NotFinite, P::NotANumber},
      {"-inf", P::NotANumber, P::NotFinite, P::NotFinite, P::NotANumber},
      {"infinity", P::NotANumber, P::NotFinite, P::NotFinite, P::NotANumber},
      {"0x10", P::NotANumber, P::NotANumber, P::NotANumber, P::NotANumber},
      {"1x", P::NotANumber, P::NotANumber, P::NotANumber, P::NotANumber},
      {"12junk", P::NotANumber, P::NotANumber, P::NotANumber, P::NotANumber},
      {" 5", P::NotANumber, P::NotANumber, P::NotANumber, P::NotANumber},
      {"5 ", P::NotANumber, P::NotANumber, P::NotANumber, P::NotANumber},
      {"+5", P::NotANumber, P::NotANumber, P::NotANumber, P::NotANumber},
      {"", P::NotANumber, P::NotANumber, P::NotANumber, P::NotANumber},
  };
  // The target variable's type selects the reader, so the four calls differ only in their last
  // argument.
  for (const Case& c : cases) {
    int i = 0;
    float f = 0;
    double d = 0;
    unsigned long long u = 0;
    EXPECT_EQ(parseNumber(c.text, i), c.asInt) << "int \"" << c.text << "\"";
    EXPECT_EQ(parseNumber(c.text, f), c.asFloat) << "float \"" << c.text << "\"";
    EXPECT_EQ(parseNumber(c.text, d), c.asDouble) << "double \"" << c.text << "\"";
    EXPECT_EQ(parseNumber(c.text, u), c.asUnsigned64) << "uint64 \"" << c.text << "\"";
  }
}

TEST(NumberText, MessagesNameTheSourceAndQuoteLongTextShort) {
  std::string error;
  // The value 7 lies inside the allowed range and differs from anything read below, so a target
  // overwritten by a failed read would be noticed.
  double dt = 7;
  EXPECT_FALSE(readNumber("nan", dt, error, "--dt", 1e-6, 10.0));
  EXPECT_EQ(error, "--dt: \"nan\" is not a finite number");
  EXPECT_EQ(dt, 7) << "a failed read leaves the target as it was";
  EXPECT_FALSE(readNumber("1e-9", dt, error, "--dt", 1e-6, 10.0));
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
  int n = 0;
  // 50 << 20 is 52,428,800 digits. The number is refused, and the message must quote only a short
  // piece of it.
  EXPECT_FALSE(readNumber(std::string(50 << 20, '7'), n, error, "value"));
  EXPECT_LT(error.size(), 200u) << "a 50 MB value is not echoed whole";
}

TEST(NumberText, JsonNumbersMustFitTheirField) {
  struct Case {
    const char* json;
    NumberProblem asInt, asFloat;
  };
  using P = NumberProblem;
  // 4294967380 is 2^32 + 84 and would pass as 84 if it were simply cast to int. The JSON library
  // keeps negative integers, non-negative integers and decimals in three different types, so the
  // rows cover the limits of each. 3.0 is accepted as an int because it has no fraction, while 3.5
  // is refused rather than rounded; a quoted "5" is a text and is not converted.
  const Case cases[] = {
      {"84", P::None, P::None},
      {"4294967380", P::OutOfRange, P::None},
      {"9223372036854775807", P::OutOfRange, P::None},
      {"-9223372036854775808", P::OutOfRange, P::None},
      {"18446744073709551615", P::OutOfRange, P::None},
      {"3.0", P::None, P::None},
      {"3.5", P::NotWhole, P::None},
      {"1e39", P::OutOfRange, P::OutOfRange},
      {"\"5\"", P::NotANumber, P::NotANumber},
  };
  for (const Case& c : cases) {
    auto v = nlohmann::json::parse(c.json);
    int i = 0;
    float f = 0;
    EXPECT_EQ(numberFromJson(v, i), c.asInt) << c.json;
    EXPECT_EQ(numberFromJson(v, f), c.asFloat) << c.json;
  }
}

// ----- Scene and template files -----

std::string nested(const std::string& open, const std::string& close, int levels, const std::string& inner) {
  std::string s;
  // Reserves the exact final length, as the nestings built here run to tens of thousands of
  // levels.
  s.reserve((open.size() + close.size()) * size_t(levels) + inner.size());
  for (int i = 0; i < levels; ++i) s += open;
  s += inner;
  for (int i = 0; i < levels; ++i) s += close;
  return s;
}

// `levels` objects, each the only child of the one before.
std::string deepChildren(int levels) {
  // The innermost object is the leaf, so only levels - 1 wrappers go around it: deepChildren(3)
  // gives two objects named "n" and one "leaf". Each wrapper adds two levels of JSON nesting, its
  // own braces and its children list.
  return R"({"format": 1, "objects": [)" +
         nested(R"({"name": "n", "children": [)", "]}", levels - 1, R"({"name": "leaf"})") + "]}";
}

class SceneFileLimits : public ::testing::Test {
 protected:
  // The scene texts name the component type Probe, which has to be registered before any of them
  // is loaded.
  void SetUp() override { registerProbes(); }
  TestGame game;
};

TEST_F(SceneFileLimits, BadFilesFailWithAMessageNamingTheFileAndNothingIsCreated) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // part of one error line
  };
  // Left open after the component's type, so that each case appends one field and closes the
  // component, its list, the object, the object list and the file with "}]}]}".
  const std::string probe = R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Probe", )";
  // Several numbers are chosen to look valid once cut to 32 bits: 4294967380 would become 84,
  // -4294967297 would become -1, and a format of 4294967297 would become the supported 1. List
  // entries are named by an index from zero, so numbers[1] is the second one. 1e400 is already
  // refused by the JSON parser, hence its different wording.
  const Case cases[] = {
      {"children nest 20,000 deep", deepChildren(20000), "nest more than 128 levels"},
      {"lists nest 60,000 deep", R"({"format": 1, "objects": [)" + nested("[", "]", 60000, "") + "]}",
       "nest more than 128 levels"},
      {"int beyond 32 bits", probe + R"("counter": 4294967380}]}]})", "out of range for a 32-bit integer"},
      {"int at 64-bit max", probe + R"("counter": 9223372036854775807}]}]})", "out of range"},
      {"int list entry beyond 32 bits", probe + R"("numbers": [1, -4294967297]}]}]})", "numbers[1]"},
      {"float beyond a float", probe + R"("amount": 1e39}]}]})", "out of range for a 32-bit float"},
      {"float beyond a double", probe + R"("amount": 1e400}]}]})", "number overflow"},
      {"position beyond a float", R"({"format": 1, "objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
       "out of range"},
      {"colour with a sign",
       R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Image", "color": "#-1FFFF"}]}]})",
       "expected colour"},
      {"format beyond 32 bits", R"({"format": 4294967297, "objects": []})", "unsupported format 4294967297"},
      {"object name with a slash", R"({"format": 1, "objects": [{"name": "Canvas/Pause"}]})",
       "contains \"/\", which separates object paths"},
      {"50 MB value", probe + R"("label": ")" + std::string(50 << 20, 'x') + R"("}]}]})",
       "text value of 52428800 bytes"},
      {"not JSON", "{\"format\": 1,\n\"objects\": [ nope ]}", "line 2: not valid JSON"},
  };
  for (const Case& c : cases) {
    // Counted anew for each case, so that a file which fails halfway and leaves objects behind is
    // caught in its own row.
    const size_t before = game.engine().objectCount();
    auto r = loadSceneText(game.engine(), "bad.json", c.text, game.engine().currentSceneId());
    EXPECT_FALSE(r.ok()) << c.name;
    std::string all = allOf(r.errors);
    // The failure output is cut to 2000 characters; otherwise a reader that did echo a 50 MB value
    // would flood the test log.
    EXPECT_NE(all.find(c.message), std::string::npos) << c.name << ":\n" << all.substr(0, 2000);
    // rfind with position 0 can only match at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(all.rfind("bad.json", 0), 0u) << c.name << ": the message names the file";
    EXPECT_LT(all.size(), 4000u) << c.name << ": no value is echoed whole";
    EXPECT_EQ(game.engine().objectCount(), before) << c.name;
  }
}

// The scan before parsing: brackets inside texts do not nest, escapes are followed (an escaped
// quote does not end a text, an escaped backslash before a quote does), lines are counted
// through texts, and an unterminated text counts to the end.
TEST(JsonLimitsScan, TextsAreSkippedByTheirEscapesAndMessagesNameTheLine) {
  // Tiny limits keep the cases readable: two levels of nesting and four bytes of text. Both are
  // inclusive, as the first two cases sit exactly on four bytes and pass.
  JsonLimits small;
  small.maxDepth = 2;
  small.maxValueBytes = 4;
  const struct {
    const char* text;
    const char* message;  // part of the error; null when the text is within the limits
  } cases[] = {
      {R"({"a": "[[[["})", nullptr},
      {R"({"a": "\\\\", "b": [1]})", nullptr},
      {R"({"a": "x\"\"y"})", "line 1: a text value of 6 bytes"},
      {R"({"a": "ab\\", "b": "cdefg"})", "line 1: a text value of 5 bytes"},
      {"{\"a\": \"x\ny\",\n\"b\": [[[0]]]}", "line 3: lists and objects nest more than 2 levels deep"},
      {"{\n\n\"a\": \"abcdefgh", "line 3: a text value of 8 bytes"},
  };
  for (const auto& c : cases) {
    std::string error;
    const bool ok = withinJsonLimits(c.text, "t.json", small, error);
    // A null message marks a text that must pass, so there is no error to compare.
    if (!c.message) {
      EXPECT_TRUE(ok) << c.text << ": " << error;
      continue;
    }
    EXPECT_FALSE(ok) << c.text;
    EXPECT_NE(error.find(std::string("t.json: ") + c.message), std::string::npos) << c.text << ": " << error;
  }
}

TEST_F(SceneFileLimits, ANestingWithinTheLimitsLoads) {
  std::string errors;
  // Sixty objects make 59 wrappers of two levels each, plus the outer object, its list and the
  // leaf: 121 levels, just under the limit of 128.
  EXPECT_TRUE(game.loadText(deepChildren(60), &errors)) << errors;
}

// Templates on disk in a resource folder of their own: each instances the next `fan` times.
class TemplateFanOut : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbes();
    dir_ = game.dataDir() + "/resources";
    std::filesystem::create_directories(dir_ + "/templates");
    // The resource folder is a setting shared by the whole process. It is remembered here and put
    // back in TearDown, or later tests would look for their resources in this test's folder.
    old_ = Files::resourceDir();
    Files::setResourceDir(dir_);
  }
  void TearDown() override { Files::setResourceDir(old_); }
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before any load reads it.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ + "/" + rel) << text; }
  // Writes t0.json up to the last file, each listing the next one `fan` times as children. The
  // last file gets no children, because the inner loop stops when there is no next file. Loading
  // t0 therefore asks for 1 + fan + fan^2 + ... objects, up to fan^(files - 1), while the files
  // themselves stay small.
  void chain(int files, int fan) {
    for (int i = 0; i < files; ++i) {
      std::string children;
      for (int k = 0; i + 1 < files && k < fan; ++k)
        children += std::string(k ? ", " : "") + R"({"template": "templates/t)" + std::to_string(i + 1) + R"(.json"})";
      write("templates/t" + std::to_string(i) + ".json",
            R"({"format": 1, "template": {"name": "T", "components": [{"type": "Probe"}], "children": [)" + children +
                "]}}");
    }
  }
  TestGame game;
  std::string dir_, old_;
};

// Millions of objects once took gigabytes and ended in bad_alloc; the count stops the load at the
// limit, before any object exists (a hang is left to the test runner's timeout).
TEST_F(TemplateFanOut, ALoadThatWouldMakeTooManyObjectsFailsBeforeBuildingThem) {
  // The bottom layer alone would hold 16,777,216 objects, far over the limit of 200,000, although
  // only seven small files are on disk.
  chain(7, 16);  // 16^6 objects: millions
  const size_t before = game.engine().objectCount();
  auto r = loadSceneText(game.engine(), "fan.json", R"({"format": 1, "objects": [{"template": "templates/t0.json"}]})",
                         game.engine().currentSceneId());
  EXPECT_FALSE(r.ok());
  EXPECT_NE(allOf(r.errors).find("more than 200000 objects"), std::string::npos) << allOf(r.errors);
  EXPECT_EQ(r.errors.size(), 1u) << "said once, not per object";
  EXPECT_EQ(game.engine().objectCount(), before);
}

TEST_F(TemplateFanOut, AFanOutWithinTheLimitLoadsEveryObject) {
  chain(4, 8);  // 1 + 8 + 64 + 512 objects
  auto r = loadSceneText(game.engine(), "fan.json", R"({"format": 1, "objects": [{"template": "templates/t0.json"}]})",
                         game.engine().currentSceneId());
  ASSERT_TRUE(r.ok()) << allOf(r.errors);
  int probes = 0;
  // Each templated object carries one Probe, so counting probes counts the instances and leaves
  // out objects that came from elsewhere. The visitor returns true so that the visit goes on to
  // the next object.
  game.engine().visitObjects(false, [&](SceneObject& o) {
    probes += o.getComponent<Probe>() ? 1 : 0;
    return true;
  });
  // One term per file of the chain, 585 in all.
  EXPECT_EQ(probes, 1 + 8 + 64 + 512);
}

// A template path naming a folder once asked for a string of 2^63 bytes (found by fuzzing).
TEST_F(TemplateFanOut, ATemplatePathNamingAFolderIsAnErrorNotACrash) {
  auto r = loadSceneText(game.engine(), "folder.json", R"({"format": 1, "objects": [{"template": "templates"}]})",
                         game.engine().currentSceneId());
  EXPECT_FALSE(r.ok());
  EXPECT_NE(allOf(r.errors).find("templates"), std::string::npos) << allOf(r.errors);
  // The same rule one layer down: reading a folder as a file gives no value, which is what lets
  // the load report an error.
  EXPECT_FALSE(Files::readFile(dir_ + "/templates").has_value());
}

TEST_F(TemplateFanOut, TemplatesNestedAsChildrenCountTowardsTheDepth) {
  // Each template holds 20 levels of objects and instances the next at its bottom.
  for (int i = 0; i < 4; ++i) {
    // One file alone nests 42 levels: its outer object, 20 objects with their lists, and the
    // innermost entry. That is well within 128, but the four chained together pass 160, so the
    // load can only be refused if depth is carried on from one template into the next. The last
    // file ends in a plain object to close the chain.
    std::string next =
        i < 3 ? R"({"template": "templates/d)" + std::to_string(i + 1) + R"(.json"})" : R"({"name": "end"})";
    write("templates/d" + std::to_string(i) + ".json",
          R"({"format": 1, "template": )" + nested(R"({"name": "n", "children": [)", "]}", 20, next) + "}");
  }
  auto r = loadSceneText(game.engine(), "deep.json", R"({"format": 1, "objects": [{"template": "templates/d0.json"}]})",
                         game.engine().currentSceneId());
  EXPECT_FALSE(r.ok());
  EXPECT_NE(allOf(r.errors).find("counting the objects of templates"), std::string::npos) << allOf(r.errors);
}

// ----- Input scripts -----

TEST(InputScriptReader, EveryBadLineIsRefusedNamingItsLine) {
  struct Case {
    std::string text;
    const char* message;  // "" when the script is good
  };
  // The second script starts with a UTF-8 byte order mark, which must be skipped. Its literal is
  // split in two because a hex escape swallows every hex digit after it, and the 0 of "0.5" would
  // become part of \xBF. Two events at the same time are allowed, blank lines still count towards
  // the line number, and an axis value of 2 is refused while -1 and 1 pass.
  const Case cases[] = {
      {"0.5 key_down W\n1 axis Horizontal -0.5\n", ""},
      {"\xEF\xBB\xBF"
       "0.5 key_down W\n",
       ""},
      {"0 axis Vertical 1\n0 axis Vertical -1\n", ""},
      {"nan key_down W\n", "line 1: time: \"nan\" is not a finite number"},
      {"inf key_down W\n", "line 1: time: \"inf\" is not a finite number"},
      {"0x10 key_down W\n", "line 1: time: \"0x10\" is not a decimal"},
      {"1e300 key_down W\n", "line 1: time: \"1e300\" is out of range"},
      {"-1 key_down W\n", "line 1: time: \"-1\" is out of range"},
      {"1 axis Vertical nan\n", "line 1: axis value: \"nan\" is not a finite number"},
      {"1 axis Vertical 1x\n", "line 1: axis value: \"1x\" is not a decimal"},
      {"1 axis Vertical 2\n", "line 1: axis value: \"2\" is out of range"},
      {"\n\n1 axis Vertical 1e39\n", "line 3: axis value"},
      {"1 key_down NoKey\n", "line 1: unknown key"},
      {"1 jump\n", "line 1: unknown action"},
      {"1 " + std::string(5000, 'k') + "\n", "line 1: longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::vector<std::string> errors;
    bool ok = parseInputScript(c.text, events, errors);
    // An empty message, meaning its first character is the terminator, marks a script that has to
    // be accepted.
    if (!*c.message) {
      EXPECT_TRUE(ok) << c.text << allOf(errors);
      continue;
    }
    EXPECT_FALSE(ok) << c.text.substr(0, 80);
    EXPECT_NE(allOf(errors).find(c.message), std::string::npos) << allOf(errors);
    // Holds for the 5002-byte line too, so the offending text is not repeated in full.
    EXPECT_LT(allOf(errors).size(), 400u);
  }
}

TEST(InputScriptReader, FilesThatAreNoScriptsAreRefusedWithoutReadingThemWhole) {
  TestGame game;
  const std::string dir = game.dataDir();
  const std::string longLine = dir + "/long.txt";
  {
    // The stream lives in its own block so that it is flushed and closed before the file is loaded
    // below.
    std::ofstream out(longLine);
    out << "0.5 key_down W\n";
    std::string chunk(1 << 20, 'x');
    // No chunk contains a line break, so all 64 MB belong to one line; the message about 4096
    // bytes shows that the line limit applies to files as well as to texts in memory.
    for (int i = 0; i < 64; ++i) out << chunk;  // one 64 MB line
  }
  struct Case {
    std::string path;
    // The folder is the game's own data folder, which exists, so it must be told apart from a path
    // that is not there.
    const char* message;
  } cases[] = {{dir, "is a folder"}, {dir + "/missing.txt", "not found"}, {longLine, "line 2: longer than 4096 bytes"}};
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::vector<std::string> errors;
    EXPECT_FALSE(loadInputScript(c.path, events, errors)) << c.path;
    EXPECT_NE(allOf(errors).find(c.message), std::string::npos) << c.path << ": " << allOf(errors);
  }
}

}  // namespace
