/*
 * Sets up one private working folder with copies of the first-stage files, runs the game's load
 * frame once, and snapshots the block grid and terrain table it produced. Each fuzz input then
 * calls RestoreStage to put that snapshot back, reads its own data, and calls PlayFrames to play
 * from the first area's start. FuzzSetUp must run before the others, since it fills the snapshot
 * and installs the default play script.
 */
#include "harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "flow/flow.h"
#include "input/input.h"
#include "main/main.h"
#include "platform/platform.h"
#include "stage/stage.h"

namespace {

// Walk right, jump, throw the anchor and slash within the first frames of
// play, so the terrain, the chain and the sword all meet what was read.
const char PlayScript[] = "0-7 right\n3 c\n4-5 c\n5 x up\n6 z\n7 x\n";

// The snapshot taken right after the load frame; RestoreStage copies it back so one input's
// terrain never leaks into the next.
std::filesystem::path WorkFolder;
int32_t SavedGrid[BlockRows][BlockColumns];
TerrainSegment SavedSegments[TerrainSegmentCapacity];
int32_t SavedSegmentCount;

void CopyFile(const char* from, const char* to) {
  std::error_code ignored;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ignored);
}

void RemoveWorkFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(WorkFolder, ignored);
}

}  // namespace

void FuzzSetUp() {
  // On tmpfs where there is one: every input is written to a file.
  char folder[64];
  // mkdtemp replaces the trailing XXXXXX with a unique name, so parallel fuzz processes each get
  // their own folder.
  std::snprintf(folder, sizeof folder, "%s/milfent-fuzz-XXXXXX",
                access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  if (!mkdtemp(folder) || chdir(folder) != 0) {
    std::perror("fuzz: no working folder");
    std::exit(1);
  }
  WorkFolder = folder;
  std::atexit(RemoveWorkFolder);
  std::filesystem::create_directories("dat/blockmat");
  std::filesystem::create_directories("dat/csv/honban");
  CopyFile(FUZZ_DAT_DIR "/blockmat/stage1.txt", "dat/blockmat/stage1.txt");
  CopyFile(FUZZ_DAT_DIR "/csv/honban/stage0-0.csv", "dat/csv/honban/stage0-0.csv");

  Runner = RunnerOptions{};
  Runner.headless = true;
  SetHeadless(1);
  PlatformInit();
  SetDrawTargetBack(-2);
  // One frame in the load scene reads the copied stage files into BlockGrid and TerrainSegments,
  // which are copied out just below.
  SceneState = SceneLoad;
  RunFrame();
  std::memcpy(SavedGrid, BlockGrid, sizeof BlockGrid);
  std::memcpy(SavedSegments, TerrainSegments, sizeof TerrainSegments);
  SavedSegmentCount = SegmentCount;
  char error[256];
  // The three-argument parse installs PlayScript as the current input; the script target replaces
  // it with its own input.
  ParseInputScript(PlayScript, error, sizeof error);
}

const char* FuzzWriteFile(const char* path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path, "wb");
  if (!f) {
    std::perror(path);
    std::abort();
  }
  // Zero bytes still leave an empty file, so the readers meet an empty input.
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

void RestoreStage() {
  std::memcpy(BlockGrid, SavedGrid, sizeof BlockGrid);
  std::memcpy(TerrainSegments, SavedSegments, sizeof TerrainSegments);
  SegmentCount = SavedSegmentCount;
}

void PlayFrames(int frames) {
  // Every run restarts from the same seed, bindings and counters, so a crash replays the same way.
  SeedRandom(1);
  SetDefaultBindings();
  NewGameReset();
  StageIndex = 0;
  WaveIndex = 0;
  SceneTimer = 0;
  FadeTimer = 0;
  RunFrameQuit = false;
  SceneState = SceneStageStart;
  RunnerFrame = 0;
  for (int i = 0; i < frames; ++i) {
    // A nonzero result ends play before the frame count is reached.
    if (RunFrame() != 0) break;
  }
}
