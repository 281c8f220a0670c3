// The closed-loop player of the stages: each stage's route from its
// start to its goal as a row of moves, and the player that follows it and
// cuts down what stands in its way. Used by tools/stage_script and
// tools/campaign_script.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "main/main.h"
#include "player/player.h"

enum MoveKind {
  Walk,      // to x, and stand
  Jump,      // towards x, jump held for `hold` frames, until landed
  DashJump,  // the same from a dash
  Swing,     // forward throw; let go at the far end of the swing
  Pull,      // upward throw; jump off at the top of the pull
  Land,      // towards x, jump held while rising, until landed near x
};

struct Move {
  MoveKind kind;
  double x = 0;
  int hold = 20;
};

// Where a swing heads: on to the right, past any place on the map.
constexpr double Onward = 10240;

// A shaft five blocks wide (columns a..a+4) climbed by ledges two blocks wide
// on either side by turns, the first on the right: from the edge of each to
// the next, then out over the shaft's right wall. Each jump starts 10
// pixels past the edge, clear of the ledge above.
inline void ClimbShaft(std::vector<Move>& route, int a, int ledges) {
  const double x = 80.0 * a;
  for (int i = 0; i < ledges; ++i) {
    const bool toRight = i % 2 == 0;
    // From the floor the first ledge is a step: its face stops the body 30
    // pixels short of it.
    route.push_back({Walk, i == 0 ? x + 200 : toRight ? x + 170 : x + 230});
    route.push_back({Jump, toRight ? x + 320 : x + 80});
  }
  route.push_back({Walk, x + 360});
  route.push_back({Jump, x + 480});
}

