// Binding the IR library through the real host: prepared temporary directories, the boxes
// shown, and the library file left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "tests/plugin/host_runner.h"
#include "tests/plugin/plugin_events.h"
#include "tests/plugin/test_directory.h"

namespace {

// Each test prepares a fresh directory, runs the host once with a plugin module and that directory
// as --temp, then compares the lifecycle lines and the bytes of IRRemote.dll left in it. The
// table-driven suite holds the cases that differ only in module, starting file, events and
// environment. The separate tests need more control: an open handle, a set write time or a path of
// an exact length. Event lists are compared whole and in order, so an extra box or a second load
// fails a test as surely as a lacking one.
constexpr size_t kLibrarySize = 81983;

std::string Padded(const std::string& name) { return BinaryFile("padded\\" + name + ".dll"); }

// The first list is taken by value, so it can grow and be returned without changing the caller's.
// The suite joins "init" and a warning box to kActiveRun from its second entry on, which keeps
// "init" from appearing twice.
std::vector<std::string> Concatenate(std::vector<std::string> first,
                                     const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Loaded, port open, and everything undone at quit.
const std::vector<std::string> kActiveRun = {"init", "ir-load locked", "ir-open",
                                             "quit", "ir-close",       "ir-unload"};
// This text is expected in a plain box, after which the run goes on to extract and load the
// library; kCannotSaveText is expected in an error box that ends the attempt.
const std::string kInvalidFileText = "Invalid IRRemote.dll Inside Winamp Directory";
const std::string kCannotSaveText = "Can't Save IRRemote.dll";

// A failed init whose only event is one error box.
std::vector<std::string> FailedRun(const std::string& text) {
  // The absence of "ir-load" matters here: the comparison also fails if the library was loaded
  // before the box appeared.
  return {"init", ErrorBoxLine(text), "quit"};
}

// The library is loaded but lacks a function: freed at quit, never closed.
std::vector<std::string> MissingFunctionRun(const std::string& function) {
  // The box text is compared character for character, so its spelling has to stay equal to what
  // the plugin shows.
  return {"init", "ir-load locked", ErrorBoxLine(function + " Funciton Not Found"), "quit",
          "ir-unload"};
}

using Preparation = std::function<void(const std::string& libraryPath)>;

// Leaves the directory empty, so a library file found after the run can only have come from the
// plugin.
void NoFile(const std::string&) {}

// The returned function runs long after the suite is built, so it holds its own copy of the name;
// a captured reference to the argument would dangle by then.
Preparation CopyOf(const std::string& paddedName) {
  return [paddedName](const std::string& libraryPath) {
    ASSERT_TRUE(CopyFileA(Padded(paddedName).c_str(), libraryPath.c_str(), FALSE));
  };
}

// Only the size has to be wrong. The test with the held file later looks for these same 100 bytes
// to show that nothing replaced them.
void WrongSizeFile(const std::string& libraryPath) {
  ASSERT_TRUE(WriteFileBytes(libraryPath, std::vector<uint8_t>(100, 0x4D)));
}

// A directory under the library's own name makes it impossible to create a file there.
void DirectoryInTheWay(const std::string& libraryPath) {
  ASSERT_TRUE(CreateDirectoryA(libraryPath.c_str(), nullptr));
}

struct BindingCase {
  const char* name;
  const char* module;
  Preparation prepare;
  std::vector<std::string> events;
  const char* fileAfterwards;  // padded library the file must equal, or null: no such file
  EnvironmentSettings environment = {};
};

// GoogleTest finds this by its name and argument type. Without it a failure would print the raw
// bytes of the structure.
void PrintTo(const BindingCase& bindingCase, std::ostream* out) { *out << bindingCase.name; }

class IrBindingTest : public testing::TestWithParam<BindingCase> {};

TEST_P(IrBindingTest, ShowsTheBoxesAndLeavesTheLibraryFile) {
  const BindingCase& param = GetParam();
  TestDirectory directory;
  const std::string libraryPath = directory.file("IRRemote.dll");
  // A failed ASSERT inside prepare only returns from prepare, so this wrapper is needed to stop
  // the test before it runs the host on a half-prepared directory.
  ASSERT_NO_FATAL_FAILURE(param.prepare(libraryPath));
  const HostRun run = RunHost({"--plugin", BinaryFile(param.module), "--temp", directory.path()},
                              param.environment);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LifecycleLines(run.lines), param.events);
  if (param.fileAfterwards != nullptr) {
    EXPECT_EQ(ReadFileBytes(libraryPath), ReadFileBytes(Padded(param.fileAfterwards)));
  } else {
    // Empty bytes stand for "no library file". The case with a directory in the way also ends
    // here.
    EXPECT_TRUE(ReadFileBytes(libraryPath).empty());
  }
}

// The file of the right size but other bytes lacks IR_Close, so loading it would show a
// missing-function box instead of the plain warning. ZEDO_FAKE_OPEN tests that only the low byte
// of the open result counts: 0x100 has low byte 0 and means not opened, 0x201 has low byte 1 and
// means opened. A port that did not open is never closed, yet its library is still unloaded, so
// that case lists "ir-unload" without "ir-close".
INSTANTIATE_TEST_SUITE_P(
    Files, IrBindingTest,
    testing::Values(BindingCase{"NoFileIsExtractedSilently", "gen_zedo_test.dll", NoFile,
                                kActiveRun, "fake_ir_padded"},
                    BindingCase{"WrongSizeWarnsThenExtracts", "gen_zedo_test.dll", WrongSizeFile,
                                Concatenate({"init", PlainBoxLine(kInvalidFileText)},
                                            {kActiveRun.begin() + 1, kActiveRun.end()}),
                                "fake_ir_padded"},
                    BindingCase{"SameSizeOtherBytesIsNeverLoaded", "gen_zedo_test.dll",
                                CopyOf("fake_ir_no_close_padded"),
                                Concatenate({"init", PlainBoxLine(kInvalidFileText)},
                                            {kActiveRun.begin() + 1, kActiveRun.end()}),
                                "fake_ir_padded"},
                    BindingCase{"UnloadableFileOfTheCarriedBytesFailsOnTheSecondAttemptOnly",
                                "gen_zedo_test_unloadable.dll", CopyOf("not_a_library_padded"),
                                FailedRun("Can't Load IRRemote.dll"), "not_a_library_padded"},
                    BindingCase{"UnloadableResource", "gen_zedo_test_unloadable.dll", NoFile,
                                FailedRun("Can't Load IRRemote.dll"), "not_a_library_padded"},
                    BindingCase{"LibraryWithoutIrOpen", "gen_zedo_test_no_open.dll", NoFile,
                                MissingFunctionRun("IR_Open"), "fake_ir_no_open_padded"},
                    BindingCase{"LibraryWithoutIrClose", "gen_zedo_test_no_close.dll", NoFile,
                                MissingFunctionRun("IR_Close"), "fake_ir_no_close_padded"},
                    BindingCase{"LibraryWithoutIrGetKeyCode", "gen_zedo_test_no_key_code.dll",
                                NoFile, MissingFunctionRun("IR_GetKeyCode"),
                                "fake_ir_no_key_code_padded"},
                    BindingCase{"ResourceOfWrongSize", "gen_zedo_test_short_resource.dll", NoFile,
                                FailedRun("Invalid Resource Size\nPlease Reinstall ZEDO plugin"),
                                nullptr},
                    BindingCase{"NoResource", "gen_zedo_test_no_resource.dll", NoFile,
                                FailedRun("Can't Find Resource"), nullptr},
                    BindingCase{"DirectoryInTheWayCannotBeSaved", "gen_zedo_test.dll",
                                DirectoryInTheWay, FailedRun(kCannotSaveText), nullptr},
                    BindingCase{"PortNotOpened",
                                "gen_zedo_test.dll",
                                NoFile,
                                {"init", "ir-load locked", "ir-open",
                                 ErrorBoxLine("IR Port Either Not Found Or Used By Other Software"),
                                 "quit", "ir-unload"},
                                "fake_ir_padded",
                                {{"ZEDO_FAKE_OPEN", "0x100"}}},
                    BindingCase{"PortOpenedWhenTheLowByteIsSet",
                                "gen_zedo_test.dll",
                                NoFile,
                                kActiveRun,
                                "fake_ir_padded",
                                {{"ZEDO_FAKE_OPEN", "0x201"}}}),
    [](const testing::TestParamInfo<BindingCase>& info) { return info.param.name; });

// A fixed time long past, so that a file written during the run cannot carry the same one.
FILETIME OldTime() {
  SYSTEMTIME system = {};
  system.wYear = 2001;
  system.wMonth = 2;
  system.wDay = 3;
  FILETIME time = {};
  SystemTimeToFileTime(&system, &time);
  return time;
}

// If the query fails, the zeroed time is returned. It differs from OldTime, so the comparison
// fails rather than passing by accident.
FILETIME LastWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// Writing the same bytes again would leave equal contents, so only the write time can show whether
// the plugin touched the file.
TEST(IrBindingFileTest, CarriedLibraryAlreadyThereIsLoadedWithoutRewriting) {
  TestDirectory directory;
  const std::string libraryPath = directory.file("IRRemote.dll");
  ASSERT_TRUE(CopyFileA(Padded("fake_ir_padded").c_str(), libraryPath.c_str(), FALSE));
  HANDLE file = CreateFileA(libraryPath.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const FILETIME old = OldTime();
  // The null arguments leave the creation and access times alone.
  SetFileTime(file, nullptr, nullptr, &old);
  CloseHandle(file);
  const HostRun run =
      RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.path()});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LifecycleLines(run.lines), kActiveRun);
  const FILETIME written = LastWriteTime(libraryPath);
  EXPECT_EQ(CompareFileTime(&old, &written), 0) << "the file was rewritten";
}

