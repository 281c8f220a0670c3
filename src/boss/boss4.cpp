// The fourth stage's boss: a heavy fighter with an iron ball on a chain. He
// spins the ball overhead, then hurls it at the player and hauls it back, or
// swings it round the arena in wide loops; between these he runs across the
// arena or hops at the player. The ball hurts; the chain from his hand to the
// ball is only drawn.
#include <cmath>
#include <cstring>

#include "boss/boss.h"
#include "player/player.h"
#include "world/gamemath.h"
#include "world/sound.h"

namespace {

// The moves, in the order of the definition's table at the end.
enum : int32_t {
  MoveRun = 0,
  MoveThrow = 1,
  MoveSwing = 2,
  MoveHop = 3,
};

constexpr double ArenaMiddle = ArenaWidth / 2;

// The spin-up of both ball moves: the ball and chain are made at t 30 and
// the ball sweeps overhead until t 210. Its age then runs 30 behind t.
constexpr int32_t BallMadeAt = 30;
constexpr int32_t SpinEnd = 210;
constexpr int32_t BallLife = 3000;
constexpr int32_t ChainLife = 1000;
constexpr double BallAbove = 80;
constexpr double BallHalfSize = 32;
constexpr double HandAhead = 30;
constexpr double ThrowHandAbove = 15;
constexpr double SwingHandAbove = 10;
// A 20-frame sweep, 20 pixels a frame at its fastest.
constexpr int32_t SpinPeriod = 20;
constexpr double SpinStep = Pi / 10;
constexpr double SpinSweep = 20;
constexpr double SpinBob = 0.5;

// A ball closer than 80 pixels to the boss is caught: ball and chain go.
constexpr double CatchDistanceSquared = 6400;

// The throw: 40 frames at the player, 60 lying still, then hauled back.
constexpr int32_t ThrowEnd = 360;
constexpr int32_t ThrowAt = 180;  // ball ages from here on
constexpr int32_t LieAt = 220;
constexpr int32_t HaulAt = 280;
constexpr double ThrowSpeed = 15;
constexpr double HaulPull = 0.5;

// The swing: from age 180 to 479 the ball turns every 60 frames, rising
// and falling with a 90-frame period, then is pulled in from t 510.
constexpr int32_t SwingEnd = 510;
constexpr int32_t SwingFrom = 180;
constexpr int32_t SwingTo = 479;
constexpr int32_t TurnPeriod = 60;
constexpr int32_t TurnPhase = 55;
constexpr int32_t LoopPhaseAge = 310;
constexpr int32_t LoopPeriod = 90;
constexpr double LoopStep = Pi / 45;
constexpr double SwingSpeed = 10;
constexpr double LoopLift = 15;
constexpr double PullInSpeed = 5;

// The run: 200 frames at 3 pixels a frame toward and past the middle.
constexpr int32_t RunAt = 30;
constexpr int32_t RunEnd = 230;
constexpr double RunSpeed = 3;

// The hop.
constexpr int32_t HopAt = 30;
constexpr int32_t HopEnd = 110;
constexpr double HopLift = -20;
constexpr double HopSpeed = 3.75;

void Sound(int32_t slot) { SoundRequests[slot] = 1; }

void FacePlayer() { Boss.facing = IsPlayerRightOfBoss() ? 1 : 0; }

bool IsLiveBall(const BossShot& s) { return s.active > 0 && s.look == BossShotBall; }

double SquaredDistanceToBoss(const BossShot& ball) {
  const double dx = ball.x - Boss.x, dy = ball.y - Boss.y;
  return dx * dx + dy * dy;
}

double AngleToBoss(const BossShot& ball) { return std::atan2(Boss.y - ball.y, Boss.x - ball.x); }

void ClearBossShots() { std::memset(BossShots, 0, sizeof BossShots); }

// Every live chain points from the hand at the live balls, the last in
// slot order winning.
void AimChains() {
  for (BossShot& chain : BossShots) {
    if (chain.active <= 0 || chain.look != BossShotChain) continue;
    for (const BossShot& ball : BossShots) {
      if (!IsLiveBall(ball)) continue;
      chain.length = std::hypot(ball.x - chain.x, ball.y - chain.y);
      chain.angle = std::atan2(ball.y - chain.y, ball.x - chain.x);
    }
  }
}

void MakeBallAndChain(double handAbove) {
  const BossRecord& b = Boss;
  int32_t slot = FindFreeBossShot();
  if (slot >= 0) {
    BossShot& ball = BossShots[slot];
    ball = {};
    ball.active = 1;
    ball.look = BossShotBall;
    ball.life = BallLife;
    ball.flip = b.facing;
    ball.x = b.x;
    ball.y = b.y - BallAbove;
    ball.boxLeft = ball.x - BallHalfSize;
    ball.boxTop = ball.y - BallHalfSize;
    ball.boxRight = ball.x + BallHalfSize;
    ball.boxBottom = ball.y + BallHalfSize;
  }
  // No velocity and no box: the chain never hurts.
  slot = FindFreeBossShot();
  if (slot >= 0) {
    BossShot& chain = BossShots[slot];
    chain = {};
    chain.active = 1;
    chain.look = BossShotChain;
    chain.life = ChainLife;
    chain.flip = b.facing;
    chain.x = b.facing == 1 ? b.x + HandAhead : b.x - HandAhead;
    chain.y = b.y - handAbove;
  }
}

// t 0..209 of both ball moves.
void SpinUp(int32_t t, double handAbove) {
  if (t < BallMadeAt) FacePlayer();
  if (t == BallMadeAt) {
    Sound(SoundBallSpin);
    MakeBallAndChain(handAbove);
  }
  if (t >= BallMadeAt && t < SpinEnd) {
    Boss.pose = BossPoseCharge;
    for (BossShot& ball : BossShots) {
      if (!IsLiveBall(ball)) continue;
      const double p = (ball.age % SpinPeriod) * SpinStep;
      ball.vx = SpinSweep * std::cos(p);
      ball.vy = SpinBob * std::cos(p);
    }
  }
}

void Run(int32_t t) {
  BossRecord& b = Boss;
  if (t < RunAt) {
    b.vx = 0;
    b.pose = BossPoseStand;
  }
  if (t == RunAt) {
    b.facing = b.x > ArenaMiddle ? 0 : 1;
    b.vx = b.x > ArenaMiddle ? -RunSpeed : RunSpeed;
  }
  if (t >= RunAt && t < RunEnd) b.pose = BossPoseRun;
  if (t == RunEnd) {
    b.vx = 0;
    FacePlayer();
    b.pose = BossPoseStand;
  }
}

void Throw(int32_t t) {
  SpinUp(t, ThrowHandAbove);
  if (t >= SpinEnd && t < ThrowEnd) {
    Boss.pose = BossPoseAttackOnce;
    for (BossShot& ball : BossShots) {
      if (!IsLiveBall(ball)) continue;
      const int32_t a = ball.age;
      if (a >= ThrowAt && a < LieAt) {
        if (a == ThrowAt) {
          Sound(SoundBallThrow);
          ball.angle = std::atan2(PlayerY - ball.y, PlayerX - ball.x);
        }
        ball.vx = ThrowSpeed * std::cos(ball.angle);
        ball.vy = ThrowSpeed * std::sin(ball.angle);
      } else if (a >= LieAt && a < HaulAt) {
        ball.vx = ball.vy = 0;
      } else if (a >= HaulAt) {
        // Toward where the boss stood when the haul began.
        if (a == HaulAt) ball.angle = AngleToBoss(ball);
        ball.vx += HaulPull * std::cos(ball.angle);
        ball.vy += HaulPull * std::sin(ball.angle);
        if (SquaredDistanceToBoss(ball) < CatchDistanceSquared) ClearBossShots();
      }
    }
  }
  if (t >= ThrowEnd) Boss.pose = BossPoseStand;
  AimChains();
}

void Swing(int32_t t) {
  SpinUp(t, SwingHandAbove);
  if (t >= SpinEnd && t < SwingEnd) {
    Boss.pose = BossPoseSwing;
    for (BossShot& ball : BossShots) {
      if (!IsLiveBall(ball) || ball.age < SwingFrom || ball.age > SwingTo) continue;
      const int32_t a = ball.age;
      if (a == SwingFrom) {
        Sound(SoundBallThrow);
        ball.vx = Boss.facing == 1 ? SwingSpeed : -SwingSpeed;
      } else if ((a - SwingFrom) % TurnPeriod == TurnPhase) {
        ball.vx = -ball.vx;
      }
      // Truncated toward zero: negative before age 310.
      ball.vy = -LoopLift * std::sin(((a - LoopPhaseAge) % LoopPeriod) * LoopStep);
    }
  }
  if (t == SwingEnd) {
    for (BossShot& ball : BossShots) {
      if (!IsLiveBall(ball)) continue;
      ball.angle = AngleToBoss(ball);
      ball.vx = PullInSpeed * std::cos(ball.angle);
      ball.vy = PullInSpeed * std::sin(ball.angle);
    }
  }
  if (t >= SwingEnd) {
    for (const BossShot& ball : BossShots) {
      if (IsLiveBall(ball) && SquaredDistanceToBoss(ball) < CatchDistanceSquared) {
        ClearBossShots();
        Boss.pose = BossPoseStand;
      }
    }
  }
  AimChains();
}

void Hop(int32_t t) {
  BossRecord& b = Boss;
  if (t < HopAt) {
    b.pose = BossPoseStand;
    b.vx = 0;
    FacePlayer();
  }
  if (t == HopAt) {
    b.pose = BossPoseJump;
    Sound(SoundBossJump);
    b.vy = HopLift;
    b.jumping = 1;
    b.vx = IsPlayerRightOfBoss() ? HopSpeed : -HopSpeed;
  }
  if (t > HopAt && t < HopEnd && b.jumping == 0) {
    b.vx = 0;
    b.pose = BossPoseStand;
  }
  if (t == HopEnd) {
    b.vx = 0;
    FacePlayer();
    b.pose = BossPoseStand;
  }
}

}  // namespace

