/*
 * The process id and a per-process counter make up each name, so parallel test processes and
 * several objects in one process get separate directories.
 */
#include "tests/reference/scratch_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

ScratchDirectory::ScratchDirectory() {
  static std::atomic<int> counter{0};
  path = std::filesystem::path(testing::TempDir()) /
         ("zedo-reference-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path);
}

ScratchDirectory::~ScratchDirectory() {
  // Passing an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::string ScratchDirectory::file(const std::string& name) const { return (path / name).string(); }
