// The preference store on damaged files: any bytes as prefs.db, opened for reading (which must
// leave the file exactly as it was), then opened for a run (which may move a damaged file aside),
// written and reopened: a value set must read back.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_target.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace {
namespace fs = std::filesystem;

const std::string& folder() {
  static std::string dir = [] {
    std::string base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string tmpl = base + "/zelk-fuzz-store-XXXXXX";
    if (!::mkdtemp(tmpl.data())) std::abort();
    zelk::Log::setEcho(std::getenv("ZELK_FUZZ_LOG") != nullptr);
    return tmpl;
  }();
  return dir;
}

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "fuzz_store: %s\n", why);
  std::abort();
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  const std::string dir = folder();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);
  const std::string path = dir + "/prefs.db";
  const std::string input(reinterpret_cast<const char*>(data), size);
  { std::ofstream(path, std::ios::binary) << input; }

  std::string error;
  if (auto read = Preferences::openForReading(path, error)) {
    for (auto& entry : read->list()) (void)entry;
  } else if (error.empty()) {
    fail("a store that cannot be read says why");
  }
  if (bytesOf(path) != input) fail("reading never changes the file");

  {
    auto run = Preferences::open(path);
    run->setInt("TotalCoins", run->getInt("TotalCoins") + 10);
    run->setString("Name", "fuzz");
    if (!run->allSaved()) fail("in a writable folder, the run's store saves");
  }
  auto again = Preferences::open(path);
  if (again->getString("Name") != "fuzz") fail("a value set reads back");
  return 0;
}
