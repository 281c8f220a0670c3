// The fall census: random, naive and wandering players try every move on a
// stage in this process, started as `--stage N` starts it, and every fall
// out of the map is written down with where it began and whether the
// column under it is a pit drawn as a pit. Used by tools/fall_census and
// by the test that keeps the maps whole.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "main/main.h"
#include "platform/platform.h"
#include "player/player.h"
#include "script_writer.h"
#include "stage/stage.h"
#include "stage_bot.h"

namespace census {

// ---- what a fall passed through -------------------------------------------------

// Whether the world point lies inside a drawn block: top blocks and stair
// steps below their floor line, slopes below their slope, the thin platform
// down to its underside, every other block whole.
inline bool InsideDrawnBlock(double x, double y) {
  if (x < 0 || y < 0) return false;
  const int row = static_cast<int>(y / BlockSize), column = static_cast<int>(x / BlockSize);
  if (row >= BlockRows || column >= BlockColumns - 2) return false;
  const double inX = x - BlockSize * column, inY = y - BlockSize * row;
  switch (BlockGrid[row][column]) {
    case TileEmpty:
    case TileAnchorPoint:
    case 7:
    case 8:
      return false;
    case TileThinPlatform:
      return inY < 32;
    case TileStair2:  // rising: from 90 down at the left to 10 at the right
      return inY > 90 - inX;
    case TileStair6:  // falling
      return inY > 10 + inX;
    case TileTop:
    case TileTopRightFace:
    case TileTopLeftFace:
    case TileStair1:
    case TileStair4:
    case TileStair5:
    case TileStair8:
      return inY > 10;
    default:
      return true;
  }
}

// Whether the column under x is open from y down to the map's bottom: no
// block drawn in it and no segment crossing it.
inline bool ColumnOpenBelow(double x, double y) {
  const int column = static_cast<int>(std::floor(x / BlockSize));
  if (column >= 0 && column < BlockColumns - 2) {
    for (int row = 0; row < BlockRows; ++row) {
      if (BlockSize * (row + 1) <= y) continue;
      const int32_t code = BlockGrid[row][column];
      if (code != TileEmpty && code != TileAnchorPoint) return false;
    }
  }
  TerrainSegment down = {};
  down.x1 = down.x2 = x;
  down.y1 = y;
  down.y2 = BlockRows * BlockSize + 1;
  for (int32_t k = 0; k < SegmentCount && k < TerrainSegmentCapacity; ++k) {
    if (SegmentsCross(TerrainSegments[k], down)) return false;
  }
  return true;
}

struct Point {
  double x, y;
};

struct Fall {
  int stage = 0, script = 0;
  int64_t frame = 0;        // frames into the script
  double x = 0, y = 0;      // where it left the map
  double fromX = 0, fromY = 0;  // where it last stood or hung
  bool pit = false;         // the column under the top of the fall is open
  // The first drawn block the centre passed on the way down, or -1; or the
  // floor the feet crossed from above within one frame, or -1.
  int row = -1, column = -1;
  int32_t floor = -1;
  bool ThroughGround() const { return !pit || row >= 0 || floor >= 0; }
};

// Fills in how a fall went from the path since the player last stood.
inline void ClassifyFall(const std::vector<Point>& path, Fall& fall) {
  // The column is the one the body left the map's bottom by (below it, it may
  // drift under a wall), looked at from under the feet where the body was
  // highest in it (it may have come in under an overhang).
  double leftAt = path.back().x;
  for (const Point& p : path) {
    if (p.y <= WorldHeight) leftAt = p.x;
  }
  const double column = std::floor(leftAt / BlockSize);
  double top = path.back().y;
  for (const Point& p : path) {
    if (std::floor(p.x / BlockSize) == column) top = std::fmin(top, p.y);
  }
  fall.pit = ColumnOpenBelow(leftAt, top + 40);
  for (size_t k = 0; k < path.size() && fall.row < 0; ++k) {
    if (InsideDrawnBlock(path[k].x, path[k].y)) {
      fall.row = static_cast<int>(path[k].y / BlockSize);
      fall.column = static_cast<int>(path[k].x / BlockSize);
    }
  }
  for (size_t k = 1; k < path.size() && fall.floor < 0; ++k) {
    TerrainSegment feet = {};
    feet.x1 = path[k - 1].x;
    feet.y1 = path[k - 1].y + 40;
    feet.x2 = path[k].x;
    feet.y2 = path[k].y + 40;
    for (int32_t s = 0; s < SegmentCount && s < TerrainSegmentCapacity; ++s) {
      const TerrainSegment& f = TerrainSegments[s];
      if (std::fabs(f.angle) >= FloorAngleLimit || f.x1 >= BlockSize * (BlockColumns - 2)) continue;
      if (IsOnOpenSide(f, feet.x1, feet.y1) && !IsOnOpenSide(f, feet.x2, feet.y2) &&
          SegmentsCross(f, feet)) {
        fall.floor = s;
        break;
      }
    }
  }
}

// ---- the players ----------------------------------------------------------------

enum Kind { Random, Naive, Wander, KindCount };
inline const char* KindName(int kind) {
  static const char* const names[] = {"random", "naive", "wander"};
  return names[kind];
}

// One move of a script, played frame by frame until it is done.
enum ActionKind {
  ActWalk,
  ActIdle,
  ActJump,
  ActDashJump,
  ActDashAttack,
  ActDashJumpAttack,  // a dash attack started late in a dash jump
  ActSlash,
  ActThrow,           // forward, up or diagonal, from the ground or a jump
  ActionCount
};

struct Action {
  ActionKind kind = ActIdle;
  int dir = 1;     // 1 right, -1 left, 0 none
  int length = 0;  // frames held or waited
  int hold = 0;    // jump held, or frames before the attack or the throw
  int aim = 0;     // throw: 0 forward, 1 up, 2 diagonal
  bool airborne = false;  // throw from a jump
  int letGo = 0;   // throw: frames hooked before jumping off (0: ride it out)
  int k = 0;       // frames into the action
  int hooked = 0;
};

inline bool OnGround() { return Player.grounded == 1 && Player.jumping == 0; }

class ScriptPlayer {
 public:
  ScriptPlayer(int kind, uint32_t seed, const std::vector<Move>* route) : kind_(kind), rng_(seed) {
    bot_.route = route;
    bot_.guard = true;
  }