// Each stage's route from its start to its goal, a beat a line.
// clang-format off
inline std::vector<Move> Route(int stage) {
  std::vector<Move> r;
  switch (stage) {
    case 1:
      r = {
          // the stairs up from the start
          {DashJump, 543, 12}, {DashJump, 926, 40}, {DashJump, 1085, 24},
          {DashJump, 1324, 28}, {Jump, 1450, 15},
          {Jump, 1604, 17}, {Land, 1582, 7}, {DashJump, 1822, 28},
          // the swing over the first pit
          {Walk, 2160}, {Swing, Onward}, {Land, 2937},
          // the first climb
          {Jump, 3073, 16}, {Walk, 3154}, {Pull, 3162}, {Land, 3510},
          {DashJump, 3750, 28}, {Walk, 3849}, {DashJump, 3950, 16},
          {DashJump, 4190, 28}, {Walk, 4217}, {DashJump, 4456, 28},
          {Walk, 4579}, {Jump, 4687, 15}, {DashJump, 4924, 40},
          {DashJump, 5308, 40}, {DashJump, 5691, 40}, {Land, 5754}, {Walk, 5830},
          {DashJump, 6197, 44}, {DashJump, 6436, 28}, {Walk, 6526},
          {DashJump, 6670, 16}, {Pull, 6678}, {Land, 7026}, {Walk, 7030},
          {DashJump, 7265, 24}, {Walk, 7292}, {DashJump, 7532, 24},
          {Walk, 7807}, {Jump, 7960, 17}, {Walk, 7968}, {Pull, 7968}, {Land, 8292},
          // the last swing and the steps to the goal
          {Walk, 8397}, {Swing, Onward}, {Land, 9043},
          {DashJump, 9214, 28}, {DashJump, 9453, 28}, {DashJump, 9693, 28},
          {Walk, 10000},
      };
      break;
    case 2:
      r = {
          // the pits of the road: to the edge, a dash jump, or a jump up a step
          {Walk, 790}, {DashJump, 1050},
          {Walk, 1590}, {DashJump, 1950},
          {Walk, 2290}, {Jump, 2400},
          {Walk, 2710}, {DashJump, 3150},
          {Walk, 3410}, {Jump, 3520},
          {Walk, 3830}, {DashJump, 4100},
          // onto the plank bridge and off it
          {Walk, 4300}, {Jump, 4400}, {Walk, 4900},
          // the broken causeway
          {Walk, 5010}, {Jump, 5120},
          {Walk, 5350}, {DashJump, 5700},
          {Walk, 5970}, {Jump, 6080},
          {Walk, 6310}, {DashJump, 6650},
          {Walk, 6930}, {Jump, 7040},
          {Walk, 7190}, {DashJump, 7450},
          {Walk, 7750}, {DashJump, 8180},
          // the clock tower's stepped foot
          {Walk, 8450}, {Jump, 8560},
          {Walk, 8690}, {Jump, 8800},
          {Walk, 8950}, {DashJump, 9200},
          {Walk, 9330}, {Jump, 9440},
          {Walk, 9570}, {Jump, 9680},
          {Walk, 9810}, {Jump, 9920},
          {Walk, 10100},
      };
      break;
    case 3:
      r = {
          // the first tower: under each hook, pull up, jump off onto the ledge
          {Walk, 1640}, {Pull, 1780}, {Land, 1780},
          {Walk, 1720}, {Pull, 1560}, {Land, 1560},
          {Walk, 1640}, {Pull, 1780}, {Land, 1780},
          {Walk, 1720}, {Pull, 1560}, {Land, 1560},
          {Walk, 1640}, {Pull, 1800}, {Land, 1800},
          // along the cliff top, over the gap and down into the gorge
          {Walk, 3100}, {DashJump, 3400},
          {Walk, 3740}, {Land, 3840}, {Land, 4000}, {Land, 4160}, {Land, 4400},
          // the second tower
          {Walk, 5320}, {Pull, 5480}, {Land, 5480},
          {Walk, 5400}, {Pull, 5240}, {Land, 5240},
          {Walk, 5320}, {Pull, 5480}, {Land, 5480},
          {Walk, 5400}, {Pull, 5240}, {Land, 5240},
          {Walk, 5320}, {Pull, 5480}, {Land, 5480},
          // the terraces to the shrine
          {Walk, 6150}, {Land, 6300},
          {Walk, 6780}, {DashJump, 7050},
          {Walk, 7420}, {DashJump, 7700},
          {Walk, 8060}, {DashJump, 8400},
          {Walk, 8700}, {DashJump, 9000},
          {Walk, 9260}, {DashJump, 9600},
          {Walk, 10000},
      };
      break;
    case 4:
      r = {
          // up the lava tube: two steps, two pulls
          {Walk, 1020}, {Jump, 1120},
          {Walk, 1200}, {Jump, 1340},
          {Walk, 1480}, {Pull, 1600}, {Land, 1600},
          {Walk, 1720}, {Pull, 1880}, {Land, 1880},
          // across the caldera, each swing thrown from the end of the last
          {Walk, 2200}, {Swing, Onward}, {Swing, Onward}, {Swing, Onward}, {Swing, Onward},
          {Land, 3880}, {Swing, Onward}, {Swing, Onward}, {Swing, Onward}, {Swing, Onward},
          {Land, 5560}, {Swing, Onward}, {Swing, Onward}, {Swing, Onward}, {Swing, Onward},
          {Land, 7240}, {Swing, Onward}, {Swing, Onward},
          // up the east rim
          {Land, 8160}, {Walk, 8450}, {DashJump, 8720},
          {Walk, 8860}, {Jump, 8960},
          {Walk, 9020}, {DashJump, 9280},
          {Walk, 9350}, {Jump, 9480},
          {Walk, 9650}, {Jump, 9740},
          {Walk, 9810}, {Jump, 9920},
          {Walk, 10000},
      };
      break;
    case 5:
      // the first shaft, the corridor and the chute down to the undercroft
      ClimbShaft(r, 12, 7);
      r.insert(r.end(), {{Walk, 2790}, {Land, 2880}});
      // the second shaft, the rampart, the broken bridge, the second chute
      ClimbShaft(r, 56, 9);
      r.insert(r.end(), {{Walk, 6060}, {Jump, 6200},
                         {Walk, 6470}, {Swing, Onward}, {Land, 6920},
                         {Walk, 7740}, {Land, 7840}});
      // the last shaft to the keep's top
      ClimbShaft(r, 109, 9);
      r.push_back({Walk, 10000});
      break;
  }
  return r;
}
// clang-format on

// Reach of the first slash in front of the centre, and how far above or
// below an enemy may stand and still be cut.
constexpr double SlashReach = 70;
constexpr double SlashHeight = 60;
// A slash running also keeps every enemy's touch off: one against whatever
// comes this close.
constexpr double GuardReach = 100;
constexpr double GuardHeight = 80;
// A second press of a direction within this many frames dashes.
constexpr int32_t DoubleTapFrames = 20;

inline bool Grounded() { return Player.grounded == 1 && Player.jumping == 0; }

// The live enemy nearest within reach on either side, or -1.
inline int EnemyInReach(double reach = SlashReach, double height = SlashHeight) {
  int best = -1;
  double bestDistance = reach;
  for (int i = 0; i < EnemyCapacity; ++i) {
    const Enemy& e = Enemies[i];
    if (e.state < EnemyActive) continue;
    const double dx = e.x - Player.x;
    if (std::fabs(e.y - Player.y) > height) continue;
    if (std::fabs(dx) < bestDistance) {
      bestDistance = std::fabs(dx);
      best = i;
    }
  }
  return best;
}

