// The log file: every line reaches it and the captures; the file is buffered, but an error is
// in it at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/core/log.h"

using namespace zelk;

namespace {

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Log, EveryLineReachesTheFileAndTheCaptures) {
  const auto path = std::filesystem::temp_directory_path() / ("zelk_log_test_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(path);
  Log::setEcho(false);
  ASSERT_TRUE(Log::setFile(path.string()));
  LogCapture capture;
  logInfo("Hitting Wall");
  logInfo("Hitting Wall");
  logWarning("Hitting Wall");
  Log::setFile("");  // closing writes what the file buffered
  EXPECT_EQ(readAll(path), "Hitting Wall\nHitting Wall\n[warning] Hitting Wall\n");
  EXPECT_EQ(capture.count("Hitting Wall"), 3);
  std::filesystem::remove(path);
}

TEST(Log, AnErrorIsInTheFileAtOnce) {
  const auto path = std::filesystem::temp_directory_path() / ("zelk_log_error_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(path);
  Log::setEcho(false);
  ASSERT_TRUE(Log::setFile(path.string()));
  logError("The store is corrupt");
  EXPECT_EQ(readAll(path), "[error] The store is corrupt\n");  // read while the file is still open
  Log::setFile("");
  std::filesystem::remove(path);
}