const BossDefinition Boss4Definition = {
    .setup = {.x = 700, .y = 404, .hp = 600, .width = 50, .height = 96, .flying = 0,
              .hitLeft = 675, .hitTop = 356, .hitRight = 725, .hitBottom = 452,
              .footLeftX = 680, .footRightX = 720, .footY = 444},
    .moves = {{.run = Run, .duration = 250},
              {.run = Throw, .duration = 380},
              {.run = Swing, .duration = 650},
              {.run = Hop, .duration = 140}},
    .moveOfChoice = {MoveRun, MoveThrow, MoveThrow, MoveThrow, MoveSwing, MoveSwing, MoveHop,
                     MoveHop, MoveHop, MoveHop},
    .pictures = {.sheets = {{BossSheetStand, "dat/img/stage4/teishi.png", 4, 80, 80},
                      {BossSheetDamage, "dat/img/stage4/damage.png", 4, 80, 80},
                      {BossSheetCharge, "dat/img/stage4/guruguru.png", 4, 80, 80},
                      {BossSheetDash, "dat/img/stage4/dash.png", 4, 80, 80},
                      {BossSheetJump, "dat/img/stage4/jump.png", 4, 80, 90},
                      {BossSheetAttack, "dat/img/stage4/nage.png", 4, 80, 80},
                      {BossSheetGuard, "dat/img/stage4/gurd.png", 4, 80, 80},
                      {BossSheetRun, "dat/img/stage4/hashiru.png", 6, 80, 80},
                      {BossSheetSwing, "dat/img/stage4/furimawashi.png", 8, 80, 80}},
                 .props = {"dat/img/stage4/tekkyuu.png", "dat/img/stage4/kusari.png"},
                 .portrait = "dat/img/inter_face/sam/dorma_img.png",
                 .name = "dat/img/inter_face/ch_name/dormaname.png",
                 .victory = "dat/img/inter_face/victory/dorma.png"},
    .track = 3,
};
