#pragma once

namespace platform {

// Where a level generation stands. Complete and Failed end it; NotStarted before the first one and after a
// Reset or Clear.
enum class GenerationStatus {
    NotStarted = 0,
    Initialising = 1,  // the previous level is cleared and the flow checked
    MainPath = 2,      // the main path is being fitted
    Branching = 3,     // branches grow from it
    Placing = 4,       // tiles are being instantiated, over one or more frames
    PostProcessing = 5,
    Complete = 6,
    Failed = 7,
};

}  // namespace platform
