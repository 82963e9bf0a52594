#pragma once
// The record through which the host player drives the plugin, and its one export.

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct PluginRecord {
  int32_t version;
  const char* description;
  int32_t (*init)();
  void (*config)();
  void (*quit)();
  HWND hostWindow;           // written by the host before init
  HINSTANCE moduleInstance;  // written by the host before init
};

#if !defined(_WIN64)
// The host reads seven 32-bit fields in this order.
static_assert(sizeof(PluginRecord) == 28);
static_assert(offsetof(PluginRecord, description) == 4);
static_assert(offsetof(PluginRecord, init) == 8);
static_assert(offsetof(PluginRecord, config) == 12);
static_assert(offsetof(PluginRecord, quit) == 16);
static_assert(offsetof(PluginRecord, hostWindow) == 20);
static_assert(offsetof(PluginRecord, moduleInstance) == 24);
#endif

constexpr int32_t kPluginRecordVersion = 0x10;

// The module's one record; the host fills hostWindow and moduleInstance.
extern PluginRecord pluginRecord;

// The module's only export (ordinal 1): the address of pluginRecord.
extern "C" PluginRecord* winampGetGeneralPurposePlugin();

// The type of that export, for hosts that look it up by name.
using GetPluginRecordFunction = PluginRecord* (*)();
