// Test folders and whole-file reads and writes, by UTF-8 paths through the wide functions.
#include "tests/plugin/test_directory.h"

#include <windows.h>

#include <cstdio>

#include "host/utf8_text.h"

// The process id keeps test programs that run at the same time apart, and the counter keeps the
// objects within one process apart.
TestDirectory::TestDirectory() {
  static int counter = 0;
  char temporary[MAX_PATH];
  GetTempPathA(sizeof temporary, temporary);
  path_ = std::string(temporary) + "zedo-plugin-" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(++counter);
  // Process ids are reused, so a folder left by an earlier run may have this name; its files would
  // otherwise show up in the new test.
  RemoveTree(path_);
  CreateFolder(path_);
}

TestDirectory::~TestDirectory() { RemoveTree(path_); }

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* file = _wfopen(WideFromUtf8(path).c_str(), L"rb");
  if (file == nullptr) return bytes;
  uint8_t chunk[4096];
  size_t read = 0;
  // A read error ends the loop just as the end of the file does, so the bytes read up to then are
  // returned.
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  std::fclose(file);
  return bytes;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = _wfopen(WideFromUtf8(path).c_str(), L"wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even after a short write, and a failed flush of buffered bytes in fclose
  // counts as a failed write.
  return std::fclose(file) == 0 && written;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CreateFolder(const std::string& path) {
  return CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr) != FALSE;
}

void RemoveTree(const std::string& path) {
  const std::wstring widePath = WideFromUtf8(path);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((widePath + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = widePath + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(Utf8FromWide(child));
      } else {
        // DeleteFileW refuses a file that is marked read-only.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // Works only on an empty folder with no search open on it, hence after the loop and FindClose.
  RemoveDirectoryW(widePath.c_str());
}
