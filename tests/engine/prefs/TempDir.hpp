/*
 * Makes a uniquely named directory and removes it with its contents on destruction.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace rf::test {

// A fresh directory per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "rf-prefs-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace rf::test