  // Back at the stage's start after a fall, a death or the goal.
  void Restart() {
    bot_.step = 0;
    bot_.t = 0;
    bot_.fightFrames = 0;
    burst_ = 0;
    acting_ = false;
  }

  std::string Keys(int64_t frame) {
    if (SceneState != ScenePlay || PlayerState == PlayerDead) return "";
    if (kind_ == Wander && !acting_ && burst_ == 0) {
      // Now and then between the route's moves, a few moves of its own.
      if (bot_.t == 0 && Uniform(0, 5) == 0) burst_ = Uniform(1, 4);
      if (burst_ == 0) return bot_.Keys(frame);
    }
    if (!acting_) {
      action_ = Choose();
      acting_ = true;
    }
    std::string keys;
    if (Play(action_, keys)) {
      acting_ = false;
      if (burst_ > 0) burst_ -= 1;
    }
    return keys;
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  Action Choose() {
    Action a;
    // The naive player goes right nearly always; the others mostly.
    const int rightOdds = kind_ == Naive ? 9 : 3;
    a.dir = Uniform(0, rightOdds) == 0 ? -1 : 1;
    if (kind_ != Naive && Uniform(0, 9) == 0) a.dir = 0;
    static const int naiveWeights[ActionCount] = {8, 1, 6, 4, 1, 1, 1, 2};
    static const int weights[ActionCount] = {4, 1, 4, 4, 2, 2, 2, 5};
    const int* w = kind_ == Naive ? naiveWeights : weights;
    int total = 0;
    for (int i = 0; i < ActionCount; ++i) total += w[i];
    int pick = Uniform(0, total - 1);
    int kind = 0;
    while (pick >= w[kind]) pick -= w[kind++];
    a.kind = static_cast<ActionKind>(kind);
    a.length = Uniform(5, 90);
    a.hold = Uniform(1, 25);
    a.aim = Uniform(0, 2);
    a.airborne = Uniform(0, 2) == 0;
    a.letGo = Uniform(0, 2) == 0 ? 0 : Uniform(1, 120);
    return a;
  }

  static std::string Dir(int dir) { return dir > 0 ? " right" : dir < 0 ? " left" : ""; }

  // The keys of this frame of the action; true once it is done.
  bool Play(Action& a, std::string& keys) {
    const int k = a.k++;
    const std::string d = Dir(a.dir);
    const std::string away = Dir(a.dir == 0 ? 1 : a.dir);
    // A double tap: press, release, press again.
    auto dash = [&](int at) { return at == 1 ? std::string() : away; };
    switch (a.kind) {
      case ActWalk:
        keys = d;
        return k >= a.length;
      case ActIdle:
        return k >= a.length / 3;
      case ActJump:
        keys = d + (k < a.hold ? " c" : "");
        return (k > 2 && OnGround()) || k > 240;
      case ActDashJump:
      case ActDashJumpAttack: {
        if (k < 3) {
          keys = dash(k);
          return false;
        }
        keys = away + (k - 3 < a.hold + 5 ? " c" : "");
        // Late in the fall, while the dash still runs: the dash attack.
        if (a.kind == ActDashJumpAttack && Player.vy > 4 &&
            (Player.dashRight == 1 || Player.dashLeft == 1)) {
          keys = away + " z";
        }
        return (k > 5 && OnGround()) || k > 240;
      }
      case ActDashAttack:
        if (k < 3) {
          keys = dash(k);
          return false;
        }
        keys = away + (k - 3 == a.hold / 3 ? " z" : "");
        return k > 3 + a.hold / 3 + 30;
      case ActSlash:
        keys = (a.dir != 0 && k % 7 == 0 ? d : std::string()) + (k % 2 == 0 ? " z" : "");
        return k >= a.length;
      case ActThrow: {
        const std::string aim =
            a.aim == 0 ? d : a.aim == 1 ? std::string(" up") : " up" + away;
        const int throwAt = a.airborne ? 2 + a.hold / 2 : 0;
        if (a.airborne && k < throwAt) {
          keys = d + " c";
          return false;
        }
        if (k == throwAt) {
          keys = aim + " x";
          return false;
        }
        if (Anchor.phase == AnchorPhaseHooked) a.hooked += 1;
        if (a.letGo > 0 && a.hooked >= a.letGo) {
          keys = d + " c";
          return true;
        }
        keys = a.hooked > 0 ? d : std::string();
        return (Anchor.phase == AnchorPhaseNone && k > throwAt + 20 && OnGround()) || k > 400;
      }
      case ActionCount:
        break;
    }
    return true;
  }

  int kind_;
  std::mt19937 rng_;
  Bot bot_;
  int burst_ = 0;
  bool acting_ = false;
  Action action_;
};

// ---- the census -------------------------------------------------------------------

struct StageTally {
  int falls = 0, pits = 0, ground = 0, deaths = 0, goals = 0;
};

// Starts the headless game once in this process, on stage 1 as `--stage 1`
// would; 0, or the tool's exit code.
inline int StartCensusGame(uint32_t seed) {
  return StartHeadlessGame({"--stage", "1", "--headless", "--seed", std::to_string(seed)});
}

// A new game at the stage's first area, as --stage starts one.
inline void StartStage(int stage) {
  Runner.firstStage = stage;
  SceneState = SceneNewGame;
}

// Plays one script of `frames` frames on the stage; every fall out of the
// map is handed to report. A fall, a death or the goal starts the stage
// again.
// A picture to save on one frame of one script, to look at a place.
struct Picture {
  int stage = 0, script = 0;
  int64_t frame = 0;
  std::string path;
};

template <typename Report>
void PlayScript(int stage, int script, int kind, uint32_t seed, int64_t frames, StageTally& tally,
                Report report, const std::vector<Picture>& pictures = {}) {
  const std::vector<Move> route = Route(stage);
  ScriptPlayer player(kind, seed * 7919u + static_cast<uint32_t>(script), &route);
  StartStage(stage);
  std::vector<Point> path;
  char error[128];
  for (int64_t f = 0; f < frames; ++f) {
    const std::string line = std::to_string(RunnerFrame) + player.Keys(f) + "\n";
    ParseInputScript(line.c_str(), error, sizeof error);
    if (RunFrame() != 0) return;
    for (const Picture& p : pictures) {
      if (p.stage == stage && p.script == script && p.frame == f && SaveScreenPng(p.path.c_str()) != 0) {
        std::fprintf(stderr, "fall_census: could not write %s\n", p.path.c_str());
      }
    }
    if (SceneState != ScenePlay) {
      if (SceneState == SceneAreaClear) {
        tally.goals += 1;
        StartStage(stage);
        player.Restart();
        path.clear();
      } else if (SceneState != SceneNewGame && SceneState != SceneStageStart &&
                 SceneState != SceneAreaStart) {
        StartStage(stage);
        player.Restart();
        path.clear();
      }
      continue;
    }
    if (OnGround() || Anchor.phase == AnchorPhaseHooked) path.clear();
    path.push_back({Player.x, Player.y});
    // Keeps a long fall's last stretch only; a fall from the top is shorter.
    if (path.size() > 2000) path.erase(path.begin(), path.begin() + 1000);
    if (PlayerState != PlayerDead) continue;
    if (Player.y > WorldHeight + 200) {
      Fall fall;
      fall.stage = stage;
      fall.script = script;
      fall.frame = f;
      fall.x = Player.x;
      fall.y = Player.y;
      fall.fromX = path.front().x;
      fall.fromY = path.front().y;
      ClassifyFall(path, fall);
      tally.falls += 1;
      if (fall.ThroughGround()) {
        tally.ground += 1;
      } else {
        tally.pits += 1;
      }
      report(fall);
    } else {
      tally.deaths += 1;
    }
    StartStage(stage);
    player.Restart();
    path.clear();
  }
}

inline void PrintFall(const Fall& f) {
  std::printf("stage %d script %d frame %lld: fell out at x %.0f y %.0f from x %.0f y %.0f, %s", f.stage,
              f.script, static_cast<long long>(f.frame), f.x, f.y, f.fromX, f.fromY,
              f.pit ? "open pit" : "column not open");
  if (f.row >= 0) std::printf(", through the block at row %d column %d", f.row, f.column);
  if (f.floor >= 0) {
    const TerrainSegment& s = TerrainSegments[f.floor];
    std::printf(", through the floor %.0f,%.0f-%.0f,%.0f", s.x1, s.y1, s.x2, s.y2);
  }
  std::printf("%s\n", f.ThroughGround() ? "  THROUGH DRAWN GROUND" : "");
}

}  // namespace census
