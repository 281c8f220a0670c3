// Staged fliers: an easing glide in, a hover, then they leave, wander off on
// a random heading, dash about or charge the player; some fire a volley on
// the way. The glide's arithmetic is told in patterns_staged.h.
#include <cmath>

#include "enemy/patterns_staged.h"
#include "world/gamemath.h"

namespace {

constexpr int32_t DescenderLifetime = 400;

// An absolute world point, whatever the stage: far-off enemies streak across
// the stage to it.
constexpr double CentreX = 400;
constexpr double CentreY = 400;
constexpr double CentreWanderSpeed = 5;
constexpr int32_t CentreLifetime = 600;

constexpr int32_t DashVolleyAt = 90;
constexpr int32_t DashFrom = 120;
constexpr int32_t DashFrames = 60;
constexpr double DashSpeed = 10.0 / 3;
constexpr double DashRise = 0.5;

constexpr double ChargeGlideSpeed = 5;
constexpr double ChargeGlideSlowing = 5.0 / 60;
// The heading is taken ten frames before the charge, so the charge goes to
// where the player was.
constexpr int32_t ChargeAimAt = 170;
constexpr int32_t ChargeAt = 180;
constexpr double ChargeSpeed = 15;
constexpr int32_t ChargeLifetime = 400;

void TakeRandomHeading(Enemy& e) { e.heading = RandomAngle(); }

// Sets the velocity outright, dropping whatever it was.
void MoveAlongHeading(Enemy& e, double speed) {
  e.vx = speed * std::cos(e.heading);
  e.vy = speed * std::sin(e.heading);
}

}  // namespace

// The vx set at a = 0 is kept through the slowing frames and zeroed on the hold; from riseFrom, vy
// loses row.rise every frame.
void DescendAndRise(Enemy& e, int32_t a, const RiseRow& row) {
  if (a == 0) {
    e.vy = row.startVy;
    e.vx = row.vx;
  } else if (a < row.slowEnd) {
    e.vy -= row.slowing;
  } else if (a < row.riseFrom) {
    e.vx = 0;
    e.vy = 0;
  } else {
    e.vy -= row.rise;
  }
  EndPatternFrame(e, a, DescenderLifetime, Gravity::Flies, Facing::Player);
}

void DescendAndSlide(Enemy& e, int32_t a, const SlideRow& row) {
  if (a == 0) {
    e.vy = 1000.0 / 120;
    e.vx = row.driftVx;
  } else if (a < 120) {
    // Each frame takes 1/120 of the start speed off, so about 0.07 remains after frame 119. From a
    // = 120 vx becomes the slide speed and keeps it.
    e.vy -= 1000.0 / (120 * 120);
  } else if (a < 180) {
    e.vx = row.slideVx;
  }
  EndPatternFrame(e, a, DescenderLifetime, Gravity::Flies, Facing::Player);
}

void DescendAndSoar(int32_t slot) {
  Enemy& e = Enemies[slot];
  const int32_t a = e.age;
  if (a == 0) {
    e.vy = 10;
    e.vx = 0;
  } else if (a < 90) {
    // Losing 1/9 a frame from 10 leaves about 0.11 after frame 89, which a = 90 clears. It hovers
    // until 119, then vy drops by 0.5 each frame.
    e.vy -= 900.0 / 8100;
  } else if (a == 90) {
    e.vy = 0;
  } else if (a >= 120) {
    e.vy -= 0.5;
  }
  EndPatternFrame(e, a, DescenderLifetime, Gravity::Flies, Facing::Player);
}

void DescendAndDart(Enemy& e, int32_t a, const DartRow& row) {
  if (a == 0) {
    // Starts at about 26.7 and loses about 0.59 a frame, cleared at 45. At 90 it darts sideways,
    // keeping the flip it had.
    e.vy = 1200.0 / 45;
    e.vx = 0;
  } else if (a < 45) {
    e.vy -= 1200.0 / 2025;
  } else if (a == 45) {
    e.vy = 0;
  } else if (a == 90) {
    e.vx = row.dartVx;
  }
  EndPatternFrame(e, a, DescenderLifetime, Gravity::Flies, Facing::Fixed);
}

