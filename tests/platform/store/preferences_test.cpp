/*
 * Writes keys through the setters of a preferences store and reads them back, first from the live
 * object and, for file stores, again after reopening the file. The parameterized tests run once on
 * a store file and once in memory; only the file runs go on to the reopen step. The later tests
 * cover the file store alone, with two connections and thousands of keys, and then the prefs()
 * accessor with and without a store set on an engine. Store files live in a StoreDir owned by the
 * test, so no keys carry over between tests.
 */
#include "platform/store/preferences.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "store_test_dir.h"

namespace zelk {
namespace {

using test::StoreDir;

// Both kinds of store must behave the same while the run lasts.
class StoreKinds : public ::testing::TestWithParam<bool> {
 protected:
  // Within one test the path stays the same, so a second call after releasing the first store
  // reopens the same file.
  std::shared_ptr<Preferences> make() { return GetParam() ? Preferences::open(dir_.file()) : Preferences::inMemory(); }
  // Stores are locals of the test bodies, so they are released before this member removes the
  // folder.
  StoreDir dir_;
};
// The generator turns the flag into a readable suffix, so a failure names the kind of store it
// happened on.
INSTANTIATE_TEST_SUITE_P(Store, StoreKinds, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST_P(StoreKinds, AbsentKeysReadAsTheirDefault) {
  auto p = make();
  EXPECT_EQ(p->getInt("TotalCoins"), 0);
  EXPECT_EQ(p->getInt("firstTime", 1), 1);
  EXPECT_EQ(p->getFloat("EffectsVolume"), 0.0f);
  EXPECT_EQ(p->getFloat("EffectsVolume", -3.5f), -3.5f);
  EXPECT_EQ(p->getString("CompanyName"), "");
  EXPECT_EQ(p->getString("CompanyName", "none"), "none");
  EXPECT_FALSE(p->hasKey("FirstTime"));
  // Asking for a key with a default must not store that default.
  EXPECT_TRUE(p->list().empty());
}

TEST_P(StoreKinds, ARemovedKeyIsAbsentAlsoWhenTheStoreIsOpenedAgain) {
  auto p = make();
  p->setString("Binding.Keyboard.Handbrake", "B");
  p->setInt("TotalCoins", 5);
  p->removeKey("Binding.Keyboard.Handbrake");
  // Removing a key that was never there must pass quietly and leave the other keys alone.
  p->removeKey("NeverStored");
  EXPECT_FALSE(p->hasKey("Binding.Keyboard.Handbrake"));
  EXPECT_EQ(p->getString("Binding.Keyboard.Handbrake", "default"), "default");
  // A memory store has no file to come back from, so its part ends here.
  if (!GetParam()) return;
  p.reset();
  auto again = make();
  EXPECT_FALSE(again->hasKey("Binding.Keyboard.Handbrake"));
  EXPECT_EQ(again->getInt("TotalCoins"), 5);
}

TEST_P(StoreKinds, ValuesOfEachTypeReadBackExactly) {
  struct Case {
    std::string key;
    Preferences::Value value;
  };
  // Values that a careless conversion would damage. The floats are compared exactly, so saving
  // 1.0f / 3.0f as short decimal text would fail. The text with a zero byte gives its length, 3,
  // because a plain literal would be cut to "a".
  const std::vector<Case> cases = {
      {"Zero", 0},
      {"IntMax", std::numeric_limits<int>::max()},
      {"IntMin", std::numeric_limits<int>::min()},
      {"Negative", -17},
      {"FloatSmall", 1e-30f},
      {"FloatThird", 1.0f / 3.0f},
      {"FloatNegative", -80.0f},
      {"FloatMax", std::numeric_limits<float>::max()},
      {"FloatInf", std::numeric_limits<float>::infinity()},
      {"EmptyText", std::string()},
      {"Text", std::string("2026-12-23 10:00:00")},
      {"Multiline", std::string("line 1\nline 2\ttab")},
      {"EmbeddedNul", std::string("a\0b", 3)},
  };
  auto p = make();
  // The type held by the variant picks the setter.
  auto setAll = [&](Preferences& s) {
    for (auto& c : cases) {
      if (auto* i = std::get_if<int>(&c.value)) s.setInt(c.key, *i);
      else if (auto* f = std::get_if<float>(&c.value)) s.setFloat(c.key, *f);
      else s.setString(c.key, std::get<std::string>(c.value));
    }
  };
  // The fallbacks 99 and "x" match none of the stored values, so a lost key cannot pass for a
  // correct read.
  auto checkAll = [&](const Preferences& s) {
    for (auto& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_TRUE(s.hasKey(c.key));
      if (auto* i = std::get_if<int>(&c.value)) EXPECT_EQ(s.getInt(c.key, 99), *i);
      else if (auto* f = std::get_if<float>(&c.value)) EXPECT_EQ(s.getFloat(c.key, 99), *f);
      else EXPECT_EQ(s.getString(c.key, "x"), std::get<std::string>(c.value));
    }
  };
  setAll(*p);
  checkAll(*p);
  if (GetParam()) {  // and again from the file
    p.reset();
    // The temporary pointer lives until the end of the full expression, so the store stays open
    // throughout the check.
    checkAll(*Preferences::open(dir_.file()));
  }
}

TEST_P(StoreKinds, NotANumberSurvives) {
  auto p = make();
  // NaN never equals itself, so it cannot go in the table above. The fallback 1 is a number, which
  // makes a lost value fail isnan.
  p->setFloat("Nan", std::nanf(""));
  EXPECT_TRUE(std::isnan(p->getFloat("Nan", 1)));
  if (GetParam()) {
    p.reset();
    EXPECT_TRUE(std::isnan(Preferences::open(dir_.file())->getFloat("Nan", 1)));
  }
}

TEST_P(StoreKinds, ReadWithAnotherTypeGivesTheDefault) {
  auto p = make();
  p->setInt("Coins", 5);
  p->setFloat("Volume", 0.5f);
  p->setString("Name", "Acme");
  // Types are not converted: the int 5 asked for as a float gives the fallback 7, not 5.
  EXPECT_EQ(p->getFloat("Coins", 7.0f), 7.0f);
  EXPECT_EQ(p->getString("Coins", "d"), "d");
  EXPECT_EQ(p->getInt("Volume", 3), 3);
  EXPECT_EQ(p->getString("Volume"), "");
  EXPECT_EQ(p->getInt("Name"), 0);
  EXPECT_EQ(p->getFloat("Name"), 0.0f);
  EXPECT_TRUE(p->hasKey("Coins"));  // present, whatever the type asked for
}

TEST_P(StoreKinds, WritesAreVisibleAtOnceAndTheLastOneWins) {
  auto p = make();
  for (int i = 1; i <= 5; ++i) {
    // The first read finds nothing and gives 0, so the passes store 10, 20 and so on up to 50.
    p->setInt("TotalCoins", p->getInt("TotalCoins") + 10);
    EXPECT_EQ(p->getInt("TotalCoins"), 10 * i);
  }
  LogCapture log;
  p->setString("TotalCoins", "many");
  EXPECT_TRUE(log.contains("changes type from int to text"));
  EXPECT_EQ(p->getString("TotalCoins"), "many");
  // The text replaces the int altogether; the old 50 must not be reachable through getInt.
  EXPECT_EQ(p->getInt("TotalCoins", -1), -1);
}

TEST_P(StoreKinds, KeysAreCaseSensitiveAndLiteral) {
  // Keys that differ only in case, look like SQL or its wildcards, hold multi-byte text or are
  // empty. Each gets its own number, so two keys taken for one show up as a wrong value.
  const std::vector<std::string> keys = {
      "firstTime", "FirstTime", "FIRSTTIME", "it's", "a\"b", "x'; DROP TABLE preferences; --",
      "semi;colon", "?1", "%_", "Größe", "車両", "🚗 nitro", " padded ", "", "Star0", "Star00"};
  auto p = make();
  for (size_t i = 0; i < keys.size(); ++i) p->setInt(keys[i], int(i) + 1);
  auto check = [&](const Preferences& s) {
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s.getInt(keys[i]), int(i) + 1) << "key \"" << keys[i] << "\"";
    auto listed = s.list();
    // The assertion leaves only this lambda, before the listing is compared further.
    ASSERT_EQ(listed.size(), keys.size());
    // Strictly less proves both that the listing is sorted and that no key appears twice.
    for (size_t i = 1; i < listed.size(); ++i) EXPECT_LT(listed[i - 1].key, listed[i].key);
  };
  check(*p);
  if (GetParam()) {
    p.reset();
    check(*Preferences::open(dir_.file()));
  }
}

TEST(SqliteStore, PersistsAcrossReopen) {
  StoreDir dir;
  {
    auto p = Preferences::open(dir.file());
    EXPECT_EQ(p->path(), dir.file());
    p->setInt("TotalCoins", 120);
    p->setFloat("BackgroundMusicVolume", -12.5f);
    p->setString("ZELKSceneToLoadName", "GamePlay");
    // Four writes to three keys: the second value replaces the first, so the listing below has
    // three entries.
    p->setInt("TotalCoins", 130);
  }
  auto p = Preferences::open(dir.file());
  EXPECT_EQ(p->getInt("TotalCoins"), 130);
  EXPECT_EQ(p->getFloat("BackgroundMusicVolume"), -12.5f);
  EXPECT_EQ(p->getString("ZELKSceneToLoadName"), "GamePlay");
  auto listed = p->list();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].key, "BackgroundMusicVolume");
  EXPECT_EQ(listed[1].key, "TotalCoins");
  EXPECT_EQ(std::get<int>(listed[1].value), 130);
  EXPECT_EQ(listed[2].key, "ZELKSceneToLoadName");
}

