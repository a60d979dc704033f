/*
 * Builds a character out of the scene objects around and beneath it, then drives its frame.
 * Creation gathers handles to bones, colliders, armour, hair, skins and the inventory. Start
 * relies on those handles to join the team, collect weapons and apply the template, so its steps
 * depend on creation having run. After that, one tick per frame refreshes animation info, state
 * and looks, then weapon, target, team and movement, in that order. Handles, Flags, Fields and
 * StaticFields are the state these steps share. Teams and the level come from providers that may
 * be absent, and each use checks for that.
 */
#include "game/characters/CharacterControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "game/characters/AIControl.h"
#include "game/characters/AnimationTags.h"
#include "game/characters/ArmorAttachment.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterBackpackContainer.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/CharacterLinkMover.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/ICharacterLevel.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/Lootable.h"
#include "game/characters/TeamStatus.h"
#include "game/characters/WeaponControl.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Layers.h"
#include "game/core/Provider.h"
#include "game/core/SkinTemplate.h"
#include "game/core/TemplateBehavior.h"

namespace game {
namespace {

constexpr int kWeaponLayer = static_cast<int>(Layers::Weapon);
constexpr int kMechLayer = 18;

// Only looks a team up and never adds one, unlike JoinRoster. Returns nullptr both when no roster
// provider is registered and when the team is unknown, so callers need a single check.
TeamStatus* RosterOf(int team) {
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    return rosters != nullptr ? rosters->FindTeam(team) : nullptr;
}

}  // namespace

// The strings are the keys by which authored data and animation clips reach these members.
// Renaming a C++ member is harmless while its string stays the same; changing a string breaks the
// link to existing data.
void CharacterControl::AuthoredFields(engine::FieldTable<CharacterControl>& t) {
    t.Add("StaticFlags", &CharacterControl::StaticFlags);
    t.Add("Flags", &CharacterControl::Flags);
    t.Add("StaticFields", &CharacterControl::StaticFields);
    t.Add("Fields", &CharacterControl::Fields);
    t.Add("Timings", &CharacterControl::Timings);
    t.Add("CharacterTemplate", &CharacterControl::CharacterTemplate);
    t.Add("POI", &CharacterControl::POI);
    t.Add("POIAim", &CharacterControl::POIAim);
    t.Method("EventFire", &CharacterControl::EventFire);
    t.Method("EventThrow", &CharacterControl::EventThrow);
    t.Method("EventMeleeFire", &CharacterControl::EventMeleeFire);
    t.Method("EventCock", &CharacterControl::EventCock);
    t.Method("EventEject", &CharacterControl::EventEject);
    t.Method("EventInject", &CharacterControl::EventInject);
    t.Method("EventMag", &CharacterControl::EventMag);
    t.Method("EventReloadFinish", &CharacterControl::EventReloadFinish);
    t.Method("EventReloadManualFinish", &CharacterControl::EventReloadManualFinish);
    t.Method("EventFixTarget", &CharacterControl::EventFixTarget);
    t.Method("EventUse", &CharacterControl::EventUse);
    t.Method("EventUseEnd", &CharacterControl::EventUseEnd);
}

// Built on the first call and shared by all characters afterwards. The weight starts at 0.75,
// peaks at 1 halfway and ends at 0, so the reach has fully let go when the use window closes.
const engine::AnimationCurve& CharacterControl::beizerCurve() {
    static const engine::AnimationCurve curve({{0.0f, 0.75f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    return curve;
}

void CharacterControl::Awake() {
    Config();
    AnimationTags::Get();
    InstanceID = GetInstanceID();
    localTransform = &transform();
    // The body's capsule stands and steers; shots and blows pass it and land on the hit boxes inside.
    if (const int layer = gameObject().layer(); layer != 0 && layer != kWeaponLayer)
        engine::Physics::IgnoreLayerCollision(layer, kWeaponLayer);
    // The two targets are siblings of the character, not children, so they don't turn with its
    // body. Without a parent both handles stay empty.
    if (engine::Transform* parent = transform().parent()) {
        LookAtTargetTransform = parent->Find("LookTarget");
        AimTargetTransform = parent->Find("AimTarget");
    }
    std::vector<engine::Collider*> colliders;
    GetComponentsInChildren(colliders, true);
    Colliders.assign(colliders.begin(), colliders.end());
    CharacterBackpackContainer = GetComponentInChildren<game::CharacterBackpackContainer>(true);
    // Searches direct children only and stops at the first Lootable found.
    for (int i = 0; i < transform().childCount() && !Loot; ++i)
        Loot = transform().GetChild(i)->GetComponent<Lootable>();

    if (engine::Animator* animator = Animator()) {
        const struct {
            int* index;
            const char* name;
        } layers[] = {{&CutifyLayer, "Cutify"},
                      {&ZombifyLayer, "Zombify"},
                      {&BrutalizeLayer, "Brutalize"},
                      {&MechifyLayer, "Mechify"},
                      {&InjuredLayer, "InjuredLayer"},
                      {&LeanForwardLayer, "LeanForwardLayer"},
                      {&InjuredTwohandLayer, "InjuredTwohandLayer"},
                      {&RifleLayer, "RifleLayer"},
                      {&UseLayer, "UseLayer"},
                      {&MeleeLayer, "MeleeLayer"},
                      {&ReloadLayer, "ReloadLayer"},
                      {&IdlesLayer, "IdlesLayer"},
                      {&BowLayer, "BowLayer"}};
        // An index of 0 means not resolved yet. A missing layer becomes -1, and any other value
        // already set is kept rather than looked up again.
        for (const auto& layer : layers)
            if (*layer.index == 0) *layer.index = animator->GetLayerIndex(layer.name);
    }
    // The body must come first: CreateHitBoxes asks HitBoxTransforms for each part, and CreateBody
    // fills that mapping. The head and spine offsets further down need its bones as well.
    CreateBody();
    CreateHitBoxes();
    std::vector<ArmorControl*> armors;
    GetComponentsInChildren(armors, true);
    for (ArmorControl* armor : armors) {
        // Options are collected for hidden models too, but only the others enter Armors. An armour
        // index therefore counts visible models: with the second of three hidden, index 1 is the
        // third.
        armor->CollectModelOptions();
        if (!armor->isHidden) Armors.emplace_back(armor);
    }
    std::vector<HairStyleControl*> hairStyles;
    GetComponentsInChildren(hairStyles, true);
    HairStyles.assign(hairStyles.begin(), hairStyles.end());
    std::vector<ArmorAttachment*> attachments;
    GetComponentsInChildren(attachments, true);
    ArmorAttachments.assign(attachments.begin(), attachments.end());
    std::vector<TemplateBehavior*> held;
    GetComponentsInChildren(held, true);
    for (TemplateBehavior* behavior : held)
        if (behavior->Cast<SkinTemplate>() != nullptr) Skins.emplace_back(behavior);
    Inventory = GetComponent<CharacterInventoryManager>();
    // Added before ListenToInventory runs, so there is a component whose events can be subscribed
    // to.
    if (!Inventory) Inventory = gameObject().AddComponent<CharacterInventoryManager>();
    ListenToInventory();
    if (engine::NavMeshAgent* agent = GetComponent<engine::NavMeshAgent>()) {
        NavMeshAgent = agent;
        // The agent plans but does not move the transform yet; AfterStart sets both update
        // switches from NavAgentMovement. Automatic link traversal stays off because the link
        // mover's JumpStart and JumpEnd events handle the crossing.
        agent->updatePosition = false;
        agent->updateRotation = false;
        agent->autoTraverseOffMeshLink = false;
    }
    if (game::CharacterLinkMover* mover = GetComponent<game::CharacterLinkMover>()) {
        CharacterLinkMover = mover;
        mover->JumpStart.Subscribe(*this,
                                   [this](const engine::OffMeshLinkData& link) { NavmeshLinkStart(link); });
        mover->JumpEnd.Subscribe(*this,
                                 [this](const engine::OffMeshLinkData& link) { NavmeshLinkEnd(link); });
    }
    // Measured once, in world axes and in the pose at creation. The offset does not follow later
    // animation or turning.
    if (engine::Transform* head = headTransform.Get()) HeadOffset = head->position() - transform().position();
    if (engine::Transform* spine = spineTransform.Get())
        SpineOffset = spine->position() - transform().position();
}

// Finds the bones and weapon sockets by one of two routes: a humanoid animator is asked for its
// bones, while any other rig, or a character without an animator, uses the authored mappings.
// Everything after the branch works on the handles alone and tolerates empty ones.
void CharacterControl::CreateBody() {
    engine::Animator* animator = Animator();
    if (animator != nullptr && animator->isHuman()) {
        using engine::HumanBodyBones;
        headTransform = animator->GetBoneTransform(HumanBodyBones::Head);
        engine::Transform* chest = animator->GetBoneTransform(HumanBodyBones::Chest);
        // Chest is an optional bone in a humanoid rig, so the hips stand in for it as the spine.
        spineTransform = chest != nullptr ? chest : animator->GetBoneTransform(HumanBodyBones::Hips);
        if (engine::Transform* hand = animator->GetBoneTransform(HumanBodyBones::LeftHand))
            WeaponL = hand->Find("WeaponIK/WeaponL");
        if (engine::Transform* hand = animator->GetBoneTransform(HumanBodyBones::RightHand))
            WeaponR = hand->Find("WeaponIK/WeaponR");
        HitBoxTransforms.MapHumanoid(*animator);
    } else {
        headTransform = GenericTransformMappings.Head;
        spineTransform = GenericTransformMappings.Spine;
        WeaponL = GenericTransformMappings.WeaponL;
        WeaponR = GenericTransformMappings.WeaponR;
        HitBoxTransforms.MapGeneric(GenericTransformMappings);
    }
    if (engine::Transform* head = headTransform.Get()) HeadCollider = head->GetComponent<engine::Collider>();
    if (engine::Transform* spine = spineTransform.Get()) {
        BodyCollider = spine->GetComponent<engine::Collider>();
        ChestRigidBody = spine->GetComponent<engine::Rigidbody>();
    }
    // Remembers the rest rotation of the socket's parent, the node that weapon IK turns, before
    // anything has moved it.
    if (engine::Transform* socket = WeaponR.Get(); socket != nullptr && socket->parent() != nullptr)
        defaultWeaponIKR = socket->parent()->localRotation();
    if (engine::Transform* socket = WeaponL.Get(); socket != nullptr && socket->parent() != nullptr)
        defaultWeaponIKL = socket->parent()->localRotation();
}

// Starts from empty lists and reuses a CharacterHitBox already on a body, so running it again
// neither duplicates entries nor stacks components.
void CharacterControl::CreateHitBoxes() {
    CharacterHitBoxes.clear();
    RagdollRigidbodiesHash.clear();
    std::vector<engine::Rigidbody*> bodies;
    GetComponentsInChildren(bodies, false);
    for (engine::Rigidbody* body : bodies) {
        const int layer = body->gameObject().layer();
        // Rigidbodies on other layers, such as those of carried weapons, get no hit box and stay
        // out of the ragdoll set.
        if (layer != 0 && layer != kMechLayer) continue;
        CharacterHitBox* box = body->GetComponent<CharacterHitBox>();
        if (box == nullptr) box = body->gameObject().AddComponent<CharacterHitBox>();
        box->Character = this;
        box->HitPart = HitBoxTransforms.GetHitBoxPart(body->transform());
        box->Collider = body->GetComponent<engine::Collider>();
        box->Rigidbody = body;
        box->BodyLayer = layer;
        // The local pose at creation, relative to the parent bone, recorded before a ragdoll can
        // displace the body.
        box->RestPosition = body->transform().localPosition();
        box->RestRotation = body->transform().localRotation();
        CharacterHitBoxes.emplace_back(box);
        RagdollRigidbodiesHash.insert(body->GetInstanceID());
    }
}

// The order matters: weapons are collected before InitWeapons, the inventory is set up before the
// template is applied, and AfterStart follows the template so that difficulty works on the health
// the template left. The AI weapon is taken last, once the template has had its chance to choose
// one.
void CharacterControl::Start() {
    JoinRoster();
    if (ICharacterLevel* level = Provider<ICharacterLevel>::Get()) {
        // The exact opposite of IsPlayer: an AI on team 0 also goes under the opponents' parent.
        const bool opponent = Flags.IsAI || StaticFields.Team != 0;
        // The character's parent holds its aim and look targets and goes with it; a lone character goes
        // alone.
        engine::Transform* rig = transform().parent() != nullptr ? transform().parent() : &transform();
        if (engine::Transform* parent = level->CharacterParent(!opponent); parent != nullptr && parent != rig)
            rig->SetParent(parent, true);
    }
    StaticFields.Seed = static_cast<float>(engine::Random::Range(0, 1000));
    // Read after the reparenting above. UpdateAnchor uses it as the anchor of a character that has
    // no leader to follow.
    Fields.startPosition = transform().position();
    CharacterIK = GetComponent<game::CharacterIK>();
    StaticFlags.HasCharacteIK = static_cast<bool>(CharacterIK);
    if (game::CharacterIK* ik = CharacterIK.Get()) {
        // The driver's IK stays inactive at this point; only its owner, look target and aim bones
        // are wired up.
        ik->owner = this;  // whichever of the two was created first
        ik->ikActive = false;
        if (platform::LookAtIK* look = ik->lookAtIk.Get()) {
            look->target = LookAtTargetTransform;
            look->headWeight = 1.0f;
        }
        CollectAimTransforms();
    }
    SetAggroRange(Config().AggroConfig.AggroRangeDefault);
    Fields.LastWeapon = -1;
    for (std::size_t i = 0; i < Colliders.size(); ++i) {
        // Starting at i + 1 visits each pair once: three colliders give 0-1, 0-2 and 1-2. Only
        // pairs with at least one collider on the weapon layer are exempted, so a carried weapon
        // cannot push its own bearer.
        for (std::size_t j = i + 1; j < Colliders.size(); ++j) {
            engine::Collider* a = Colliders[i].Get();
            engine::Collider* b = Colliders[j].Get();
            if (a == nullptr || b == nullptr) continue;
            if (a->gameObject().layer() == kWeaponLayer || b->gameObject().layer() == kWeaponLayer)
                engine::Physics::IgnoreCollision(*a, *b);
        }
    }
    // Every carried weapon starts inactive; choosing and showing one is left to the later weapon
    // steps.
    CollectWeapons();
    for (const engine::Handle<WeaponControl>& weapon : Weapons)
        if (weapon) weapon->gameObject().SetActive(false);
    Timings.aiNextFireTime = engine::Random::Range(1.0f, 4.0f);
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
        agent->obstacleAvoidance = false;
        // Keeps the authored radius before the player's agent is narrowed or widened to 0.5, so
        // the two values can differ for the player.
        avoidanceRadius = agent->radius;
        if (IsPlayer())
            agent->radius = 0.5f;
        else
            agent->SetEnabled(true);
    }
    // Kinematic bodies ignore forces and gravity, which leaves the bones to the animation while
    // the character is alive.
    for (const engine::Handle<CharacterHitBox>& box : CharacterHitBoxes)
        if (CharacterHitBox* hit = box.Get(); hit != nullptr && hit->Rigidbody)
            hit->Rigidbody->SetIsKinematic(true);
    AudioSource = GetComponent<engine::AudioSource>();
    if (!AudioSource) AudioSource = gameObject().AddComponent<engine::AudioSource>();
    AudioSource->maxDistance = IsPlayer() ? 500.0f : 50.0f;
    InitializeInventory();
    InitWeapons();
    if (CharacterTemplate != nullptr) CharacterTemplate->Apply(*this);
    AfterStart();
    if (Flags.IsAI) SetAIWeapon(AIWeapon.Get(), true);
}

// The newcomer exempts its colliders from those of each member already present, so every pair is
// handled by whichever joined later. Joining two members, with two colliders on each character,
// makes 2 x 2 x 2 = 8 exemptions. Colliders must already be gathered, which Awake does.
void CharacterControl::JoinRoster() {
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    if (rosters == nullptr) return;
    TeamStatus& roster = rosters->FindOrAddTeam(StaticFields.Team);
    roster.Add(*this);
    for (const engine::Handle<CharacterControl>& member : roster.Characters) {
        CharacterControl* other = member.Get();
        if (other == nullptr || other == this) continue;
        for (const engine::Handle<engine::Collider>& mine : Colliders)
            if (mine) other->IgnoreCollision(*mine);
    }
}

void CharacterControl::AfterStart() {
    UpdateAnchor();
    if (ICharacterLevel* level = Provider<ICharacterLevel>::Get()) {
        if (const GameDifficultySetting* difficulty = level->LevelDifficulty())
            difficulty->Apply(StaticFields.Health, StaticFields.MaxHealth);
    }
    std::vector<engine::Renderer*> renderers;
    GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers) {
        // The first renderer with the tag wins, and a handle that is already set is left alone.
        if (!selfRenderer && renderer->CompareTag("Body")) selfRenderer = renderer;
        if (!headRenderer && renderer->CompareTag("Head")) headRenderer = renderer;
    }
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) {
        agent->updatePosition = StaticFlags.NavAgentMovement;
        agent->updateRotation = StaticFlags.NavAgentMovement;
    }
}

void CharacterControl::OnDestroy() {
    if (TeamStatus* roster = RosterOf(StaticFields.Team)) roster->Remove(*this);
}

void CharacterControl::UpdateManaged() {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    // Records the spawn position on the first tick in which the level is actually playing, which
    // may be well after Start and at another place than startPosition.
    if (!Flags.IsIntialized && level != nullptr && level->IsPlaying()) {
        Fields.spawnPosition = transform().position();
        Flags.IsIntialized = true;
    }
    UpdateAnimationInfo();
    // A dead character still gets fresh animation info but skips state, weapons, AI and rotation;
    // OnDeath runs every frame instead.
    if (Flags.IsDead) {
        OnDeath();
        return;
    }
    UpdateState();
    UpdateCurrentArmor();
    UpdateCurrentHairStyle();
    // On the world map only state and looks are kept current. Without a level status the full tick
    // runs.
    if (level != nullptr && level->IsWorldMap()) return;
    UpdateCharacter();
    UpdateWeapon();
    AIControl* ai = AiControl.Get();
    // Targeting runs whenever an AIControl is attached, even if IsAI is off; the flag only decides
    // whether UpdateAI or UpdatePlayer makes the decisions. Targets and team state are refreshed
    // first so those decisions use this frame's values.
    if (ai != nullptr) {
        ai->UpdateManaged();
        ai->UpdateTarget();
    }
    UpdateTeamState();
    if (ai != nullptr) ai->UpdateAggroStatus();
    if (Flags.IsAI) {
        if (ai != nullptr) ai->UpdateAI();
    } else {
        UpdatePlayer();
    }
    // Last, so the body turns according to the movement and target settled earlier in this tick.
    UpdateRotation();
}

void CharacterControl::UpdateAnimationInfo() {
    engine::Animator* animator = Animator();
    // Without an animator the previous tag and time remain in Fields.
    if (animator == nullptr) return;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    Fields.AnimationStateTagHash = info.tagHash;
    Fields.AnimationStateNormalizedTime = info.normalizedTime;
}

// Consumes the change flag, so several team changes within one frame cost a single anchor update.
void CharacterControl::UpdateTeamState() {
    if (Flags.IsTeamStateChanged) UpdateAnchor();
    Flags.IsTeamStateChanged = false;
}

// A follower anchors to its leader with a quarter of the radius; a leader, or a character whose
// team has none, anchors to its own start position with the full radius. With AnchorRadius 20, a
// follower gets 5 and a leader 20.
void CharacterControl::UpdateAnchor() {
    TeamStatus* roster = RosterOf(StaticFields.Team);
    CharacterControl* leader = roster != nullptr ? roster->TeamLeader.Get() : nullptr;
    if (!StaticFlags.IsTeamLeader && leader != nullptr && leader != this) {
        AnchorLeader = leader;
        Anchor = SceneObjectTransformSnapshot(leader->transform().position(), &leader->gameObject());
        AnchorRange = StaticFields.AnchorRadius * 0.25f;
        return;
    }
    AnchorLeader.Reset();
    Anchor = SceneObjectTransformSnapshot(Fields.startPosition, &gameObject());
    AnchorRange = StaticFields.AnchorRadius;
}

void CharacterControl::IgnoreCollision(const engine::Collider& other) {
    // A collider is never paired with itself, so passing one of the character's own colliders is
    // allowed.
    for (const engine::Handle<engine::Collider>& mine : Colliders)
        if (mine && mine.Get() != &other) engine::Physics::IgnoreCollision(*mine, other);
}

// Takes effect once. When no ghost material exists IsGhost stays false, so a later call tries
// again.
void CharacterControl::SetGhost() {
    if (Flags.IsGhost) return;
    const std::shared_ptr<engine::Material>& ghost = Config().GameSettings.GhostMaterial;
    if (ghost == nullptr) return;  // no ghost look authored: the body keeps its own materials
    std::vector<engine::Renderer*> renderers;
    GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers) {
        // Each material slot gets the ghost material so that no submesh keeps its old look: three
        // slots give three copies of the pointer, and an empty list still gives one.
        const std::size_t slots = std::max<std::size_t>(1, renderer->sharedMaterials().size());
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<const engine::Material>>(slots, ghost));
    }
    Flags.IsGhost = true;
}

// Looked up on first use and cached, which is why m_animator is mutable and why this works before
// Awake has run. While no animator is found, each call searches again.
engine::Animator* CharacterControl::Animator() const {
    if (!m_animator) m_animator = GetComponent<engine::Animator>();
    return m_animator.Get();
}

TransformSnapshot CharacterControl::transformSnapshot() const {
    return {transform().position(), transform().forward(), Fields.agentVelocity};
}

}  // namespace game
