/*
 * Makes a uniquely named folder under the system's temporary directory on construction and deletes
 * it with all its contents on destruction, while file() only builds a path inside it.
 */
#pragma once
// A fresh, empty folder per test for store files; removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zelk::test {

class StoreDir {
 public:
  StoreDir() {
    // mkdtemp fills in the X's in place, so it needs a writable buffer.
    std::string tmpl = (std::filesystem::temp_directory_path() / "zelk-store-XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~StoreDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy's destructor would delete the folder while the original still uses it.
  StoreDir(const StoreDir&) = delete;
  StoreDir& operator=(const StoreDir&) = delete;
  const std::string& dir() const { return dir_; }
  std::string file(const std::string& name = "prefs.db") const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

}  // namespace zelk::test
