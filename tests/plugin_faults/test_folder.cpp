/*
 * Makes a uniquely named folder when the object is constructed and deletes the whole tree, depth
 * first, when it is destroyed.
 */
#include "tests/plugin_faults/test_folder.h"

#include <windows.h>

namespace {

void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // Following these two would recurse into the folder itself and its parent.
      if (name == "." || name == "..") continue;
      const std::string inner = path + "\\" + name;
      // A read-only entry could not be deleted.
      SetFileAttributesA(inner.c_str(), FILE_ATTRIBUTE_NORMAL);
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveTree(inner);
      } else {
        DeleteFileA(inner.c_str());
      }
    } while (FindNextFileA(search, &found));
    // Closed before the removal below, which an open search handle can hold up.
    FindClose(search);
  }
  RemoveDirectoryA(path.c_str());
}

}  // namespace

TestFolder::TestFolder() {
  char temporary[MAX_PATH];
  char unique[MAX_PATH];
  GetTempPathA(sizeof temporary, temporary);
  GetTempFileNameA(temporary, "zpf", 0, unique);  // makes the file, which the folder replaces
  DeleteFileA(unique);
  CreateDirectoryA(unique, nullptr);
  path_ = unique;
}

TestFolder::~TestFolder() { RemoveTree(path_); }

// True for a folder as well.
bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
