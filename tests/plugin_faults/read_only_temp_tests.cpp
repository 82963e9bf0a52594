// The temporary directory on a file system that cannot be written: the plugin cannot save
// its IR library, says so, and the host runs on; a library already there is used as it is.
// A folder that root cannot write to is not something a program under wine can make (the
// read-only attribute and the Unix mode do not stop root), so read_only_temp.sh mounts one
// and names it in ZEDO_READ_ONLY_TEMP, with three subfolders: empty, wrong-size (an
// IRRemote.dll of 100 bytes) and carried (the product's own IRRemote.dll).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/plugin/host_runner.h"
#include "tests/plugin_faults/scripted_lirc_daemon.h"

namespace {

const std::string kFooter = "\\n" + std::string(42, '_') + "\\nIR Remote Inactive";
const std::string kCannotSaveBox = "box ZEDO Remote Error|Can't Save IRRemote.dll" + kFooter;
const std::string kInvalidFileBox = "box ZEDO Remote|Invalid IRRemote.dll Inside Winamp Directory";

std::string ReadOnlyFolder() {
  const char* folder = std::getenv("ZEDO_READ_ONLY_TEMP");
  return folder != nullptr ? folder : "";
}

DWORD FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
}

size_t CountEntries(const std::string& folder) {
  size_t count = 0;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") ++count;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

class ReadOnlyTemporaryDirectory : public testing::Test {
 protected:
  void SetUp() override {
    folder = ReadOnlyFolder();
    if (folder.empty()) GTEST_SKIP() << "ZEDO_READ_ONLY_TEMP not set: run read_only_temp.sh";
    const std::string probe = folder + "\\empty\\probe";
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      DeleteFileA(probe.c_str());
      FAIL() << folder << " can be written to";
    }
    daemon.play({daemon_steps::AcceptEveryClient()});
  }

  HostRun RunIn(const std::string& subfolder) {
    return RunHost(
        {"--plugin", BinaryFile("gen_zedo.dll"), "--temp", folder + "\\" + subfolder, "--config"},
        {{"ZEDO_LIRC", daemon.address()}});
  }

  std::string folder;
  ScriptedLircDaemon daemon;
};

// The lines without "about WxH", whose size follows the dialog font.
std::vector<std::string> WithoutAboutSize(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (line.rfind("about ", 0) != 0) kept.push_back(line);
  }
  return kept;
}

TEST_F(ReadOnlyTemporaryDirectory, EmptyFolderCannotTakeTheLibrary) {
  const HostRun run = RunIn("empty");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(WithoutAboutSize(run.lines),
            (std::vector<std::string>{"init", kCannotSaveBox, "caption ZEDO Remote", "quit"}));
  EXPECT_EQ(CountEntries(folder + "\\empty"), 0u);
}

TEST_F(ReadOnlyTemporaryDirectory, LibraryOfTheWrongSizeCannotBeReplaced) {
  const HostRun run = RunIn("wrong-size");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(WithoutAboutSize(run.lines),
            (std::vector<std::string>{"init", kInvalidFileBox, kCannotSaveBox,
                                      "caption ZEDO Remote", "quit"}));
  EXPECT_EQ(FileSize(folder + "\\wrong-size\\IRRemote.dll"), 100u);
}

TEST_F(ReadOnlyTemporaryDirectory, CarriedLibraryAlreadyThereIsUsed) {
  const HostRun run = RunIn("carried");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(WithoutAboutSize(run.lines),
            (std::vector<std::string>{"init", "caption ZEDO Remote", "quit"}));
  EXPECT_EQ(daemon.finish(), "");
  EXPECT_EQ(daemon.clientsAccepted(), 1) << "the remote came up";
}

}  // namespace
