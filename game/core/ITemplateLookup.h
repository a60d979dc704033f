#pragma once

namespace game {

class TemplateDataBase;

// The authored template database, for the folders below the game manager, which offers it through
// Provider<ITemplateLookup> while it exists.
class ITemplateLookup {
public:
    virtual ~ITemplateLookup() = default;

    // nullptr when none is authored.
    virtual TemplateDataBase* Templates() const = 0;
};

}  // namespace game
