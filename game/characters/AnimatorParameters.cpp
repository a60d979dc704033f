/*
 * Returns one shared set of hashes, built on first use.
 */
#include "game/characters/AnimatorParameters.h"

namespace game {

const AnimatorParameters& AnimatorParameters::Get() {
    static const AnimatorParameters parameters;
    return parameters;
}

}  // namespace game
