#pragma once

namespace game {

class LevelController;

// The level controller's service that prepares a generated level's content and places the player in the
// first Playing frame. Its three hooks are called at their points of the generation and the frame; so far
// the generated levels have no content of their own to prepare, and nothing is placed.
class GeneratorPostProcessor {
public:
    // The generator's own post-processing step, registered by the level at start.
    void GeneratorPostProcess(LevelController& level);
    // After a generation completed, before the status moves on to ReadyToStart.
    void PostProcess(LevelController& level);
    // Every Playing and Market frame.
    void OnPlay(LevelController& level);

    // How often each hook ran, for the level's log and tests.
    int postProcessSteps() const { return m_postProcessSteps; }
    int postProcesses() const { return m_postProcesses; }
    int plays() const { return m_plays; }

private:
    int m_postProcessSteps = 0;
    int m_postProcesses = 0;
    int m_plays = 0;
};

}  // namespace game
