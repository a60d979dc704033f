/*
 * Hands out shaders and property ids by name and keeps the global properties and keywords. Shaders
 * and ids, once made, last for the whole run and are the same for the same name; ResetGlobals
 * clears just the globals.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// One id per property name; ids start at 1 in the order names are first seen.
struct PropertyNames {
    std::mutex mutex;
    std::deque<std::string> names;  // a deque, so that the map's views stay valid as it grows
    std::unordered_map<std::string_view, int> ids;
};

}  // namespace

Shader* Shader::Find(std::string_view name) {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    if (name.empty()) {
        Log::Error("Shader::Find: a shader needs a name");
        return nullptr;
    }
    if (const auto it = shaders.find(name); it != shaders.end()) return it->second.get();
    // A name not seen before is no failure: a shader is made for it, and its pointer stays valid
    // as the map grows.
    return shaders.emplace(std::string(name), std::make_unique<Shader>(std::string(name)))
        .first->second.get();
}

int Shader::PropertyToID(std::string_view name) {
    static PropertyNames properties;
    // Lookup and insert share one lock, so two threads cannot give one name two ids.
    std::lock_guard lock(properties.mutex);
    if (const auto it = properties.ids.find(name); it != properties.ids.end()) return it->second;
    // Stored first, as the map's key must view this lasting copy and not the caller's text.
    const std::string& stored = properties.names.emplace_back(name);
    const int id = static_cast<int>(properties.names.size());
    properties.ids.emplace(stored, id);
    return id;
}

ShaderProperties& Shader::Globals() {
    static ShaderProperties globals;
    static const EventToken reset = Runtime::Get().WorldReset().Subscribe([] { ResetGlobals(); });
    (void)reset;
    return globals;
}

ShaderKeywords& Shader::GlobalKeywords() {
    static ShaderKeywords keywords;
    return keywords;
}

void Shader::ResetGlobals() {
    Globals().Clear();
    GlobalKeywords().Clear();
}

}  // namespace engine
