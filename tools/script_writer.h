// The plumbing of the closed-loop players under tools/: the headless game
// started in this process as the game binary would start it, and the keys
// chosen each frame both fed to the game and kept as a script, so a
// scripted run of the headless game replays the same play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/main.h"
#include "platform/platform.h"

// Starts the headless game with these options (after the program name); 0,
// or the exit code of a tool that cannot play: 2 when the options are
// refused, 1 when the platform does not start.
inline int StartHeadlessGame(const std::vector<std::string>& options) {
  std::vector<const char*> args = {"game"};
  for (const std::string& option : options) args.push_back(option.c_str());
  if (ParseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data())) != 0) {
    return 2;
  }
  SeedRandom(Runner.seed);
  SetHeadless(1);
  SetWindowTitle("ミルフェント");
  SetScreenMode(800, 600, 32, 60);
  return PlatformInit() != -1 && SetDrawTargetBack(-2) == 0 ? 0 : 1;
}

class ScriptWriter {
 public:
  // Holds these keys (" z", " right c", or "" for none) on this frame,
  // before the frame is run.
  void Press(int64_t frame, const std::string& keys) {
    const std::string line = std::to_string(frame) + keys + "\n";
    char error[128];
    ParseInputScript(line.c_str(), error, sizeof error);
    // Equal keys on following frames are written as one range.
    if (keys != held_) {
      Flush(frame - 1);
      held_ = keys;
      from_ = frame;
    }
  }

  // The script of every frame up to and including last.
  std::string Finish(int64_t last) {
    Flush(last);
    held_.clear();
    return script_;
  }

 private:
  void Flush(int64_t last) {
    if (held_.empty()) return;
    script_ += std::to_string(from_);
    if (last > from_) script_ += "-" + std::to_string(last);
    script_ += held_ + "\n";
  }

  std::string held_, script_;
  int64_t from_ = 0;
};
