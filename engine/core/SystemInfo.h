/*
 * Describes the device through one process-wide record. The named getters read single fields
 * through Get, so they reflect whatever Set stored last, or the defaults below if it was not
 * called.
 */
#pragma once

#include <string>

namespace engine {

// Device strings; defaults describe a generic Linux machine; app/ may overwrite them at start.
struct SystemInfoRecord {
    std::string deviceModel = "PC";
    std::string deviceName = "linux";
    std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    std::string operatingSystem = "Linux";
    std::string graphicsDeviceName = "Null";
    int processorCount = 1;
    int systemMemorySize = 0;  // MB
};

class SystemInfo {
public:
    // The reference points at the shared record, not at a snapshot: after Set, a reference kept
    // from earlier reads the new values. Copy the record to keep the old ones.
    static const SystemInfoRecord& Get();
    static void Set(SystemInfoRecord record);
    static const std::string& deviceModel() { return Get().deviceModel; }
    static const std::string& deviceName() { return Get().deviceName; }
    static const std::string& deviceUniqueIdentifier() { return Get().deviceUniqueIdentifier; }
    static const std::string& operatingSystem() { return Get().operatingSystem; }
    static const std::string& graphicsDeviceName() { return Get().graphicsDeviceName; }
    static int processorCount() { return Get().processorCount; }
    static int systemMemorySize() { return Get().systemMemorySize; }
};

}  // namespace engine
