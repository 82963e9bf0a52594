// The plugin record and the export that hands it to the host.
#include "plugin/plugin_record.h"

#include "plugin/about/about_box.h"
#include "plugin/plugin_lifecycle.h"

PluginRecord pluginRecord = {
    kPluginRecordVersion, "ZEDO Remote v" ZEDO_VERSION, init, config, quit, nullptr, nullptr,
};

extern "C" PluginRecord* winampGetGeneralPurposePlugin() { return &pluginRecord; }
