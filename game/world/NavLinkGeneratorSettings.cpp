/*
 * Binds each link setting to the key it has in the authored asset. The keys are the contract with
 * the asset content, so a renamed key no longer matches assets written with the old one.
 */
#include "game/world/NavLinkGeneratorSettings.h"

#include "engine/assets/Resources.h"

namespace game {

void NavLinkGeneratorSettings::Fields(engine::RecordFields<NavLinkGeneratorSettings>& f) {
    f.Add("steps", &NavLinkGeneratorSettings::steps);
    f.Add("maxHorizontalJump", &NavLinkGeneratorSettings::maxHorizontalJump);
    f.Add("maxVerticalFall", &NavLinkGeneratorSettings::maxVerticalFall);
    f.Add("raycastLayerMask", &NavLinkGeneratorSettings::raycastLayerMask);
    f.Add("navMeshAreaMask", &NavLinkGeneratorSettings::navMeshAreaMask);
    f.Add("minAngleFromEdgeNormal", &NavLinkGeneratorSettings::minAngleFromEdgeNormal);
    f.Add("maxAngleFromEdgeNormal", &NavLinkGeneratorSettings::maxAngleFromEdgeNormal);
    f.Add("agentHeight", &NavLinkGeneratorSettings::agentHeight);
    f.Add("minVerticalJump", &NavLinkGeneratorSettings::minVerticalJump);
    f.Add("maxVerticalJump", &NavLinkGeneratorSettings::maxVerticalJump);
    // Either blueprint may be left empty: NavmeshBaker::CreateNavLink tests the one it picks and
    // makes no link without it.
    f.Add("jumpLinkBlueprint", &NavLinkGeneratorSettings::jumpLinkBlueprint);
    f.Add("fallLinkBlueprint", &NavLinkGeneratorSettings::fallLinkBlueprint);
}

}  // namespace game
