// The plugin module as the host sees it: its record, its one export and its resources;
// and the product module with its real IR library when no receiver is there.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "plugin/plugin_record.h"
#include "tests/plugin/host_runner.h"
#include "tests/plugin/plugin_events.h"
#include "tests/plugin/test_directory.h"

namespace {

// A module loaded into the test process for the length of one test.
class LoadedModule {
 public:
  // A failed load is not reported here: get() then returns null, and each test asserts on it
  // before it reads the module.
  explicit LoadedModule(const std::string& name)
      : module_(LoadLibraryA(BinaryFile(name).c_str())) {}
  ~LoadedModule() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // A copy would own the same handle, and the two destructors would release one load twice.
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  HMODULE get() const { return module_; }

 private:
  HMODULE module_;
};

const uint8_t* ModuleBytes(HMODULE module) { return reinterpret_cast<const uint8_t*>(module); }

// The handle of a loaded module is its base address, so the headers and every relative address are
// reached by adding to it. The module must not be null, as the DOS header is read at once.
const IMAGE_EXPORT_DIRECTORY* ExportDirectory(HMODULE module) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(ModuleBytes(module) + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  // Size 0 means that the module exports nothing; its address field would then lead to no
  // directory.
  if (entry.Size == 0) return nullptr;
  return reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(ModuleBytes(module) +
                                                         entry.VirtualAddress);
}

class PluginModuleTest : public testing::TestWithParam<const char*> {};

// Walks the export tables in memory instead of only asking GetProcAddress, since a lookup by name
// could not show that there is no second export.
TEST_P(PluginModuleTest, ExportsOnlyTheRecordFunctionByNameAtOrdinalOne) {
  LoadedModule module(GetParam());
  ASSERT_NE(module.get(), nullptr) << GetLastError();
  const IMAGE_EXPORT_DIRECTORY* exports = ExportDirectory(module.get());
  ASSERT_NE(exports, nullptr);
  EXPECT_EQ(exports->Base, 1u);
  ASSERT_EQ(exports->NumberOfFunctions, 1u);
  ASSERT_EQ(exports->NumberOfNames, 1u);
  const auto* names =
      reinterpret_cast<const DWORD*>(ModuleBytes(module.get()) + exports->AddressOfNames);
  const auto* ordinals =
      reinterpret_cast<const WORD*>(ModuleBytes(module.get()) + exports->AddressOfNameOrdinals);
  // The name table holds offsets from the module's base, not pointers.
  EXPECT_STREQ(reinterpret_cast<const char*>(ModuleBytes(module.get()) + names[0]),
               "winampGetGeneralPurposePlugin");
  // The ordinal table holds indexes into the function table without the base: index 0 plus Base 1
  // is ordinal 1.
  EXPECT_EQ(ordinals[0] + exports->Base, 1u);
  // MAKEINTRESOURCEA(1) passes the ordinal in place of a name pointer; both lookups must reach the
  // same function.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module.get(), MAKEINTRESOURCEA(1))),
            reinterpret_cast<void*>(GetProcAddress(module.get(), "winampGetGeneralPurposePlugin")));
}

TEST_P(PluginModuleTest, RecordIsTheSameOnEveryCallAndCarriesTheFixedFields) {
  LoadedModule module(GetParam());
  ASSERT_NE(module.get(), nullptr);
  // The step through a plain void function pointer keeps compilers from warning about a cast
  // between unlike function types.
  const auto fetch = reinterpret_cast<GetPluginRecordFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(module.get(), "winampGetGeneralPurposePlugin")));
  ASSERT_NE(fetch, nullptr);
  PluginRecord* record = fetch();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->version, 0x10);
  EXPECT_STREQ(record->description, "ZEDO Remote v1.3");
  EXPECT_NE(record->init, nullptr);
  EXPECT_NE(record->config, nullptr);
  EXPECT_NE(record->quit, nullptr);
  // Only the fetch function has been called since the load, so both fields must still be empty.
  EXPECT_EQ(record->hostWindow, nullptr);
  EXPECT_EQ(record->moduleInstance, nullptr);
  // An arbitrary marker, not used as a window. Finding it again through a second fetch shows that
  // the call returns the same storage and does not reset it.
  record->hostWindow = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(fetch(), record);
  EXPECT_EQ(fetch()->hostWindow, reinterpret_cast<HWND>(0x1234));
  record->hostWindow = nullptr;
}

