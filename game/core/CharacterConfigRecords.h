#pragma once

#include <map>

#include "engine/assets/JsonRecord.h"
#include "game/core/FloatRange.h"
#include "game/core/Gender.h"

namespace game {

// Head look limits of a character (degrees, metres, per-second speeds).
struct LookAtConfig {
    float AngleLimit = 65.0f;  // degrees off the facing before the aim or look is pulled back
    float MinDistance = 1.0f;  // m below which the point is pulled back
    float MinDistanceKnocked = 1.0f;
    float MaxDistance = 60.0f;  // m the look point may jump in one frame before it is slerped
    float AngleLimitNormalize = 65.0f;
    float LookRotationSpeed = 50.0f;          // m/s of look-point travel
    float LookWeightTransitionSpeed = 50.0f;  // look-weight change per second, times a factor

    static void Fields(engine::RecordFields<LookAtConfig>& f) {
        f.Add("AngleLimit", &LookAtConfig::AngleLimit);
        f.Add("MinDistance", &LookAtConfig::MinDistance);
        f.Add("MinDistanceKnocked", &LookAtConfig::MinDistanceKnocked);
        f.Add("MaxDistance", &LookAtConfig::MaxDistance);
        f.Add("AngleLimitNormalize", &LookAtConfig::AngleLimitNormalize);
        f.Add("LookRotationSpeed", &LookAtConfig::LookRotationSpeed);
        f.Add("LookWeightTransitionSpeed", &LookAtConfig::LookWeightTransitionSpeed);
    }
};

// Spine weights of the aim pose, 0..1.
struct AimAtConfig {
    float SpineWeight1 = 0.1f;
    float SpineWeight2 = 0.05f;

    static void Fields(engine::RecordFields<AimAtConfig>& f) {
        f.Add("SpineWeight1", &AimAtConfig::SpineWeight1);
        f.Add("SpineWeight2", &AimAtConfig::SpineWeight2);
    }
};

// Aggro and flee distances (m) and timing (s).
struct AggroConfig {
    float AggroRangeDefault = 20.0f;  // calm range of opponents
    float AggroRangeAlarmed = 35.0f;  // the calm player, and anyone alarmed or with a target
    float RunAwayDistance = 5.0f;
    FloatRange RunAwayDelay{3.0f, 6.0f};
    int RunAwayComplexity = 8;

    static void Fields(engine::RecordFields<AggroConfig>& f) {
        f.Add("AggroRangeDefault", &AggroConfig::AggroRangeDefault);
        f.Add("AggroRangeAlarmed", &AggroConfig::AggroRangeAlarmed);
        f.Add("RunAwayDistance", &AggroConfig::RunAwayDistance);
        f.Add("RunAwayDelay", &AggroConfig::RunAwayDelay);
        f.Add("RunAwayComplexity", &AggroConfig::RunAwayComplexity);
    }
};

// Movement and aim tuning of every character.
struct AgentConfig {
    float CameraShakeScale = 1.0f;
    float VelocitySmoothing = 5.0f;  // m/s² toward the observed velocity
    float AimInterceptionSpeed = 0.0f;
    bool AimPredict = true;
    bool AimPredictHeight = true;
    float AutomaticWeaponRangeScale = 3.0f;
    float AimSmoothing = 100.0f;
    bool StartMovementSmoothing = true;
    bool GLOBAL_ValidatePlayerMovement = true;
    bool GLOBAL_SimplifyPlayerPath = true;
    int GLOBAL_PlayerPathMaxCorners = 4;
    float GLOBAL_PlayerPathNavhitCutoff = 0.5f;    // m
    float MinDestinationDistanceThreshold = 0.5f;  // m
    float MinMoveDistanceThreshold = 0.1f;
    float InjuredLayerLimit = 0.5f;

    static void Fields(engine::RecordFields<AgentConfig>& f) {
        f.Add("CameraShakeScale", &AgentConfig::CameraShakeScale);
        f.Add("VelocitySmoothing", &AgentConfig::VelocitySmoothing);
        f.Add("AimInterceptionSpeed", &AgentConfig::AimInterceptionSpeed);
        f.Add("AimPredict", &AgentConfig::AimPredict);
        f.Add("AimPredictHeight", &AgentConfig::AimPredictHeight);
        f.Add("AutomaticWeaponRangeScale", &AgentConfig::AutomaticWeaponRangeScale);
        f.Add("AimSmoothing", &AgentConfig::AimSmoothing);
        f.Add("StartMovementSmoothing", &AgentConfig::StartMovementSmoothing);
        f.Add("GLOBAL_ValidatePlayerMovement", &AgentConfig::GLOBAL_ValidatePlayerMovement);
        f.Add("GLOBAL_SimplifyPlayerPath", &AgentConfig::GLOBAL_SimplifyPlayerPath);
        f.Add("GLOBAL_PlayerPathMaxCorners", &AgentConfig::GLOBAL_PlayerPathMaxCorners);
        f.Add("GLOBAL_PlayerPathNavhitCutoff", &AgentConfig::GLOBAL_PlayerPathNavhitCutoff);
        f.Add("MinDestinationDistanceThreshold", &AgentConfig::MinDestinationDistanceThreshold);
        f.Add("MinMoveDistanceThreshold", &AgentConfig::MinMoveDistanceThreshold);
        f.Add("InjuredLayerLimit", &AgentConfig::InjuredLayerLimit);
    }
};

// Per-kind AI durations, drawn in seconds; all zero by default.
struct AiTypeConfig {
    FloatRange IdleDuration;
    FloatRange FleeDuration;
    FloatRange PursuitDuration;
    FloatRange WanderAnchorDuration;
    FloatRange WanderOutOfAnchorDuration;

    static void Fields(engine::RecordFields<AiTypeConfig>& f) {
        f.Add("IdleDuration", &AiTypeConfig::IdleDuration);
        f.Add("FleeDuration", &AiTypeConfig::FleeDuration);
        f.Add("PursuitDuration", &AiTypeConfig::PursuitDuration);
        f.Add("WanderAnchorDuration", &AiTypeConfig::WanderAnchorDuration);
        f.Add("WanderOutOfAnchorDuration", &AiTypeConfig::WanderOutOfAnchorDuration);
    }
};

}  // namespace game
