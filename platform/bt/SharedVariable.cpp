/*
 * Default for variable classes without a literal form: the problem is reported and the value stays
 * untouched.
 */
#include "platform/bt/SharedVariable.h"

#include <fmt/format.h>

#include "platform/bt/SharedVariableRegistry.h"

namespace platform {

void SharedVariable::ReadValue(const engine::Json&, engine::JsonReader& reader) {
    reader.Problem(fmt::format("a {} cannot be given as a value; bind it with {{\"shared\": name}}",
                               SharedVariableRegistry::Get().NameOf(*this)));
}

}  // namespace platform
