/*
 * Keeps process-wide quality values that the setters bring into range, so readers need no checks
 * of their own.
 */
#include "engine/core/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
int g_vSyncCount = 1;
int g_qualityLevel = 0;
constexpr float kDefaultShadowDistance = 150.0f;
float g_shadowDistance = kDefaultShadowDistance;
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
float QualitySettings::shadowDistance() {
    return g_shadowDistance;
}
void QualitySettings::SetShadowDistance(float metres) {
    // NaN fails the comparison too and is stored as 0.
    g_shadowDistance = metres > 0.0f ? metres : 0.0f;
}
void QualitySettings::Reset() {
    // The literals repeat the initial values of the globals above; change both together.
    g_vSyncCount = 1;
    g_qualityLevel = 0;
    g_shadowDistance = kDefaultShadowDistance;
}

}  // namespace engine
