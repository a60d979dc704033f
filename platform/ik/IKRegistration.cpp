/*
 * Binds the seven IK component types to fixed string names in the process-wide component registry,
 * each name spelled as its class. Scenes and blueprints refer to these strings, so changing one
 * breaks the data that uses it.
 */
#include "platform/ik/IKRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/ik/AimIK.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/Grounder.h"
#include "platform/ik/HitReaction.h"
#include "platform/ik/LimbIK.h"
#include "platform/ik/LookAtIK.h"
#include "platform/ik/Recoil.h"

namespace platform {

void RegisterIKTypes() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    registry.Register<AimIK>("AimIK");
    registry.Register<LimbIK>("LimbIK");
    registry.Register<BipedIK>("BipedIK");
    registry.Register<LookAtIK>("LookAtIK");
    registry.Register<Grounder>("Grounder");
    registry.Register<Recoil>("Recoil");
    registry.Register<HitReaction>("HitReaction");
}

}  // namespace platform
