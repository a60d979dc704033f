#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace game {

// A set of id texts that remembers the order ids were first added in (the order profile lists are written
// back in).
class OrderedIdSet {
public:
    // False when the id was there already.
    bool Add(std::string_view id) {
        if (!m_members.insert(std::string(id)).second) return false;
        m_order.emplace_back(id);
        return true;
    }
    bool Contains(std::string_view id) const { return m_members.count(std::string(id)) > 0; }
    void Clear() {
        m_members.clear();
        m_order.clear();
    }
    // Replaces the contents with `ids`, in their order, repeats dropped.
    void Assign(const std::vector<std::string>& ids) {
        Clear();
        for (const std::string& id : ids)
            Add(id);
    }
    const std::vector<std::string>& Items() const { return m_order; }
    int Count() const { return static_cast<int>(m_order.size()); }

private:
    std::unordered_set<std::string> m_members;
    std::vector<std::string> m_order;
};

}  // namespace game