void GlideThenWander(Enemy& e, int32_t a, const WanderRow& row) {
  // The references pick the axis once, so the same steps glide along x or along y.
  double& along = row.axis == Axis::X ? e.vx : e.vy;
  double& across = row.axis == Axis::X ? e.vy : e.vx;
  if (a == 0) {
    along = row.startSpeed;
    across = 0;
  } else if (a < row.slowEnd) {
    along -= row.slowing;
  }
  // These checks follow the glide branch, so on a shared frame the stop, heading and move apply in
  // that order.
  if (a == row.stopAt) along = 0;
  if (a == row.headingAt) TakeRandomHeading(e);
  if (a == row.moveAt) MoveAlongHeading(e, row.speed);
  ArmVolleyAt(e, a, row.volley, row.volleyAt);
  EndPatternFrame(e, a, row.lifetime, Gravity::Flies, Facing::Player);
}

void GlideToCentre(Enemy& e, int32_t a, const CentreRow& row) {
  // Measured from the home point rather than the current one, so the glide is the same whatever
  // happened since the spawn.
  const double dx = CentreX - e.homeX;
  const double dy = CentreY - e.homeY;
  const double d = std::sqrt(dx * dx + dy * dy);
  const double b = std::atan2(dy, dx);
  const int32_t t = row.glideFrames;
  if (a == 0) {
    // A start speed of 2d/t, lessened by 2d/t² a frame, covers about d in t frames. From home (0,
    // 400) with t = 100, vx starts at 8, loses 0.08 a frame and moves 404 before a = t stops it.
    e.vx = 2 * d / t * std::cos(b);
    e.vy = 2 * d / t * std::sin(b);
  } else if (a < t) {
    e.vx -= 2 * d / (t * t) * std::cos(b);
    e.vy -= 2 * d / (t * t) * std::sin(b);
  } else if (a == t) {
    e.vx = 0;
    e.vy = 0;
  }
  if (a == row.wanderAt) {
    TakeRandomHeading(e);
    MoveAlongHeading(e, CentreWanderSpeed);
  }
  ArmVolleyAt(e, a, row.volley, row.volleyAt);
  EndPatternFrame(e, a, CentreLifetime, Gravity::Flies, Facing::Player);
}

void HoverAndDash(Enemy& e, int32_t a, const DashRow& row) {
  const int32_t t = row.glideFrames;
  // Left arrival negates the glide; Down glides along vy, and other arrivals along vx.
  const double sign = row.arrival == Arrival::Left ? -1 : 1;
  double& along = row.arrival == Arrival::Down ? e.vy : e.vx;
  double& across = row.arrival == Arrival::Down ? e.vx : e.vy;
  if (a == 0) {
    along = sign * (2 * row.distance / t);
    across = 0;
  } else if (a < t) {
    along -= sign * (2 * row.distance / (t * t));
  } else if (a == t) {
    along = 0;
  }
  ArmVolleyAt(e, a, row.volley, DashVolleyAt);
  if (a >= DashFrom) {
    // From 120 it takes a fresh heading every 60 frames (120, 180, 240 and so on) at speed 10/3.
    // The brake takes row.brake off along that heading every frame, including the first.
    if (a % DashFrames == 0) {
      TakeRandomHeading(e);
      MoveAlongHeading(e, DashSpeed);
    }
    e.vx -= row.brake * std::cos(e.heading);
    e.vy -= row.brake * std::sin(e.heading);
  }
  // From riseFrom, 0.5 comes off vy each frame on top of the dash.
  if (a >= row.riseFrom) e.vy -= DashRise;
  EndPatternFrame(e, a, row.lifetime, Gravity::Flies, Facing::Player);
}

void GlideAndCharge(Enemy& e, int32_t a, const ChargeRow& row) {
  const double c = std::cos(row.glideAngle);
  const double s = std::sin(row.glideAngle);
  if (a == 0) {
    e.vx = ChargeGlideSpeed * c;
    e.vy = ChargeGlideSpeed * s;
  } else if (a < 60) {
    // Loses 1/12 a frame from 5, leaving about 0.08 after frame 59, which a = 60 clears.
    e.vx -= ChargeGlideSlowing * c;
    e.vy -= ChargeGlideSlowing * s;
  } else if (a == 60) {
    e.vx = 0;
    e.vy = 0;
  }
  // Aims at 170 and launches at 180 at speed 15, then keeps that velocity until freed at 400.
  if (a == ChargeAimAt) e.heading = AngleToPlayer(SlotOf(e));
  if (a == ChargeAt) MoveAlongHeading(e, ChargeSpeed);
  EndPatternFrame(e, a, ChargeLifetime, Gravity::Flies, row.facing);
}