TEST(IrBindingFileTest, WrongSizeFileHeldOpenWithoutWriteSharingCannotBeReplaced) {
  TestDirectory directory;
  const std::string libraryPath = directory.file("IRRemote.dll");
  WrongSizeFile(libraryPath);
  // Sharing for reading lets the plugin open the file and find it invalid, while opening it for
  // writing fails.
  HANDLE holder = CreateFileA(libraryPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const HostRun run =
      RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.path()});
  // The handle has to stay open until RunHost returns; released earlier, it would let the plugin
  // replace the file.
  CloseHandle(holder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LifecycleLines(run.lines),
            (std::vector<std::string>{"init", PlainBoxLine(kInvalidFileText),
                                      ErrorBoxLine(kCannotSaveText), "quit"}));
  EXPECT_EQ(ReadFileBytes(libraryPath).size(), 100u);
}

// The directory is never created, so saving fails with one error box and no warning about an
// invalid file, as there is no file to judge.
TEST(IrBindingFileTest, MissingTemporaryDirectoryCannotBeSaved) {
  TestDirectory directory;
  const HostRun run =
      RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.file("missing")});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LifecycleLines(run.lines), FailedRun(kCannotSaveText));
}

// The module carries the same bytes as the prepared file, so the first attempt accepts and loads
// that file. The missing function then leads to the extraction attempt and a second box, where the
// case without a prepared file shows only one.
TEST(IrBindingFileTest, LibraryOfTheCarriedBytesLackingAFunctionStaysLoadedUntilQuit) {
  TestDirectory directory;
  const std::string libraryPath = directory.file("IRRemote.dll");
  ASSERT_TRUE(CopyFileA(Padded("fake_ir_no_close_padded").c_str(), libraryPath.c_str(), FALSE));
  const HostRun run =
      RunHost({"--plugin", BinaryFile("gen_zedo_test_no_close.dll"), "--temp", directory.path()});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // The first attempt keeps the library loaded, so the extraction cannot replace the file.
  EXPECT_EQ(LifecycleLines(run.lines),
            (std::vector<std::string>{"init", "ir-load locked",
                                      ErrorBoxLine("IR_Close Funciton Not Found"),
                                      ErrorBoxLine(kCannotSaveText), "quit", "ir-unload"}));
  EXPECT_EQ(ReadFileBytes(libraryPath), ReadFileBytes(Padded("fake_ir_no_close_padded")));
}

