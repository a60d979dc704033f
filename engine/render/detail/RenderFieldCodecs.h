#pragma once

// Colour and box fields are read by engine/core/FieldCodec.h. Kept only for platform/fog, which still
// includes this header; delete it once that include is gone.
#include "engine/core/FieldCodec.h"
