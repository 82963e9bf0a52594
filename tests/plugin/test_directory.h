#pragma once
// A fresh folder for one test, removed with everything in it afterwards. Paths are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

class TestDirectory {
 public:
  TestDirectory();
  ~TestDirectory();
  TestDirectory(const TestDirectory&) = delete;
  TestDirectory& operator=(const TestDirectory&) = delete;

  // Full path of the folder, without a trailing separator.
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);
bool CreateFolder(const std::string& path);
// Removes a folder with its files and subfolders.
void RemoveTree(const std::string& path);
