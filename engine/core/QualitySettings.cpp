#include "engine/core/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
int g_vSyncCount = 1;
int g_qualityLevel = 0;
}  // namespace

int QualitySettings::vSyncCount() {
    return g_vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    g_vSyncCount = std::clamp(count, 0, 4);
}
int QualitySettings::GetQualityLevel() {
    return g_qualityLevel;
}
void QualitySettings::SetQualityLevel(int level) {
    g_qualityLevel = std::max(level, 0);
}
void QualitySettings::Reset() {
    g_vSyncCount = 1;
    g_qualityLevel = 0;
}

}  // namespace engine