// One move at a time; each frame asks the current move for its keys.
struct Bot {
  const std::vector<Move>* route = nullptr;
  size_t step = 0;
  int t = 0;  // frames into the move
  int fightFrames = 0;
  bool guard = false;  // slash at enemies from GuardReach

  void Next() {
    step += 1;
    t = 0;
  }

  std::string Keys(int64_t frame) {
    if (SceneState != ScenePlay || PlayerState == PlayerDead) {
      // A death sends the player back to the start: the route with it.
      if (PlayerState == PlayerDead) {
        step = 0;
        t = 0;
      }
      return "";
    }
    if (step >= route->size()) return "";
    const Move& m = (*route)[step];
    const double px = Player.x;
    const std::string toward = m.x >= px ? " right" : " left";
    const std::string steer = std::fabs(m.x - px) > 6 ? toward : "";
    // On the ground between moves and while walking: cut down what stands
    // in reach.
    const bool between = t == 0 || m.kind == Walk;
    if (between && Grounded() && Anchor.phase == AnchorPhaseNone && PlayerState == PlayerNormal) {
      const int e = guard ? EnemyInReach(GuardReach, GuardHeight) : EnemyInReach();
      if (e >= 0 && fightFrames < 240) {
        fightFrames += 1;
        // A slash from a dash is the dash attack, 30 pixels a frame.
        if (Player.dashRight == 1 || Player.dashLeft == 1) return "";
        const bool right = Enemies[e].x > px;
        if ((Player.facing == 1) != right && PlayerAttack.active == 0) {
          // Turned by a tap, once it can no longer be taken for a dash.
          const int32_t since = right ? Player.sinceRightPress : Player.sinceLeftPress;
          if (since < DoubleTapFrames) return "";
          return right ? " right" : " left";
        }
        return frame % 2 == 0 ? " z" : "";
      }
      fightFrames = 0;
      if (PlayerAttack.active != 0) return "";
    }
    const int k = t++;
    switch (m.kind) {
      case Walk: {
        // Let go early: a walk slides on 7.5 pixels, a dash 36.
        const double v = std::fabs(Player.vx);
        const bool dashing = Player.dashRight == 1 || Player.dashLeft == 1;
        const double slide = dashing ? v * v / 2 - v / 2 : v * v - v / 2;
        const double distance = std::fabs(m.x - px);
        if (distance <= slide + 1.5 || distance <= 9) {
          if (v >= 0.01 || dashing) return "";
          if (distance > 12) {
            t = 0;
            return "";
          }
          Next();
          return Keys(frame);
        }
        // A press soon after the last one of the same way dashes: only
        // when the way is long.
        const bool right = m.x >= px;
        const bool held = (right ? Player.prevRightHeld : Player.prevLeftHeld) > 0;
        const int32_t since = right ? Player.sinceRightPress : Player.sinceLeftPress;
        if (!held && since < DoubleTapFrames && distance < 200) return "";
        return toward;
      }
      case Jump:
      case DashJump: {
        const int start = m.kind == DashJump ? 3 : 0;
        // The dash: a second press of the direction within 20 frames.
        if (k < start) return k == 1 ? "" : toward;
        if (k > start + 1 && Grounded()) {
          Next();
          return Keys(frame);
        }
        return (k - start < m.hold ? steer + " c" : steer);
      }
      case Land:
        if (k > 0 && Grounded() && std::fabs(m.x - px) <= 12) {
          Next();
          return Keys(frame);
        }
        return (Player.vy < 0 && k < m.hold ? steer + " c" : steer);
      case Swing:
        if (k == 0) return toward + " x";
        if (Anchor.phase == AnchorPhaseNone && k > 20) {
          Next();
          return Keys(frame);
        }
        // Let go at the far end, where the swing turns back.
        if (Anchor.state == AnchorSwingForward && Anchor.count > 10 &&
            (Anchor.facing == 1 ? Anchor.swingSpeed >= 0 : Anchor.swingSpeed <= 0)) {
          return " c";
        }
        return "";
      case Pull:
        if (k == 0) return " up x";
        if (Anchor.phase == AnchorPhaseNone && k > 20) {
          Next();
          return Keys(frame);
        }
        // Off at the top of the pull, towards the ledge.
        if (Anchor.state == AnchorPulledUp && std::fabs(Anchor.headY - Anchor.baseY) <= 20) {
          return steer + " c";
        }
        return "";
    }
    return "";
  }
};