TEST_P(PluginModuleTest, CarriesTheLibraryAndThePictureAsRawData) {
  LoadedModule module(GetParam());
  ASSERT_NE(module.get(), nullptr);
  HRSRC library = FindResourceExA(module.get(), MAKEINTRESOURCEA(10), "IRdll",
                                  MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  ASSERT_NE(library, nullptr);
  // The exact byte count is pinned, so a library of another size fails here even if it loads.
  EXPECT_EQ(SizeofResource(module.get(), library), 81983u);
  HRSRC picture = FindResourceA(module.get(), "IMAGE1", MAKEINTRESOURCEA(10));
  ASSERT_NE(picture, nullptr);
  const auto* bytes =
      static_cast<const uint8_t*>(LockResource(LoadResource(module.get(), picture)));
  // Asserted before the first bytes are read, so a picture that is too short ends the test here.
  ASSERT_GT(SizeofResource(module.get(), picture), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
}

// Reads a dialog template field by field.
class TemplateReader {
 public:
  // Each read moves at_ on by the size of its own type, so calls must follow the template's layout
  // exactly: one read too many or too few shifts every later value. start_ stays put as the origin
  // for alignment.
  explicit TemplateReader(const uint8_t* bytes) : start_(bytes), at_(bytes) {}
  uint32_t dword() { return take<uint32_t>(); }
  uint16_t word() { return take<uint16_t>(); }
  int16_t coordinate() { return take<int16_t>(); }
  // Reads 16-bit characters up to and including the zero: "OK" takes three words. Each is cut down
  // to a char, which is enough for the plain ASCII texts expected here.
  std::string text() {
    std::string result;
    for (uint16_t c = word(); c != 0; c = word()) result += static_cast<char>(c);
    return result;
  }
  // Alignment counts from the template's start, not from the memory address, and an offset that is
  // already a multiple of 4 does not move.
  void alignToDword() {
    while ((at_ - start_) % 4 != 0) ++at_;
  }

 private:
  template <typename T>
  T take() {
    T value;
    // Copying works at whatever offset the texts have left at_, where reading through a cast
    // pointer would need an aligned address.
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  const uint8_t* start_;
  const uint8_t* at_;
};

// The reads below follow the order in memory: dialog header, menu, class, title, font, then the
// one control.
TEST_P(PluginModuleTest, AboutDialogTemplateIsLanguageNeutralWithOneOkButton) {
  LoadedModule module(GetParam());
  ASSERT_NE(module.get(), nullptr);
  HRSRC found = FindResourceExA(module.get(), MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(1007),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  ASSERT_NE(found, nullptr);
  TemplateReader dialog(
      static_cast<const uint8_t*>(LockResource(LoadResource(module.get(), found))));
  EXPECT_EQ(dialog.dword(), 0x90C808C0u);  // style
  EXPECT_EQ(dialog.dword(), 0u);           // extended style
  EXPECT_EQ(dialog.word(), 1u);            // controls
  EXPECT_EQ(dialog.coordinate(), 0);
  EXPECT_EQ(dialog.coordinate(), 0);
  EXPECT_EQ(dialog.coordinate(), 265);
  EXPECT_EQ(dialog.coordinate(), 276);
  EXPECT_EQ(dialog.word(), 0u);  // no menu
  EXPECT_EQ(dialog.word(), 0u);  // standard dialog class
  EXPECT_EQ(dialog.text(), "DIALOG_1");
  // Point size and font name are present only because the style has the DS_SETFONT bit (0x40) set.
  EXPECT_EQ(dialog.word(), 8u);  // point size
  EXPECT_EQ(dialog.text(), "MS Sans Serif");
  // Controls start on a 4-byte boundary. The fields so far take 18 + 4 + 18 + 2 + 28 = 70 bytes,
  // so this skips two to offset 72.
  dialog.alignToDword();
  EXPECT_EQ(dialog.dword(), 0x50010000u);  // button style
  EXPECT_EQ(dialog.dword(), 0u);
  EXPECT_EQ(dialog.coordinate(), 213);
  EXPECT_EQ(dialog.coordinate(), 264);
  EXPECT_EQ(dialog.coordinate(), 50);
  EXPECT_EQ(dialog.coordinate(), 11);
  EXPECT_EQ(dialog.word(), 1u);       // IDOK
  // 0xFFFF says that an ordinal follows; any other value would be the first character of a class
  // name.
  EXPECT_EQ(dialog.word(), 0xFFFFu);  // class by ordinal:
  EXPECT_EQ(dialog.word(), 0x0080u);  // button
  EXPECT_EQ(dialog.text(), "OK");
  EXPECT_EQ(dialog.word(), 0u);  // no creation data
}

// Each TEST_P above runs once per module, so the product and the test build must both meet the
// same expectations.
INSTANTIATE_TEST_SUITE_P(Modules, PluginModuleTest,
                         testing::Values("gen_zedo.dll", "gen_zedo_test.dll"));

// No daemon yet is no fault (the library waits for one); an address that cannot be used is.
TEST(ProductModuleTest, WithoutADaemonInitIsQuietAndAnUnusableAddressReportsThePort) {
  // Both runs below share this directory, which is why the extracted library can still be read
  // after the second one.
  TestDirectory directory;
  const HostRun waiting =
      RunHost({"--plugin", BinaryFile("gen_zedo.dll"), "--temp", directory.path()},
              {{"ZEDO_LIRC", "127.0.0.1:1"}});
  EXPECT_EQ(waiting.exitCode, 0) << waiting.errors;
  EXPECT_EQ(waiting.lines, (std::vector<std::string>{"init", "quit"}));
  // Only the port differs from the first run: 0 instead of 1, which turns waiting for a daemon
  // into a reported error.
  const HostRun run = RunHost({"--plugin", BinaryFile("gen_zedo.dll"), "--temp", directory.path()},
                              {{"ZEDO_LIRC", "127.0.0.1:0"}});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(
      run.lines,
      (std::vector<std::string>{
          "init", ErrorBoxLine("IR Port Either Not Found Or Used By Other Software"), "quit"}));
  // The library left in the temp directory must match the padded file byte for byte.
  EXPECT_EQ(ReadFileBytes(directory.file("IRRemote.dll")),
            ReadFileBytes(BinaryFile("padded\\IRRemote_padded.dll")));
}

TEST(LifecycleTest, AfterAFailedInitNoKeyIsReadAndQuitOnlyFreesTheLibrary) {
  TestDirectory directory;
  // Three keys are scripted and the host runs for 400 ms, so there is something to read and time
  // to read it; without them, missing key lines would prove nothing.
  const HostRun run = RunHost(
      {"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.path(), "--run-ms", "400"},
      {{"ZEDO_FAKE_OPEN", "0"}, {"ZEDO_FAKE_KEYS", "2037,2037,2037"}});
  // Exit code 0: the host's own window procedure was still in place after quit.
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // The whole output is compared, not just searched: a single "key" or "command" line, or a
  // further library call reported between "quit" and "ir-unload", would fail the test.
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "init", "ir-load locked", "ir-open",
                           ErrorBoxLine("IR Port Either Not Found Or Used By Other Software"),
                           "quit", "ir-unload"}));
}

}  // namespace