// Counts files at any depth but not the folders themselves. A folder that cannot be searched
// counts as 0, just like an empty one.
size_t CountFiles(const std::string& folder) {
  size_t count = 0;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::string name = found.cFileName;
    // Following these two entries would recurse without end. In a do-while loop, continue still
    // evaluates the condition, so the search moves on.
    if (name == "." || name == "..") continue;
    const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    count += isFolder ? CountFiles(folder + "\\" + name) : 1;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

// Makes a folder whose path, with the separator that GetTempPath adds, has length
// characters.
std::string MakeFolderOfPathLength(const std::string& base, size_t length) {
  std::string path = base;
  while (path.size() + 2 < length) {
    // With a base of 50 characters and length 247, room is 195 and the first name takes 120,
    // giving a path of 171. Then room is 74, the name takes it all, and the path ends at 246,
    // which is 247 with the separator.
    const size_t room = length - 1 - path.size() - 1;  // for the name after a separator
    size_t name = room > 120 ? 120 : room;
    // With room 121, a name of 120 would leave space for a separator but no name, and the path
    // would end one short. A name of 119 leaves exactly a separator and one letter.
    if (room - name == 1) --name;  // leave room for one more separator and name
    path += "\\" + std::string(name, 'd');
    CreateDirectoryA(path.c_str(), nullptr);
  }
  return path;
}

TEST(IrBindingFileTest, LongestTemporaryDirectoryThatFitsIsUsed) {
  TestDirectory directory;
  // sizeof counts the terminating null, so the name takes 13 of the 260 characters. The separator
  // after the folder is part of the 247.
  const size_t longest = MAX_PATH - sizeof "IRRemote.dll";  // 247
  const std::string folder = MakeFolderOfPathLength(directory.path(), longest);
  ASSERT_EQ(folder.size() + 1, longest);
  const HostRun run = RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", folder});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LifecycleLines(run.lines), kActiveRun);
  EXPECT_EQ(ReadFileBytes(folder + "\\IRRemote.dll"), ReadFileBytes(Padded("fake_ir_padded")));
}

// A folder named outside the ANSI code page, as a user's profile folder may be: the library is
// written there and loaded from there, and the remote works.
TEST(IrBindingFileTest, TemporaryDirectoryOfPolishAndJapaneseLettersIsUsed) {
  TestDirectory directory;
  const std::string folder = directory.path() + "\\\u0141ukasz \u65E5\u672C\u8A9E";
  ASSERT_TRUE(CreateFolder(folder));
  const HostRun run =
      RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", folder, "--run-ms", "300"},
              {{"ZEDO_FAKE_KEYS", "2037"}});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LifecycleLines(run.lines), kActiveRun);
  // A command shows that the library loaded from this folder really delivers keys: 2037 becomes
  // command 40045.
  EXPECT_EQ(LinesStartingWith(run.lines, "command "),
            std::vector<std::string>{CommandLine(40045, 0)});
  EXPECT_EQ(ReadFileBytes(folder + "\\IRRemote.dll"), ReadFileBytes(Padded("fake_ir_padded")));
}

TEST(IrBindingFileTest, TemporaryDirectoryTooLongIsRefusedAndNothingIsWritten) {
  TestDirectory directory;
  // One character more than fits: 248 + 12 + the null is 261, above MAX_PATH.
  const size_t tooLong = MAX_PATH - sizeof "IRRemote.dll" + 1;  // 248
  const std::string folder = MakeFolderOfPathLength(directory.path(), tooLong);
  ASSERT_EQ(folder.size() + 1, tooLong);
  // Shows that the folder exists, so the refusal comes from its length and not from a missing
  // directory.
  ASSERT_TRUE(FileExists(folder));
  const HostRun run = RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", folder});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LifecycleLines(run.lines), FailedRun(kCannotSaveText));
  // The whole tree is searched, because a path cut short would put the file in a parent folder or
  // under another name.
  EXPECT_EQ(CountFiles(directory.path()), 0u) << "a file was written under a shortened path";
}

}  // namespace
