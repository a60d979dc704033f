#include "game/level/GeneratorPostProcessor.h"

namespace game {

void GeneratorPostProcessor::GeneratorPostProcess(LevelController&) {
    ++m_postProcessSteps;
}

void GeneratorPostProcessor::PostProcess(LevelController&) {
    ++m_postProcesses;
}

void GeneratorPostProcessor::OnPlay(LevelController&) {
    ++m_plays;
}

}  // namespace game
