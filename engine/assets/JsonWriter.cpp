/*
 * Passes finite numbers through unchanged and replaces the others after logging the target and the
 * field.
 */
#include "engine/assets/JsonWriter.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

double JsonWriter::Finite(double value) {
    if (std::isfinite(value)) return value;
    Log::Warning("{}: field '{}' is {}, which JSON cannot hold; writing 0", m_target, Text(), value);
    return 0.0;
}

}  // namespace engine
