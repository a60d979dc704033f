#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonRecord.h"

namespace game {

class TemplateBase;

// The class tags of template files: {"class": "Item", "id": ..., ...} is read as an Item. Every class
// deriving from TemplateBase registers its tag once at start (RegisterCoreTypes and the registrations of the
// folders above). Main thread only.
class TemplateClasses {
public:
    struct Entry {
        std::string tag;
        std::type_index type;
        // A new template of the class with the file's fields read into it; problems go to `reader`.
        std::function<std::shared_ptr<TemplateBase>(const engine::Json&, engine::JsonReader&)> read;
    };

    // T derives from TemplateBase and is a plain record (static Fields(RecordFields<T>&)). A second
    // registration of T does nothing; a tag taken by another class is refused with an error.
    template <class T>
    static void Register(std::string tag);

    // nullptr when no class has that tag.
    static const Entry* Find(std::string_view tag);
    // The tag of T's class, or empty when T is not registered.
    static std::string TagOf(std::type_index type);
    // Registered tags, in registration order.
    static std::vector<std::string> Tags();

private:
    static void Add(Entry entry);
};

template <class T>
void TemplateClasses::Register(std::string tag) {
    Add(Entry{std::move(tag), typeid(T), [](const engine::Json& json, engine::JsonReader& reader) {
                  auto made = std::make_shared<T>();
                  engine::ReadJsonValue(json, *made, reader);
                  return std::shared_ptr<TemplateBase>(std::move(made));
              }});
}

}  // namespace game
