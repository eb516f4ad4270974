// The level container file: round trip, whole replacement, and every bad file a clear failure
// that creates and changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "economy/level_container.h"
#include "platform/core/files.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;
namespace fs = std::filesystem;

namespace {
// The sample mixes values that are exact in binary, such as 1.5 and 0.25, with -100.1f and 1e-3f,
// which are not. A round trip therefore matches only if the saved text carries enough digits to
// give back the very same floats.
LevelContainer twoLevels() {
  LevelContainer c;
  c.Levels = {Level{Vec3{1.5f, 0.25f, -3.125f}, 2}, Level{Vec3{-100.1f, 7, 1e-3f}, -5}};
  return c;
}
// The result of the read is dereferenced unchecked, so the file must exist; callers assert a
// successful save first.
std::string slurp(const std::string& path) { return *Files::readFile(path); }
// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line of a test runs.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(LevelContainer, TwoLevelsSaveAndLoadBackEqualInOrder) {
  TestGame game;
  const std::string path = game.dataDir() + "/levels.xml";
  std::string error;
  ASSERT_TRUE(twoLevels().Save(path, &error)) << error;
  auto back = LevelContainer::Load(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Levels, twoLevels().Levels);
  const std::string text = slurp(path);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // starts-with check: the declaration must be the first bytes.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << text;
  EXPECT_NE(text.find("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""), std::string::npos);
  EXPECT_NE(text.find("<x>1.5</x>"), std::string::npos) << text;
  EXPECT_NE(text.find("<DifficultyFactor>-5</DifficultyFactor>"), std::string::npos);
}

TEST(LevelContainer, SavingOverAFileReplacesItWhole) {
  TestGame game;
  const std::string path = game.dataDir() + "/levels.xml";
  put(path, std::string(20000, 'x'));  // longer than what replaces it
  LevelContainer one;
  one.Levels = {Level{Vec3{1, 2, 3}, 4}};
  ASSERT_TRUE(one.Save(path));
  // All bytes are compared, so a tail of the 20000 old ones left behind the shorter new text would
  // show here.
  EXPECT_EQ(slurp(path), one.toText());
  EXPECT_EQ(LevelContainer::Load(path)->Levels, one.Levels);
  // The new text goes through a neighbour named with .tmp, and a successful save must not leave it
  // lying about.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(LevelContainer, AFailedSaveLeavesTheOldFile) {
  TestGame game;
  const std::string path = game.dataDir() + "/levels.xml";
  ASSERT_TRUE(twoLevels().Save(path));
  const std::string before = slurp(path);
  // The inner folder keeps the .tmp directory from being empty, so a plain single remove could not
  // clear it out of the way either.
  fs::create_directories(path + ".tmp/blocked");  // the file written beside it cannot be made
  LevelContainer other;
  other.Levels = {Level{}};
  std::string error;
  EXPECT_FALSE(other.Save(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(slurp(path), before);
  LevelContainer notFinite;
  notFinite.Levels = {Level{Vec3{std::nanf(""), 0, 0}, 1}};
  // The obstacle goes first, so the refusal that follows can come only from the NaN coordinate and
  // not from the blocked neighbour.
  fs::remove_all(path + ".tmp");
  EXPECT_FALSE(notFinite.Save(path, &error));
  EXPECT_EQ(slurp(path), before);
}

TEST(LevelContainer, LoadingAMissingPathFailsWithoutCreatingIt) {
  TestGame game;
  // The parent folder is missing too, so the checks below cover both the file and the directory a
  // careless open might create.
  const std::string path = game.dataDir() + "/none/levels.xml";
  std::string error;
  EXPECT_FALSE(LevelContainer::Load(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(game.dataDir() + "/none"));
}

TEST(LevelContainer, BadDocumentsFailNamingWhatIsWrong) {
  const std::string good = twoLevels().toText();
  // The 500 inner elements are properly closed, so the text is well formed and only the depth
  // limit can refuse it.
  std::string deep = "<LevelContainer>";
  for (int i = 0; i < 500; ++i) deep += "<a>";
  for (int i = 0; i < 500; ++i) deep += "</a>";
  deep += "</LevelContainer>";
  // The first member labels a failing row in the test output, and the last is a fragment the error
  // must contain, so wording around it may change freely.
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "not an XML document"},
      {"malformed", "<LevelContainer><Levels><Level>", "not an XML document"},
      {"truncated", good.substr(0, good.size() / 2), "not an XML document"},
      {"wrong root", "<?xml version=\"1.0\"?><Levels><Level/></Levels>", "not <LevelContainer>"},
      {"bad float", "<LevelContainer><Levels><Level><StartPosition><x>1,5</x><y>0</y><z>0</z></StartPosition>"
                    "<DifficultyFactor>1</DifficultyFactor></Level></Levels></LevelContainer>",
       "Levels/Level[0]/StartPosition/x \"1,5\""},
      {"not finite", "<LevelContainer><Levels><Level><StartPosition><x>inf</x><y>0</y><z>0</z></StartPosition>"
                     "<DifficultyFactor>1</DifficultyFactor></Level></Levels></LevelContainer>",
       "not a finite decimal number"},
      {"int too big", "<LevelContainer><Levels><Level><StartPosition><x>1</x><y>0</y><z>0</z></StartPosition>"
                      "<DifficultyFactor>99999999999</DifficultyFactor></Level></Levels></LevelContainer>",
       "DifficultyFactor \"99999999999\" is not a 32-bit whole number"},
      {"missing field", "<LevelContainer><Levels><Level><StartPosition><x>1</x><y>0</y></StartPosition>"
                        "<DifficultyFactor>1</DifficultyFactor></Level></Levels></LevelContainer>",
       "StartPosition/z is missing"},
      {"deep nesting", deep, "nested deeper"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelContainer::LoadFromText(c.text, &error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
  // The namespace declarations and an empty list read as an empty container.
  auto empty = LevelContainer::LoadFromText(LevelContainer{}.toText());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Levels.empty());
}

TEST(LevelContainer, AHugeFileIsRefusedUnread) {
  TestGame game;
  const std::string path = game.dataDir() + "/huge.xml";
  {
    // The inner block closes the stream, so the whole file is on disk before it is loaded.
    std::ofstream f(path, std::ios::binary);
    f << "<LevelContainer><Levels>";
    // Seeking past the end and writing there makes the file 36 bytes longer than the limit, 10
    // from the seek and 26 from the closing tags, without writing the gap. The gap reads as zero
    // bytes, which XML forbids, so the size message expected below shows that the length was
    // judged before the content.
    f.seekp(std::streamoff(LevelContainer::kMaxFileBytes + 10));
    f << "</Levels></LevelContainer>";
  }
  std::string error;
  EXPECT_FALSE(LevelContainer::Load(path, &error));
  EXPECT_NE(error.find("more than a level file can be"), std::string::npos) << error;
}
