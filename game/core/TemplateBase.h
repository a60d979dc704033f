#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"

namespace game {

// The base of every database template: authored data identified by a GUID text, read and never written at
// run time. A template file carries its class tag: {"class": "Item", "id": "...", "DisplayName": ...}.
//
// A derived class T declares its fields as a plain record (Fields(RecordFields<T>&), starting with
// f.Inherit<Base>()), registers its tag with TemplateClasses, and declares
//   static std::shared_ptr<T> FromJson(const engine::Json& json, engine::JsonReader& reader) {
//       return FromJsonAs<T>(json, reader); }
// so that Resources::Load<T> reads it.
class TemplateBase : public engine::Asset {
public:
    std::string id;  // 36-character lower-case GUID text; unique in the database
    std::string DisplayName;
    std::string Description;

    ~TemplateBase() override = default;

    static void Fields(engine::RecordFields<TemplateBase>& f);

    // The template of whatever class the file's "class" tag names; nullptr, logged naming the file, when
    // the tag is missing or unknown.
    static std::shared_ptr<TemplateBase> FromJson(const engine::Json& json, engine::JsonReader& reader);

    // The run-time identity that tables and saved places key templates by: stable across runs and builds,
    // positive, never an object's id: the FNV-1a hash of the lower-case id with the top bit cleared.
    int Identity() const;

protected:
    // The template the file describes when it is a T (or derived); nullptr, logged, when it is not.
    template <class T>
    static std::shared_ptr<T> FromJsonAs(const engine::Json& json, engine::JsonReader& reader) {
        std::shared_ptr<TemplateBase> read = FromJson(json, reader);
        std::shared_ptr<T> cast = std::dynamic_pointer_cast<T>(read);
        if (read != nullptr && cast == nullptr) ReportWrongClass(*read, typeid(T), reader);
        return cast;
    }

private:
    static void ReportWrongClass(const TemplateBase& read, std::type_index wanted,
                                 engine::JsonReader& reader);
};

}  // namespace game
