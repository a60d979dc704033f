/*
 * Places and turns the main camera once per UpdateCamera call, either following a living non-AI
 * target, spectating, or orbiting the winner. Start has to find the camera first; the three modes
 * dereference it and rely on UpdateCamera's null check. A follow step takes its CameraConfig from
 * CurrentConfig, builds a heading from BaseRotation plus the manual look, smooths it into
 * forwardDump and derives position and rotation from that. The modes share the position and
 * rotation velocities, so a change of mode continues the motion already under way.
 */
#include "game/world/camera/ThirdPersonCamera.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Shader.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/Extensions.h"
#include "game/core/ILevelStatus.h"
#include "game/core/LevelPostProcessing.h"
#include "game/core/NoiseGenerators.h"
#include "game/core/Provider.h"
#include "game/world/camera/CameraShake.h"
#include "game/world/camera/ICameraLevel.h"
#include "game/world/camera/ThirdPersonCameraBump.h"
#include "platform/jitter/CameraJitter.h"

namespace game {

namespace {

// Passed as the maximum speed of the smoothing calls, so only the smoothing time shapes the
// motion.
constexpr float kNoLimit = engine::Mathf::Infinity;
constexpr float kStartUpSeconds = 1.0f;  // the camera snaps to its goal this long after the round starts
constexpr float kLimitXZ = 5.0f;
constexpr float kTargetWeightAngle = 45.0f;
constexpr float kSpectatePitch = 26.0f;
constexpr float kSpectateSmoothing = 0.5f;
constexpr float kOrbitSmoothing = 1.0f;
constexpr float kOrbitDistance = 5.0f;
constexpr float kOrbitHeight = 5.0f;
// Share of the remaining turn and height gap closed per second; a 0.02 s frame closes 0.01 of it.
constexpr float kOrbitTurnRate = 0.5f;
constexpr float kJitterScale = 0.1f;
// Where the orbit's jitter samples the noise, one direction for x, height and z.
constexpr engine::Vector3 kJitterDirections[3] = {{10.0f, 0.0f}, {0.0f, 10.0f}, {7.0f, 7.0f}};

// One static instance, so ActiveConfig can hand out a reference that stays valid after the call.
const CameraConfig& Defaults() {
    static const CameraConfig defaults;
    return defaults;
}

// The frame step of the camera's smoothing: real time in slow motion, so that the camera does not lag.
float SmoothingStep() {
    return engine::Time::TimeScale() < 1.0f ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

// The first living member of the team's roster that is not an AI, or (team 0) that is the player.
CharacterControl* FirstOfRoster(int team, bool playerOnly) {
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    TeamStatus* roster = rosters != nullptr ? rosters->FindTeam(team) : nullptr;
    if (roster == nullptr) return nullptr;
    for (const engine::Handle<CharacterControl>& member : roster->Characters) {
        CharacterControl* character = member.Get();
        if (character == nullptr) continue;
        // The playerOnly branch tests IsPlayer alone, so it also returns a dead player; only the
        // other branch asks for a living member.
        if (playerOnly ? character->IsPlayer() : !character->Flags.IsAI && !character->IsDead())
            return character;
    }
    return nullptr;
}

void SetGlobalKeyword(const std::string& name, bool enabled) {
    if (enabled)
        engine::Shader::EnableKeyword(name);
    else
        engine::Shader::DisableKeyword(name);
}

// A true result proves that the target has a weapon, which is why CameraMoveRotate reads ScopeFOV
// without another null check.
bool ScopeActive(const CharacterControl& target) {
    const WeaponControl* weapon = target.Weapon.Get();
    return weapon != nullptr && weapon->HasScope && weapon->IsScopeActive;
}

}  // namespace

void ThirdPersonCamera::Fields(engine::FieldTable<ThirdPersonCamera>& t) {
    t.Add("CameraShake", &ThirdPersonCamera::CameraShake);
    t.Add("JitterMotion", &ThirdPersonCamera::JitterMotion);
    t.Add("RoundOverFOV", &ThirdPersonCamera::RoundOverFOV).Range(1.0, 179.0);
    t.Add("FOV", &ThirdPersonCamera::FOV);
    t.Add("FOVTop", &ThirdPersonCamera::FOVTop);
    t.Add("CamRoundOverPosition", &ThirdPersonCamera::CamRoundOverPosition);
    t.Add("StrictMovement2D", &ThirdPersonCamera::StrictMovement2D);
    t.Add("StrictMovement2DRange", &ThirdPersonCamera::StrictMovement2DRange).Min(0.0);
    t.Add("LimitXZ", &ThirdPersonCamera::LimitXZ);
    t.Add("RoundOverEffect", &ThirdPersonCamera::RoundOverEffect);
    t.Add("Config", &ThirdPersonCamera::Config);
    t.Add("ConfigOverride", &ThirdPersonCamera::ConfigOverride);
    t.Add("ThirdPersonCameraBump", &ThirdPersonCamera::ThirdPersonCameraBump);
    t.Add("CameraConfigCollection", &ThirdPersonCamera::CameraConfigCollection);
    t.Add("DriveInLateUpdate", &ThirdPersonCamera::DriveInLateUpdate);
}

void ThirdPersonCamera::Awake() {
    Provider<ICharacterCamera>::Set(*this);
}

void ThirdPersonCamera::Start() {
    m_camera = engine::Camera::Main();
    engine::Camera* camera = m_camera.Get();
    if (camera == nullptr) {
        engine::Log::Error("ThirdPersonCamera '{}': the scene has no main camera to drive",
                           gameObject().name());
    } else {
        // Authored handles win; the main camera's own components only fill the empty ones.
        if (!JitterMotion) JitterMotion = camera->GetComponent<platform::CameraJitter>();
        if (!CameraShake) CameraShake = camera->GetComponent<game::CameraShake>();
        // Gives IsOnScreen a usable frustum before the first UpdateCamera.
        m_planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    }
    // The component is switched off here; WinnerOrbit makes its own sway from noise.
    if (platform::CameraJitter* jitter = JitterMotion.Get()) jitter->SetEnabled(false);
    // An authored Config is kept; only an unset one falls back to the first entry of the
    // collection.
    if (CameraConfigCollection.empty())
        engine::Log::Error(
            "ThirdPersonCamera '{}': CameraConfigCollection is empty; the camera cannot follow",
            gameObject().name());
    else if (!Config)
        Config = CameraConfigCollection.front();
}

void ThirdPersonCamera::FixedUpdate() {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    if (level == nullptr || !level->IsPlaying()) return;
    if (const ICameraLevel* generated = Provider<ICameraLevel>::Get();
        generated && !generated->IsLevelGenerated())
        return;
    // An empty CamTarget does not stop the shake, only a dead target does.
    if (const CharacterControl* target = CamTarget.Get(); target != nullptr && target->IsDead()) return;
    if (game::CameraShake* shake = CameraShake.Get()) shake->FixedUpdateManaged();
}

void ThirdPersonCamera::LateUpdate() {
    if (DriveInLateUpdate) UpdateCamera();
}

// The result refers to a stored pointer, not a copy, so it follows later writes to ConfigOverride
// or Config. Copy the shared pointer to hold a configuration across such a write.
const std::shared_ptr<CameraConfig>& ThirdPersonCamera::CurrentConfig() const {
    const std::shared_ptr<CameraConfig>& chosen = ConfigOverride ? ConfigOverride : Config;
    // The aiming variant belongs to whichever configuration was chosen, so an override without a
    // ManualAimConfig keeps its own view even while the player aims.
    if (!chosen || !chosen->ManualAimConfig) return chosen;
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    const CharacterControl* target = CamTarget.Get();
    const WeaponControl* weapon = target != nullptr ? target->Weapon.Get() : nullptr;
    if (level != nullptr && level->IsPlaying() && weapon != nullptr && weapon->IsManualAim &&
        !target->IsSprinting())
        return chosen->ManualAimConfig;
    return chosen;
}

bool ThirdPersonCamera::ChangeConfig(int cameraConfig) {
    if (CameraConfigCollection.empty()) {
        engine::Log::Error(
            "ThirdPersonCamera '{}': cannot select camera setting {}: CameraConfigCollection is "
            "empty",
            gameObject().name(), cameraConfig);
        return false;
    }
    // The empty case must have returned by now: last would be -1, and std::clamp is undefined when
    // its upper bound is below its lower one. With three entries, index 7 selects entry 2 and
    // index -1 selects entry 0. ConfigOverride is left alone, so the new Config shows only once no
    // override is set.
    const int last = static_cast<int>(CameraConfigCollection.size()) - 1;
    Config = CameraConfigCollection[static_cast<std::size_t>(std::clamp(cameraConfig, 0, last))];
    return true;
}

void ThirdPersonCamera::ResetCamera() {
    // The flag stays set until CameraMoveRotate consumes it, so a reset requested while spectating
    // takes effect at the next follow step.
    IsCameraReset = true;
    if (game::CameraShake* shake = CameraShake.Get()) shake->ResetState();
}

void ThirdPersonCamera::ResetManualLookY() {
    // lookRotation.y is the manual yaw and lookRotation.x the manual pitch.
    if (CharacterControl* target = CamTarget.Get()) target->Fields.lookRotation.y = 0.0f;
}

void ThirdPersonCamera::ResetManualLookX() {
    if (CharacterControl* target = CamTarget.Get()) target->Fields.lookRotation.x = 0.0f;
}

engine::Transform* ThirdPersonCamera::CameraTransform() const {
    engine::Camera* camera = m_camera.Get();
    return camera != nullptr ? &camera->transform() : nullptr;
}

void ThirdPersonCamera::UpdateCamera() {
    // Set before the early returns, so dithering stays allowed in each mode except where
    // CameraMoveRotate overrules it.
    Dithering = true;
    engine::Camera* camera = m_camera.Get();
    if (camera == nullptr) return;
    // Taken before the camera moves, and also while the component is disabled. Bounds tests made
    // after this step therefore use the view from before it.
    m_planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    if (!enabled()) return;
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    // A scene without a level status counts as a round still running.
    if (level == nullptr || !level->State().IsRoundOver) {
        CharacterControl* target = CamTarget.Get();
        if (target != nullptr && !target->IsDead() && !target->Flags.IsAI) {
            // The bump may write ConfigOverride, so it runs before CurrentConfig is read and its
            // change applies in this same step.
            if (game::ThirdPersonCameraBump* bump = ThirdPersonCameraBump.Get()) bump->CameraBump(false);
            if (const std::shared_ptr<CameraConfig>& config = CurrentConfig())
                CameraMoveRotate(*target, *config);
        } else {
            // Detached so that a parent's movement cannot add to the smoothed position.
            camera->transform().SetParent(nullptr);
            Spectate();
        }
    } else if (RoundOverEffect) {
        // Without RoundOverEffect the camera simply stays where the last step left it.
        WinnerOrbit();
    }
}

void ThirdPersonCamera::ApplyKeywords(const CameraConfig& config) {
    // The previous configuration's keywords are set to the opposite of their listed value, not to
    // what they were before. This has to precede the second loop: a keyword listed as on in both
    // configurations goes off and then on again, while the reverse order would leave it off.
    if (lastCameraConfig) {
        for (const ShaderGloablKeyword& keyword : lastCameraConfig->Keywords)
            SetGlobalKeyword(keyword.Name, !keyword.Value);
    }
    for (const ShaderGloablKeyword& keyword : config.Keywords)
        SetGlobalKeyword(keyword.Name, keyword.Value);
}

engine::Vector3 ThirdPersonCamera::BaseRotation(CharacterControl& target, const CameraConfig& config,
                                                bool keepHeading) {
    // Keeps the last yaw and roll but drops the pitch, so a tilt picked up earlier does not stay
    // in the heading.
    if (keepHeading) {
        lastForwardRotation.x = 0.0f;
        return {0.0f, lastForwardRotation.y, lastForwardRotation.z};
    }
    const engine::Transform& cam = *CameraTransform();
    // The follow rotation is built as heading * look * config.Rotation, so multiplying by the
    // inverses in reverse order recovers the heading. With a zero config.Rotation, a camera yaw of
    // 110 and a look yaw of 20 leave a heading of 90.
    lastForwardRotation =
        (cam.rotation() * engine::Quaternion::Inverse(engine::Quaternion::Euler(config.Rotation)) *
         engine::Quaternion::Inverse(engine::Quaternion::Euler(target.Fields.lookRotation)))
            .EulerAngles();
    // Re-expresses the camera's present direction as a yaw relative to the character, so that
    // manual look goes on from the current view. A character at yaw 90 with the camera at 120 gets
    // a look yaw of 30. The request stays pending while keepHeading returns above.
    if (LookResetPending) {
        const engine::Vector3 localForward = target.transform().InverseTransformDirection(cam.forward());
        const float yaw = engine::Quaternion::LookRotation(localForward, cam.up()).EulerAngles().y;
        target.Fields.lookRotation = {0.0f, yaw, 0.0f};
        LookResetPending = false;
    }
    return target.Flags.StaticCameraRotation ? lastForwardRotation : target.transform().eulerAngles();
}

// Performs one follow step. The order matters: the configuration change comes before the heading,
// the heading before the offset, and the position before the rotations that look at a point from
// it.
void ThirdPersonCamera::CameraMoveRotate(CharacterControl& target, const CameraConfig& config) {
    engine::Camera& camera = *m_camera.Get();
    engine::Transform& cam = camera.transform();
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    const bool playing = level != nullptr && level->IsPlaying();
    const WeaponControl* weapon = target.Weapon.Get();

    Dithering = config.Dithering && (weapon == nullptr || !weapon->IsScopeActive);
    target.Flags.FirstPerson = playing && config.FirstPerson;
    target.Flags.ManualAim = config.ManualAim;
    // Compared by identity, so the first step also counts as a change. ApplyKeywords must run
    // before lastCameraConfig is replaced because it undoes the old keywords from it; storing the
    // shared pointer keeps that configuration alive until then.
    if (&config != lastCameraConfig.get()) {
        LookResetPending = true;
        ApplyKeywords(config);
        lastCameraConfig = CurrentConfig();
    }

    const bool scope = ScopeActive(target);
    CameraJitterTime += engine::Time::DeltaTime();
    const float dt = SmoothingStep();
    // Manual aim counts as look input even when the player gives none, while an active scope rules
    // it out.
    const bool look = !scope && (target.IsLookInput() || target.Flags.ManualAim);
    // Smooths the offset itself, so switching configuration slides the camera to its new distance.
    camDefaultPositionSmoothed =
        engine::Vector3::SmoothDamp(camDefaultPositionSmoothed, config.Postion, camDefaultPositionDump,
                                    config.DefaultPositionSmoothing, kNoLimit, dt);
    const float now = engine::Time::time();
    const float startTime = level != nullptr ? level->State().StartTime : 0.0f;
    // With StartTime 12 the camera snaps until 13. Without a level the start time is 0, so this
    // covers the first second of game time.
    const bool startUp = !look && now - startTime < kStartUpSeconds;
    const bool moving = target.IsMovingInput();
    const bool autoFollow = target.CharacterProfile != nullptr && target.CharacterProfile->CameraAutoFollow;

    // An active scope takes a fresh heading every step. Otherwise, with NoAutoForward off and no
    // look input, a profile without CameraAutoFollow follows the heading 0.5 s after the start and
    // keeps it from 1 s on.
    const bool keepHeading = !scope && (config.NoAutoForward || look || !(autoFollow || startUp));
    engine::Vector3 base = BaseRotation(target, config, keepHeading);
    if (LimitXZ) {
        // A followed pitch of 12 becomes 5, so a tilted character does not tip the view with it.
        base.x = Extensions::ClampAngle(base.x, -kLimitXZ, kLimitXZ);
        base.z = Extensions::ClampAngle(base.z, -kLimitXZ, kLimitXZ);
    }
    const FloatRange& pitchLimit = config.UpRotationLimit;
    // The stored value is limited, not just the one used below, so input beyond the limit does not
    // pile up and need unwinding before the view moves back.
    target.Fields.lookRotation.x =
        Extensions::ClampAngle(target.Fields.lookRotation.x, pitchLimit.Min, pitchLimit.Max);
    // Moving with auto-follow returns the view behind the character by clearing the manual yaw.
    // During look input the yaw is kept, and the pending reset rebuilds it from the camera's
    // direction once the heading is followed again.
    if (!config.NoAutoForward && autoFollow && moving) {
        if (look)
            LookResetPending = true;
        else
            ResetManualLookY();
    }

    // Without CanLookRotate the look angles stay stored but do not turn the camera.
    const engine::Vector3 manualLook =
        target.Flags.CanLookRotate ? target.Fields.lookRotation : engine::Vector3::Zero();
    const engine::Vector3 yawAxis = scope ? engine::Vector3::One() : config.ManualRotationAxis;
    const engine::Vector3 pitchAxis = scope ? engine::Vector3::One() : config.ManualRotationAxisUp;
    engine::Quaternion heading = engine::Quaternion::Euler(base) *
                                 engine::Quaternion::AngleAxis(manualLook.y, yawAxis) *
                                 engine::Quaternion::AngleAxis(manualLook.x, pitchAxis);
    // The followed pitch adds to the manual one, so the sum is limited again: 5 plus 38 is 43,
    // which a Max of 40 cuts to 40. A Max of 0 or less turns this second limit off.
    if (pitchLimit.Max > 0.0f) {
        engine::Vector3 euler = heading.EulerAngles();
        euler.x = Extensions::ClampAngle(euler.x, pitchLimit.Min, pitchLimit.Max);
        heading = engine::Quaternion::Euler(euler);
    }

    const engine::Vector3 wantedForward = heading * engine::Vector3::Forward();
    // Zero means that no direction has been stored yet. Starting at the wanted one avoids a swing
    // at the first step and a LookRotation of a zero vector.
    if (forwardDump == engine::Vector3::Zero()) forwardDump = wantedForward;
    float targetWeight = 1.0f;
    if (const CharacterControl* aimed = target.Target.Get()) {
        const engine::Vector3 toTarget =
            (aimed->transform().position() - target.transform().position()).Normalized();
        const float angle = engine::Vector3::Angle(cam.forward(), toTarget);
        // The weight is 0.5 when the camera faces the target, 0.375 at 22.5 degrees and 0.25 from
        // 45 degrees on, against 1 without a target. It scales the smoothing time, so a smaller
        // weight turns the view faster.
        targetWeight = 0.5f - 0.25f * std::min(angle / kTargetWeightAngle, 1.0f);
    }
    const float forwardSmoothing = look || IsCameraReset ? 0.0f : config.ForwardDumpSpeed * targetWeight;
    forwardDump = engine::Vector3::SmoothDamp(forwardDump, wantedForward, forwardDumpVelocity,
                                              forwardSmoothing, kNoLimit, dt);

    // Only the direction of forwardDump counts here; smoothing does not keep it at unit length.
    // Without Follow the offset stays in world axes.
    const engine::Quaternion forwardFrame = engine::Quaternion::LookRotation(forwardDump);
    const engine::Vector3 offset =
        config.Follow ? forwardFrame * camDefaultPositionSmoothed : camDefaultPositionSmoothed;
    const engine::Vector3 followed =
        config.FollowHead || scope ? target.HeadPosition() : target.transform().position();

    const float fovGoal = scope && weapon->ScopeFOV > 0.0f ? weapon->ScopeFOV : config.FOV;
    // The step is per call and not scaled by time: going from 60 to 40 degrees takes four calls.
    camera.fieldOfView = engine::Mathf::MoveTowards(camera.fieldOfView, fovGoal, kFovStepPerFrame);

    const bool snap = look || startUp || IsCameraReset;
    positionSmooth = snap ? 0.0f : config.PositionDumpSpeed;
    rotationSmooth = snap ? 0.0f : config.RotationDumpSpeed;
    // Cleared only after the heading, position and rotation smoothing have all read it.
    IsCameraReset = false;

    // In scope the camera goes to the head itself, without the offset.
    cam.SetPosition(engine::Vector3::SmoothDamp(cam.position(), scope ? followed : followed + offset,
                                                camPositionVelocity, positionSmooth, kNoLimit, dt));
    // Scope and crafting look straight at their point without smoothing, measured from the
    // position just set.
    if (scope) {
        cam.SetRotation(engine::Quaternion::LookRotation(target.AimTarget() - cam.position()));
    } else if (target.IsCrafting()) {
        cam.SetRotation(engine::Quaternion::LookRotation(target.Fields.HandTarget - cam.position()));
    } else {
        const engine::Quaternion goal = config.Follow
                                            ? forwardFrame * engine::Quaternion::Euler(config.Rotation)
                                            : engine::Quaternion::Euler(config.Rotation);
        cam.SetRotation(Extensions::SmoothDampQuaternion(cam.rotation(), goal, camRotationVelocity,
                                                         rotationSmooth, kNoLimit, dt));
        // Frozen during look input, so it holds the camera angles from before the player began to
        // look around.
        if (!target.IsLookInput()) ManualRotationReference = cam.eulerAngles();
    }
    // Comes last, since the rotations set above would overwrite the shake.
    if (const game::CameraShake* shake = CameraShake.Get())
        cam.SetRotation(shake->GetCurrentShake(cam.rotation()));
}

void ThirdPersonCamera::Spectate() {
    engine::Camera& camera = *m_camera.Get();
    engine::Transform& cam = camera.transform();
    const float now = engine::Time::time();
    // Zero marks a timer that has not started, so the first spectating step starts it.
    if (SpectateTime == 0.0f) SpectateTime = now;
    const CharacterControl* target = CamTarget.Get();
    // A missing or AI target skips the death view and goes straight to the search for the player
    // below.
    if (now - SpectateTime <= kSpectateSeconds && target != nullptr && !target->Flags.IsAI) {
        const game::CameraShake* shake = CameraShake.Get();
        const UnitFields& fields = target->Fields;
        // The camera holds its place until the time runs out when there is neither a Slayer nor a
        // Target, while the shake still runs, or when the death position was left at zero.
        if ((!fields.Slayer && !target->Target) || (shake != nullptr && shake->isRunning()) ||
            fields.deathPosition == engine::Vector3::Zero())
            return;
        // The frame points from cameraDeathPosition to the place of death, so a negative z offset
        // lies on the near side. From (0, 0, 0) to a death at (0, 0, 10), the default offset gives
        // a goal of (0, 2, 2).
        const engine::Vector3 away =
            Extensions::Planar(fields.deathPosition - fields.cameraDeathPosition).Normalized();
        const engine::Quaternion frame = engine::Quaternion::LookRotation(away);
        const float dt = engine::Time::DeltaTime();
        CamTargetLook = CamTargetPosition;
        CamTargetPosition = fields.deathPosition + frame * CamRoundOverPosition;
        cam.SetPosition(engine::Vector3::SmoothDamp(cam.position(), CamTargetPosition, camPositionVelocity,
                                                    kSpectateSmoothing, kNoLimit, dt));
        cam.SetRotation(Extensions::SmoothDampQuaternion(
            cam.rotation(), frame * engine::Quaternion::Euler(kSpectatePitch, 0.0f, 0.0f),
            camRotationVelocity, kSpectateSmoothing, kNoLimit, dt));
        camera.fieldOfView = engine::Mathf::SmoothDamp(camera.fieldOfView, RoundOverFOV, camFovVelocity,
                                                       kSpectateSmoothing, kNoLimit, dt);
        return;
    }
    // If no player is found the timer stays expired and the search repeats at each step. Success
    // clears it, so a player who is still dead gets a new death view.
    if (CharacterControl* player = FirstOfRoster(0, true)) {
        CamTarget = player;
        SpectateTime = 0.0f;
    }
}

void ThirdPersonCamera::WinnerOrbit() {
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    const ICameraLevel* outcome = Provider<ICameraLevel>::Get();
    const float now = engine::Time::time();
    // A round that ended at 100 s starts the orbit at 102.5 s; until then the camera holds still.
    if (level == nullptr || outcome == nullptr || now - level->State().RoundOverTime < kOrbitDelay) return;
    CharacterControl* winner = outcome->LevelWinner();
    const std::vector<int>& liveTeams = outcome->LevelLiveTeams();
    if (winner == nullptr || liveTeams.empty()) return;

    engine::Camera& camera = *m_camera.Get();
    engine::Transform& cam = camera.transform();
    const float dt = engine::Time::DeltaTime();
    cam.SetParent(nullptr);
    camera.fieldOfView = engine::Mathf::SmoothDamp(camera.fieldOfView, RoundOverFOV, camFovVelocity,
                                                   kSpectateSmoothing, kNoLimit, dt);

    // Prefers the first living non-AI member of the first live team, with the level's winner as
    // the fallback.
    const CharacterControl* orbited = FirstOfRoster(liveTeams.front(), false);
    const engine::Transform& w = (orbited != nullptr ? orbited : winner)->transform();
    // The clamp stops a very long frame from turning past the goal.
    const float rate = engine::Mathf::Clamp01(kOrbitTurnRate * dt);
    // Repeat brings the difference into 0..360 and the next line into -180..180, so the camera
    // turns the short way. A winner at 10 and a camera at 350 give -340, then 20; the other way
    // round gives 340, then -20.
    float delta = engine::Mathf::Repeat(w.eulerAngles().y - cam.eulerAngles().y, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    const float heading = cam.eulerAngles().y + delta * rate;
    const engine::Vector3 wanted = w.position();
    float height = engine::Mathf::Lerp(cam.position().y, wanted.y + kOrbitHeight, rate);
    // Lifts a low camera faster than the blend alone. From height 1 with the winner at 0 and a
    // rate of 0.01, the blend gives 1.04 and this makes it 2.04.
    if (height < kOrbitHeight) height += 1.0f;

    CameraJitterTime += dt;
    engine::Vector3 jitter;
    // Each axis walks through the noise in its own direction, so the three offsets do not move in
    // step.
    for (int axis = 0; axis < 3; ++axis)
        jitter[axis] = NoiseGenerators::FbmSimple(CameraJitterTime * kJitterDirections[axis].x,
                                                  CameraJitterTime * kJitterDirections[axis].y) *
                       kJitterScale;
    const engine::Vector3 back =
        engine::Quaternion::Euler(0.0f, heading, 0.0f) * engine::Vector3::Forward() * kOrbitDistance;
    // Subtracting back puts the camera behind the winner: at heading 0 with the winner at the
    // origin, the goal is z = -5 before jitter.
    const engine::Vector3 goal{wanted.x - back.x + jitter.x, height + jitter.y, wanted.z - back.z + jitter.z};
    cam.SetPosition(engine::Vector3::SmoothDamp(cam.position(), goal, camPositionVelocity, kOrbitSmoothing,
                                                kNoLimit, dt));
    CamTargetPosition = wanted;
    cam.SetRotation(Extensions::SmoothDampQuaternion(
        cam.rotation(), engine::Quaternion::LookRotation(wanted - cam.position()), camRotationVelocity,
        kOrbitSmoothing, kNoLimit, dt));
}

bool ThirdPersonCamera::IsOnScreen(const engine::Vector3& point) const {
    const engine::Camera* camera = m_camera.Get();
    if (camera == nullptr) return false;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
    // A point behind the camera can still project into 0..1, so the depth test has to exclude it.
    return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f &&
           viewport.y <= 1.0f;
}

bool ThirdPersonCamera::IsOnScreen(const engine::Bounds& bounds) const {
    // Without a camera the planes were never computed, so nothing counts as visible. This uses the
    // stored planes while the point test asks the camera directly, so the two can differ once the
    // camera has moved.
    return m_camera && engine::GeometryUtility::TestPlanesAABB(m_planes, bounds);
}

void ThirdPersonCamera::SetVingettetAmmount(float amount) {
    LevelPostProcessing* post = LevelPostProcessing::Instance();
    if (post == nullptr) return;
    // One call moves only a frame's share, 0.012 at 0.02 s, so the caller must repeat it each
    // frame to reach the amount.
    post->VignetteAmount = engine::Mathf::MoveTowards(post->VignetteAmount, amount,
                                                      kVignettePerSecond * engine::Time::DeltaTime());
}

engine::Vector3 ThirdPersonCamera::TransformDirection(float forward, float right, float scale) const {
    const engine::Transform* cam = CameraTransform();
    // Without a camera the zero angles make forward and right the world axes.
    const engine::Quaternion yaw =
        Extensions::PlainRotation(cam != nullptr ? cam->eulerAngles() : engine::Vector3{});
    return yaw * engine::Vector3::Forward() * forward * scale +
           yaw * engine::Vector3::Right() * right * scale;
}

engine::Vector3 ThirdPersonCamera::PlanarForward() const {
    return TransformDirection(1.0f, 0.0f, 1.0f);
}

const CameraConfig& ThirdPersonCamera::ActiveConfig() const {
    // The ICharacterCamera getters go through here, so they answer with defaults when no
    // configuration is set.
    const std::shared_ptr<CameraConfig>& config = CurrentConfig();
    return config ? *config : Defaults();
}

}  // namespace game
