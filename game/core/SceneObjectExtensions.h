#pragma once

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"

namespace game::Varnel {

// Helpers over scene objects: children clearing, the box around what is drawn, and components found by
// interface.
class SceneObjectExtensions {
public:
    // Destroys the object of every direct child at the end of the frame; the children are listed before the
    // first destroy. The transform itself stays.
    static void ClearChildren(engine::Transform& transform);

    // The world box around every active, enabled renderer on `object` and its active children, grown from
    // the zero-size box at the world origin: the origin is always inside.
    static engine::Bounds GetGlobalBounds(const engine::GameObject& object);

    // The components on `object` whose class implements the interface T, in component order. T must be an
    // interface (an abstract class that is not an engine object), else std::invalid_argument is thrown with
    // "Specified type is not an interface!" and nothing is searched.
    template <class T>
    static std::vector<T*> GetInterfaces(const engine::GameObject& object) {
        RequireInterface<T>();
        std::vector<T*> found;
        object.GetComponents(found);
        return found;
    }
    // The same over the object and its active children, self first, then depth-first.
    template <class T>
    static std::vector<T*> GetInterfacesInChildren(const engine::GameObject& object) {
        RequireInterface<T>();
        std::vector<T*> found;
        object.GetComponentsInChildren(found, false);
        return found;
    }
    // The first of GetInterfaces, or nullptr.
    template <class T>
    static T* GetInterface(const engine::GameObject& object) {
        RequireInterface<T>();
        return object.GetComponent<T>();
    }
    template <class T>
    static T* GetInterfaceInChildren(const engine::GameObject& object) {
        RequireInterface<T>();
        return object.GetComponentInChildren<T>(false);
    }

private:
    template <class T>
    static void RequireInterface() {
        if constexpr (!std::is_abstract_v<T> || std::is_base_of_v<engine::Object, T>) {
            throw std::invalid_argument("Specified type is not an interface!");
        }
    }
};

}  // namespace game::Varnel
