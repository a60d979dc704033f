/*
 * Holds the one device record in a function-local static, built on first use and overwritten by
 * Set.
 */
#include "engine/core/SystemInfo.h"

namespace engine {

namespace {
SystemInfoRecord& Record() {
    static SystemInfoRecord record;
    return record;
}
}  // namespace

const SystemInfoRecord& SystemInfo::Get() {
    return Record();
}

void SystemInfo::Set(SystemInfoRecord record) {
    Record() = std::move(record);
}

}  // namespace engine
