// What every fuzz target shares: a private working folder holding the real
// first-stage files, the game loaded once, and frames of play from the
// start of the first area.
#pragma once

#include <cstddef>
#include <cstdint>

// Once per process: the working folder, the platform, the load frame.
void FuzzSetUp();
// Writes the bytes to a file (relative to the working folder) and returns
// its path, for the readers to open through the platform file layer.
const char* FuzzWriteFile(const char* path, const uint8_t* data, size_t size);
// The grid and terrain table as the load frame left them.
void RestoreStage();
// The first area from its start: the area start reads the placement file,
// then play runs with the current input script, frames in all.
void PlayFrames(int frames);
