// The game executable's command line, `validate` and `prefs` with bad arguments and files: each
// case runs the binary and checks its exit status and what it says.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "store_test_dir.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the command could not be started or did not end normally. No case
// expects it, so such a run fails its test.
struct Result {
  int status;
  std::string output;  // stdout and stderr
};

// Runs the game with `args` (already quoted for the shell).
Result game(const std::string& args) {
  // `popen` passes on standard output only, so the error stream is joined to it for the messages
  // to be seen. The quotes keep a program path with spaces in one piece.
  std::string cmd = std::string("'") + ZELK_GAME_EXE + "' " + args + " 2>&1";
  Result r{-1, ""};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  // The output is read to its end before `pclose`, since closing the pipe early could cut off a
  // program that is still writing.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Status 2 stands for arguments that are refused, 1 for well-formed arguments that name an
// unusable file, and 0 for a run that finishes.
TEST(CommandLine, BadNumbersSizesAndPathsAreRefusedBeforeAnythingRuns) {
  zelk::test::StoreDir dir;
  const std::string data = " --data-dir '" + dir.dir() + "'";
  struct Case {
    std::string args;
    int status;
    const char* says;
  };
  // Some limits apply to a combination: a step of 0.000001 and a length of 100000 seconds are
  // refused together because they would need 100000000000 frames. The last case uses the largest
  // 64-bit seed, 2^64 - 1, to show that the top of the range is accepted.
  const Case cases[] = {
      {"--headless --dt nan", 2, "--dt: \"nan\" is not a finite number"},
      {"--headless --dt inf", 2, "--dt: \"inf\" is not a finite number"},
      {"--headless --dt 1e-300", 2, "--dt: \"1e-300\" is out of range"},
      {"--headless --dt 1e-9 --seconds 1", 2, "--dt: \"1e-9\" is out of range"},
      {"--headless --dt 0", 2, "--dt: \"0\" is out of range"},
      {"--headless --dt 0.01junk", 2, "--dt: \"0.01junk\" is not a decimal"},
      {"--headless --frames inf", 2, "--frames: \"inf\" is not a decimal"},
      {"--headless --frames 1e9", 2, "--frames: \"1e9\" is not a decimal"},
      {"--headless --frames -1", 2, "--frames: \"-1\" is out of range"},
      {"--headless --frames 99999999999999999999", 2, "out of range"},
      {"--headless --seconds nan", 2, "--seconds: \"nan\" is not a finite number"},
      {"--headless --seconds 1e12", 2, "--seconds: \"1e12\" is out of range"},
      {"--headless --dt 0.000001 --seconds 100000", 2, "frames"},
      {"--headless --seed 1e30", 2, "--seed: \"1e30\" is not a decimal"},
      {"--headless --seed -1", 2, "--seed: \"-1\" is not a decimal"},
      {"--headless --size 100x100junk", 2, "--size is WIDTHxHEIGHT"},
      {"--headless --size 99999999999x1", 2, "--size is WIDTHxHEIGHT"},
      {"--headless --size 16384x16384", 2, "each 1 to 8192"},
      {"--headless --size 0x10", 2, "--size is WIDTHxHEIGHT"},
      {"--headless --size x", 2, "--size is WIDTHxHEIGHT"},
      {"--headless --data-dir ''", 2, "--data-dir needs a value, not an empty text"},
      {"--headless --scene ''", 2, "--scene needs a value"},
      {"--headless --frames", 2, "--frames needs a value"},
      {"--headless --bogus", 2, "unknown option \"--bogus\""},
      {"--headless --frames 2 --input '" + dir.dir() + "'" + data, 1, "is a folder, not a script file"},
      {"--headless --scene CoreDemo --frames 2 --dt 0.1 --size 64x64 --seed 18446744073709551615" + data, 0, ""},
  };
  for (const Case& c : cases) {
    Result r = game(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(CommandLine, ValidateSaysWhenAFileCannotBeRead) {
  zelk::test::StoreDir dir;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game opens it.
  std::ofstream(dir.file("bad.json")) << R"({"format": 1, "objects": [{"name": "A/B"}]})";
  struct Case {
    std::string file;
    const char* says;
  } cases[] = {{dir.dir(), "cannot be read (it is a folder)"},
               {dir.file("bad.json"), "contains \"/\""},
               {"no/such/file.json", "file not found"}};
  for (const Case& c : cases) {
    Result r = game("validate '" + c.file + "'");
    EXPECT_EQ(r.status, 1) << c.file << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.file << "\n" << r.output;
  }
}

TEST(PrefsCommand, ValuesAreCheckedAndTheExitStatusSaysWhetherTheyWereSaved) {
  zelk::test::StoreDir dir;
  const std::string data = " --data-dir '" + dir.dir() + "'";
  struct Case {
    std::string args;
    int status;
    const char* says;    // in the output of the command
    const char* stored;  // what `prefs get Key` prints afterwards, or null for no key
  };
  // The cases share one store and their order matters, because a refused `set` must leave the
  // value of the case before it. After 12 is saved, the refused 0x10 still reads back as 12. The
  // first number is 2^32 + 100, which would turn into 100 if it were cut to 32 bits.
  const Case cases[] = {
      {"set Key 4294967396", 1, "out of range for a 32-bit integer", nullptr},
      {"set Key nan", 1, "not a finite number", nullptr},
      {"set Key 1e39", 1, "out of range for a 32-bit float", nullptr},
      {"set Key 12 float", 0, "", "12"},
      {"set Key 0x10 int", 1, "not a decimal", "12"},
      {"set Key 2147483647", 0, "", "2147483647"},
      {"set Key nan text", 0, "", "nan"},
      {"set Key 1 bogus", 2, "int, float or text", "nan"},
  };
  for (const Case& c : cases) {
    Result r = game("prefs " + c.args + data);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    // The value is read by a second process, so it must really have been saved and not just held
    // in memory by the first.
    Result got = game("prefs get Key" + data);
    if (c.stored)
      EXPECT_EQ(got.output, std::string(c.stored) + "\n") << c.args;
    else
      EXPECT_EQ(got.status, 1) << c.args << ": " << got.output;
  }
}

TEST(PrefsCommand, ReadingADamagedStoreFailsAndLeavesItAsItWas) {
  zelk::test::StoreDir dir;
  const std::string data = " --data-dir '" + dir.dir() + "'";
  const std::string garbage = "this is no database, and reading it must not change it";
  std::ofstream(dir.file()) << garbage;
  // The garbage is written once for all three commands, so each one also depends on the previous
  // one having left it alone. Even `set` must fail here instead of starting a new store over the
  // damaged one.
  for (const char* cmd : {"prefs get TotalCoins", "prefs list", "prefs set TotalCoins 5"}) {
    Result r = game(std::string(cmd) + data);
    EXPECT_EQ(r.status, 1) << cmd << "\n" << r.output;
    EXPECT_NE(r.output.find("damaged"), std::string::npos) << cmd << "\n" << r.output;
    std::ifstream in(dir.file());
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, garbage) << cmd;
    int files = 0;
    // The damaged store must remain the folder's only regular file, so a backup copy or a fresh
    // store beside it would raise the count to 2.
    for (auto& e : fs::directory_iterator(dir.dir())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << cmd << ": nothing moved aside or created";
  }
}

}  // namespace
