// The fall census: plays random, naive and wandering scripts on every stage
// in this process (each started as `--stage N` starts it) and lists every
// fall out of the map with its frame, where it left the map, where it began
// and whether the column below is an open pit. Run from build/, or from the
// source folder to read its maps straight from dat/ (no pictures there, so
// nothing is drawn and it runs several times faster):
//   fall_census [SCRIPTS [FRAMES [SEED [STAGE]]]] [STAGE:SCRIPT:FRAME:FILE.png ...]
// SCRIPTS per stage (default 20), FRAMES per script (default 6000), every
// stage or only STAGE (1..5); each STAGE:SCRIPT:FRAME:FILE.png writes that
// frame of that script as a picture (from build/, where the pictures are).
// Exits 1 when a fall went through drawn ground.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fall_census.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  std::vector<census::Picture> pictures;
  while (argc > 1) {
    census::Picture p;
    long long frame = 0;
    char path[512];
    if (std::sscanf(argv[argc - 1], "%d:%d:%lld:%511s", &p.stage, &p.script, &frame, path) != 4) break;
    p.frame = frame;
    p.path = path;
    pictures.push_back(p);
    argc -= 1;
  }
  const int scripts = argc > 1 ? std::atoi(argv[1]) : 20;
  const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 6000;
  const uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::atoll(argv[3])) : 1;
  const int only = argc > 4 ? std::atoi(argv[4]) : 0;
  if (scripts < 1 || frames < 1 || only < 0 || only > PlayedStageCount) {
    std::fprintf(stderr, "usage: fall_census [SCRIPTS [FRAMES [SEED [STAGE]]]]\n");
    return 2;
  }
  if (const int failed = census::StartCensusGame(seed)) return failed;
  // The load scene: every picture and sound, then the first stage.
  while (SceneState == SceneLoad) RunFrame();
  census::StageTally all;
  census::StageTally tallies[PlayedStageCount + 1];
  for (int stage = 1; stage <= PlayedStageCount; ++stage) {
    if (only != 0 && stage != only) continue;
    census::StageTally& t = tallies[stage];
    for (int script = 0; script < scripts; ++script) {
      census::PlayScript(stage, script, script % census::KindCount, seed, frames, t,
                         census::PrintFall, pictures);
    }
    std::printf("stage %d: %d scripts of %lld frames (%s, %s, %s by turns): %d falls, %d through "
                "pits, %d through drawn ground; %d other deaths, %d goals\n",
                stage, scripts, static_cast<long long>(frames), census::KindName(0),
                census::KindName(1), census::KindName(2), t.falls, t.pits, t.ground, t.deaths,
                t.goals);
    std::fflush(stdout);
    all.falls += t.falls;
    all.ground += t.ground;
  }
  std::printf("all: %d falls, %d through drawn ground\n", all.falls, all.ground);
  PlatformEnd();
  return all.ground > 0 ? 1 : 0;
}