TEST(SqliteStore, TwoConnectionsSeeEachOthersWritesOnReopen) {
  StoreDir dir;
  auto game = Preferences::open(dir.file());
  game->setInt("TotalCoins", 1);
  {
    auto tool = Preferences::open(dir.file());  // `game prefs` while the game runs
    EXPECT_EQ(tool->getInt("TotalCoins"), 1);
    // The game's connection is still open here, and its later write must not undo this key.
    tool->setInt("TotalDiamonds", 3);
  }
  game->setInt("TotalCoins", 2);
  game.reset();
  auto p = Preferences::open(dir.file());
  EXPECT_EQ(p->getInt("TotalCoins"), 2);
  EXPECT_EQ(p->getInt("TotalDiamonds"), 3);
}

TEST(SqliteStore, ManyKeys) {
  StoreDir dir;
  constexpr int kKeys = 5000;
  {
    auto p = Preferences::open(dir.file());
    for (int i = 0; i < kKeys; ++i) p->setInt("Product" + std::to_string(i), i * 3);
    // Even numbers are overwritten and odd ones keep their first value: Product4 ends as -4,
    // Product5 as 15.
    for (int i = 0; i < kKeys; i += 2) p->setInt("Product" + std::to_string(i), -i);
  }
  auto p = Preferences::open(dir.file());
  EXPECT_EQ(p->list().size(), size_t(kKeys));
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(p->getInt("Product" + std::to_string(i)), i % 2 ? i * 3 : -i) << i;
}

TEST(PrefsService, ReturnsTheEnginesStore) {
  Engine e;
  auto store = Preferences::inMemory();
  e.setService<Preferences>(store);
  prefs().setInt("SelectedLevel", 4);
  EXPECT_EQ(store->getInt("SelectedLevel"), 4);
  // Same address, so callers share the engine's store and not a copy of it.
  EXPECT_EQ(&prefs(), store.get());
}

TEST(PrefsService, WithoutAStoreFallsBackToMemoryAndLogsOnce) {
  // In a child process, so that the one-time message is this test's own.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::setEcho(false);
    LogCapture log;
    Engine e;
    prefs().setInt("SelectedMode", 2);
    bool ok = prefs().getInt("SelectedMode") == 2 && prefs().path().empty();
    int errors = 0;
    // Three prefs() calls must leave a single error line. The child reports through its exit
    // status, because assertions failing there would not reach the parent.
    for (auto& l : log.lines()) errors += l.level == LogLevel::Error;
    ::_exit(ok && errors == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // An exit status means something only after a normal exit, so a crashed child fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace zelk
