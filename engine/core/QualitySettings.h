#pragma once

namespace engine {

class QualitySettings {
public:
    // 0 = no vsync, 1 = every vertical blank (default), 2 = every second one...; clamped to 0..4.
    static int vSyncCount();
    static void SetVSyncCount(int count);
    // Index into the quality levels the game defines; clamped to 0 and up.
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    // How far from the camera shadows are drawn, metres; 0 draws none. Negative values are read as 0.
    static float shadowDistance();
    static void SetShadowDistance(float metres);
    static void Reset();
};

}  // namespace engine
