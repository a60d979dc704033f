/*
 * Moves a modifier between solvers' lists; leaving the previous one first means that binding again
 * to the same solver never lists it twice.
 */
#include "platform/ik/BipedIKModifier.h"

#include "platform/ik/BipedIK.h"

namespace platform {

void BipedIKModifier::SetIK(BipedIK* ik) {
    if (BipedIK* previous = m_ik.Get()) {
        std::erase_if(previous->m_modifiers,
                      [this](const auto& modifier) { return !modifier || modifier.Get() == this; });
    }
    m_ik = ik;
    if (ik != nullptr) ik->m_modifiers.emplace_back(this);
}

}  // namespace platform
