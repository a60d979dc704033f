#pragma once

#include <memory>

#include "platform/bt/BehaviorTreeAsset.h"
#include "platform/bt/BtNode.h"
#include "platform/bt/SharedVariables.h"

namespace platform {
class BehaviorTree;
}

namespace platform::detail {

// Adds the asset's declared variables to `variables` (a variable the game set already keeps its value).
void DeclareVariables(const BehaviorTreeAsset& asset, SharedVariables& variables);

// The nodes of `entry` for `tree`, task fields bound to `variables`. Problems are logged naming the asset's
// source and the node; a node that cannot be built is left out. nullptr when `entry` itself cannot be.
std::unique_ptr<BtNode> BuildNode(const BtNodeEntry& entry, const BehaviorTreeAsset& asset,
                                  BehaviorTree& tree, SharedVariables& variables);

}  // namespace platform::detail
