/*
 * One set keyed by unordered pair decides what is ignored, and each collider also lists its
 * partners, so that Forget can erase its pairs without searching the whole set. The lists may hold
 * stale or repeated ends, because setting a pair back touches only the set.
 */
#include "engine/physics/detail/IgnoredPairs.h"

#include <algorithm>

namespace engine::detail {
namespace {

// A list shorter than this is never tidied.
constexpr std::size_t kTidyFrom = 32;

}  // namespace

bool IgnoredPairs::Set(int a, int b, bool ignore) {
    if (!ignore) return m_pairs.Erase(Key(a, b));
    if (!m_pairs.Insert(Key(a, b)).second) return false;
    AddPartner(a, b);
    if (a != b) AddPartner(b, a);
    return true;
}

void IgnoredPairs::AddPartner(int collider, int partner) {
    Partners& partners = m_partners[collider];
    std::vector<int>& ids = partners.ids;
    // After a tidy that kept 32 ids the next one comes at 64, so tidying costs little per partner
    // added.
    if (ids.size() >= std::max(kTidyFrom, 2 * partners.keptAtLastTidy)) {
        std::erase_if(ids, [&](int other) { return !m_pairs.Contains(Key(collider, other)); });
        // An end set back and set again is listed twice.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        partners.keptAtLastTidy = ids.size();
    }
    ids.push_back(partner);
}

void IgnoredPairs::Forget(int collider) {
    const auto found = m_partners.find(collider);
    if (found == m_partners.end()) return;
    for (int partner : found->second.ids)
        m_pairs.Erase(Key(collider, partner));
    m_partners.erase(found);
}

}  // namespace engine::detail
