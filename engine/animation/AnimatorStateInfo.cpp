/*
 * Answers name and tag queries by hashing the given text and comparing it with the stored hashes,
 * with false for an invalid info.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/AnimatorController.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = AnimatorController::StringToHash(name);
    return valid && (hash == shortNameHash || hash == fullPathHash);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return valid && AnimatorController::StringToHash(tag) == tagHash;
}

}  // namespace engine
