#include "engine/physics/detail/IgnoredPairs.h"

#include <algorithm>
#include <utility>

namespace engine::detail {

bool IgnoredPairs::Set(int a, int b, bool ignore) {
    if (ignore) {
        if (!m_pairs.Insert(Key(a, b)).second) return false;
        m_partners[a].push_back(b);
        if (a != b) m_partners[b].push_back(a);
        return true;
    }
    if (!m_pairs.Erase(Key(a, b))) return false;
    RemovePartner(a, b);
    if (a != b) RemovePartner(b, a);
    return true;
}

void IgnoredPairs::Forget(int collider) {
    const auto found = m_partners.find(collider);
    if (found == m_partners.end()) return;
    const std::vector<int> partners = std::move(found->second);
    m_partners.erase(found);
    for (int partner : partners) {
        m_pairs.Erase(Key(collider, partner));
        if (partner != collider) RemovePartner(partner, collider);
    }
}

void IgnoredPairs::RemovePartner(int collider, int partner) {
    const auto found = m_partners.find(collider);
    if (found == m_partners.end()) return;
    std::vector<int>& partners = found->second;
    const auto at = std::find(partners.begin(), partners.end(), partner);
    if (at != partners.end()) {
        *at = partners.back();
        partners.pop_back();
    }
    if (partners.empty()) m_partners.erase(found);
}

}  // namespace engine::detail
