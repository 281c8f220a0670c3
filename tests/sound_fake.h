// A recording stand-in for the platform's sound operations, shared by the
// music and catalogue tests. Each call is written to a log; handles are
// numbered from 101 and a release of a handle that is not loaded fails the
// test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "flow/flow.h"

struct SoundFake {
  std::vector<std::string> calls;
  std::set<std::string> missing;  // paths that fail to load
  std::set<int32_t> live;         // loaded and not released
  std::set<int32_t> playing;      // what IsSoundPlaying reports
  std::vector<std::string> loadedPaths;
  std::vector<int> loadBuffers;
  int32_t next = 101;
};

inline SoundFake Fake;

inline int32_t FakeLoad(const char* path, int buffers, int) {
  Fake.loadedPaths.push_back(path);
  Fake.loadBuffers.push_back(buffers);
  const int32_t handle = Fake.missing.count(path) ? -1 : Fake.next++;
  if (handle > 0) Fake.live.insert(handle);
  Fake.calls.push_back("load(" + std::string(path) + ")=" + std::to_string(handle));
  return handle;
}
inline int FakePlay(int32_t sound, int mode, int fromStart) {
  Fake.calls.push_back("play(" + std::to_string(sound) + (mode == 3 ? ",loop" : ",once") +
                       (fromStart ? "" : ",resume") + ")");
  return 0;
}
inline int FakeStop(int32_t sound) {
  Fake.calls.push_back("stop(" + std::to_string(sound) + ")");
  Fake.playing.erase(sound);
  return 0;
}
inline int FakeIsPlaying(int32_t sound) { return Fake.playing.count(sound) ? 1 : 0; }
inline int FakeRelease(int32_t sound, int) {
  Fake.calls.push_back("release(" + std::to_string(sound) + ")");
  if (sound > 0 && Fake.live.erase(sound) == 0) {
    ADD_FAILURE() << "handle " << sound << " released while not loaded";
  }
  return 0;
}
inline int FakeVolume(int volume, int32_t sound) {
  Fake.calls.push_back("volume(" + std::to_string(sound) + "," + std::to_string(volume) + ")");
  return 0;
}
inline int FakeLoopStart(int milliseconds, int32_t sound) {
  Fake.calls.push_back("loopstart(" + std::to_string(sound) + "," + std::to_string(milliseconds) +
                       ")");
  return 0;
}

// Swaps the fake in for the life of a test.
struct SoundFakeScope {
  SoundFakeScope() {
    Fake = SoundFake{};
    SoundOps = {FakeLoad, FakePlay, FakeStop, FakeIsPlaying, FakeRelease, FakeVolume,
                FakeLoopStart};
  }
  ~SoundFakeScope() { SoundOps = PlatformSoundOps; }
  // The calls since the last take, joined by spaces.
  std::string Take() {
    std::string text;
    for (const std::string& c : Fake.calls) text += (text.empty() ? "" : " ") + c;
    Fake.calls.clear();
    return text;
  }
};
