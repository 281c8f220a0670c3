// The figure rig the swordsman and the bosses are drawn on: a skeleton of
// straight bones built from joint angles, a figure's look (its build and
// palette), the default parts painted over the skeleton, and key-frame rows
// for the poses. A figure keeps the default parts, overrides them or adds
// its own between them. Figures are posed facing right and mirrored into
// left-facing cells.
//
// Angles are degrees measured from straight down, growing towards the front:
// 0 hangs down, 90 points forward, 180 points up, -90 points back.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "toolkit.h"

// ---- the skeleton -------------------------------------------------------------

struct Arm {
  double upper, lower;
};
struct Leg {
  double thigh, shin;
};

// Bone lengths and joint offsets of one figure, pixels from the body centre
// (the hit box centre).
struct Proportions {
  double hipY, torsoLen, shoulderLen;
  double upperArm, foreArm;
  double thigh, shin;
  double headDist;        // neck to head centre
  double hipNear, hipFar; // hip joints either side of the hip
};

// The joint angles of one pose; each figure chooses its resting limbs.
struct Joints {
  Joints(Arm nearArmRest, Arm farArmRest, Leg nearLegRest, Leg farLegRest)
      : nearArm(nearArmRest), farArm(farArmRest), nearLeg(nearLegRest), farLeg(farLegRest) {}
  double bx = 0, by = 0;  // body offset
  double lean = 4;        // torso angle, + forward
  double headTilt = 0;
  Arm nearArm, farArm;
  Leg nearLeg, farLeg;
  bool grounded = true;   // feet pinned to the floor line
};

struct Skeleton {
  Vec hip, neck, shoulderNear, shoulderFar, head;
  Vec elbowNear, handNear, elbowFar, handFar;
  Vec hipNear, kneeNear, ankleNear, hipFar, kneeFar, ankleFar;
};

Skeleton Build(const Proportions& body, const Joints& p);

// Two-bone reach: the arm angles that put the hand on the target, the elbow
// bending downwards (bend 1) or upwards (-1).
Arm Reach(const Proportions& body, Vec shoulder, Vec target, double bend = 1);

// Lowers the body so that the lower foot stands on the floor line.
void Ground(const Proportions& body, Joints& p);

// Legs swinging through a stride: the thigh swings `swing` either side of
// `thigh`, and the knee bends by `bend`, `kick` more as the leg passes
// forward under the body.
struct Stride {
  double thigh, swing;
  double bend, kick, power;
};
// Both legs at phase a (radians) of the stride, the far one half a cycle on.
void StrideLegs(Joints& p, const Stride& stride, double a);

// ---- poses --------------------------------------------------------------------

// The light a blade leaves behind its tip as it swings.
struct Trail {
  bool on = false;
  double from = 0, to = 0;  // blade angles swept, the newest at `to`
  double outer = 0;         // radius of the blade tip
  double width = 0;         // thickness behind the blade
  double strength = 1;
  int sparks = 0;           // thrown off the tip of a strong cut
};

// What every figure's pose says beyond its joints; each figure's own pose
// extends it with its clothes, props and effects.
struct Pose : Joints {
  using Joints::Joints;
  double sword = 0;      // the blade's angle
  bool eyesShut = false;
  bool streak = false;   // speed lines behind the body
  Trail trail;
};

// Holds the blade as an extension of the near arm, the elbow bent a little.
void SwingArm(Pose& p, double sword, double elbowBend);

// One key frame of a keyed animation, as a row.
struct Key {
  double lean, headTilt, bx, by;
  Arm nearArm, farArm;
  Leg nearLeg, farLeg;
  double sword;
};
void SetKey(Pose& p, const Key& k);

// ---- the look -----------------------------------------------------------------

// A figure's colours, named once; the default parts paint with them, and a
// figure that paints a part itself may leave its colours out.
struct Palette {
  Rgb skin{}, skinLit{}, skinShade{};  // the face shades from lit to shade
  Rgb hair{};
  Rgb cloth{}, clothLit{};             // the torso and the sleeves
  Rgb legs{}, boots{}, leather{};      // leather: gloves and belt
  Rgb trim{};                          // hems, cuffs and buckles
  Rgb trail{}, trailRim{};             // the blade's wake and its bright edge
};

// Four speed lines behind a dashing body, every other one set further back.
struct SpeedLines {
  double top, gap;       // the first line's height over the hip, and the spacing
  double back, stagger;  // how far behind the hip they start
  double length;
  Rgb colour;
  double alpha;
};

// How a figure looks whatever its pose.
struct Look {
  Proportions body;
  double headRadius;
  double faceInset;  // the face sits this far ahead of the head centre
  Palette colours;
  SpeedLines streaks;
};

// ---- the default parts and what they are painted with -------------------------

// One step of a traced outline: a straight line to `to`, or a curve there
// through two control points.
struct Step {
  Vec c1, c2, to;
  bool curve;
};
constexpr Step LineTo(double x, double y) { return {{0, 0}, {0, 0}, {x, y}, false}; }
constexpr Step CurveTo(double x1, double y1, double x2, double y2, double x, double y) {
  return {{x1, y1}, {x2, y2}, {x, y}, true};
}
// A new closed path from `from` along the steps.
void TraceOutline(cairo_t* cr, Vec from, std::initializer_list<Step> steps);
// The unit normal of a direction, turned a quarter towards +y from +x.
Vec Normal(Vec d);
// The two edges of a ribbon laid along the points, `halfWidth(f)` either side
// at the fraction f of the way from the first point to the last.
void RibbonEdges(const std::vector<Vec>& pts, const std::function<double(double)>& halfWidth,
                 std::vector<Vec>& left, std::vector<Vec>& right);
// A new closed path along one ribbon edge, through the end points, and back
// along the other edge.
void RibbonOutline(cairo_t* cr, const std::vector<Vec>& left, const std::vector<Vec>& right,
                   std::initializer_list<Vec> end);

// The torso's cloth over the current path, lit from the shoulder down to
// `hem`, in the torso's frame.
void FillCloth(cairo_t* cr, const Look& look, double hem);
// The face, in the head's frame.
void DrawFace(cairo_t* cr, const Look& look);

// Default parts. The torso is drawn in its frame (origin at the hip, turned
// with the lean), the head in its own (origin at the head centre, turned
// with the lean and the tilt).
void DrawTorso(cairo_t* cr, const Look& look);
void DrawHead(cairo_t* cr, const Look& look, const Pose& p);
void DrawArm(cairo_t* cr, const Look& look, Vec shoulder, Vec elbow, Vec hand, bool near);
void DrawLeg(cairo_t* cr, const Look& look, Vec hip, Vec knee, Vec ankle, double shinAngle,
             bool near);
// A thin crescent of light behind the blade tip, swinging round the pivot.
void DrawTrail(cairo_t* cr, const Look& look, Vec pivot, const Trail& t);
void DrawStreaks(cairo_t* cr, const Look& look, const Skeleton& s);

// Saves the state and moves the origin to `at`, turned by `degrees`.
void TurnTo(cairo_t* cr, Vec at, double degrees);

// ---- figures --------------------------------------------------------------------

// A figure: its look and its own parts. An arm, leg, torso, head or trail
// left empty is the default one; any other part left empty is not drawn.
template <class P>
struct Figure {
  using Part = void (*)(cairo_t* cr, const Skeleton& s, const P& p);
  using Limb = void (*)(cairo_t* cr, Vec root, Vec joint, Vec end, const P& p, bool near);
  Look look;
  Part behind = nullptr;   // under the whole body: hair, tails, scarves
  Limb arm = nullptr;
  Part farHand = nullptr;  // what the far hand holds, over the far arm
  Limb leg = nullptr;
  Part belt = nullptr;     // what hangs at the hip, between the legs
  Part torso = nullptr;    // in the torso's frame
  Part head = nullptr;     // in the head's frame
  Part held = nullptr;     // what the near hand holds, under the near arm
  Part top = nullptr;      // over the whole body
  Part trail = nullptr;
};

// The speed lines and the blade's trail behind the body, faded out near the
// cell's edges.
template <class P>
void DrawMotion(cairo_t* cr, const Figure<P>& f, const Skeleton& s, const P& p) {
  FadeNearCellEdges(cr, [&] {
    if (p.streak) DrawStreaks(cr, f.look, s);
    if (f.trail) f.trail(cr, s, p);
    else DrawTrail(cr, f.look, s.shoulderNear, p.trail);
  });
}

// The body, far side first.
template <class P>
void DrawBody(cairo_t* cr, const Figure<P>& f, const Skeleton& s, const P& p) {
  auto own = [&](typename Figure<P>::Part part) {
    if (part) part(cr, s, p);
  };
  auto arm = [&](Vec shoulder, Vec elbow, Vec hand, bool near) {
    if (f.arm) f.arm(cr, shoulder, elbow, hand, p, near);
    else DrawArm(cr, f.look, shoulder, elbow, hand, near);
  };
  auto leg = [&](Vec hip, Vec knee, Vec ankle, bool near) {
    if (f.leg) f.leg(cr, hip, knee, ankle, p, near);
    else DrawLeg(cr, f.look, hip, knee, ankle, (near ? p.nearLeg : p.farLeg).shin, near);
  };
  own(f.behind);
  arm(s.shoulderFar, s.elbowFar, s.handFar, false);
  own(f.farHand);
  leg(s.hipFar, s.kneeFar, s.ankleFar, false);
  own(f.belt);
  leg(s.hipNear, s.kneeNear, s.ankleNear, true);
  TurnTo(cr, s.hip, p.lean);
  if (f.torso) f.torso(cr, s, p);
  else DrawTorso(cr, f.look);
  cairo_restore(cr);
  TurnTo(cr, s.head, p.lean + p.headTilt);
  if (f.head) f.head(cr, s, p);
  else DrawHead(cr, f.look, p);
  cairo_restore(cr);
  own(f.held);
  arm(s.shoulderNear, s.elbowNear, s.handNear, true);
  own(f.top);
}

// Draws one pose with the body centre at the current origin.
template <class P>
void DrawFigure(cairo_t* cr, const Figure<P>& f, P p) {
  Ground(f.look.body, p);
  Skeleton s = Build(f.look.body, p);
  DrawMotion(cr, f, s, p);
  DrawBody(cr, f, s, p);
}

// ---- sheets and light -----------------------------------------------------------

// Mirrors the cell so the drawing faces left, and moves the origin to the
// body centre (given in the final, left-facing cell).
void PlaceBody(cairo_t* cr, int cellW, double centreX, double centreY);

// A sheet of n poses the game plays from the highest cell down, so step t
// lands in cell n - 1 - t; draw() gets the body centre at the origin.
void PoseSheet(const std::string& path, int cells, int w, int h, double centreX, double centreY,
               const std::function<void(cairo_t* cr, int t)>& draw, const Halo* halo = nullptr);

// One slice of a crescent of light added to a mesh pattern: the quad from
// the inner edge i0, i1 to the rim o0, o1, the rim at alpha a0 to a1 and the
// inner edge at `innerShare` of that. Slices of one mesh show no seams.
void AddLightSlice(cairo_pattern_t* mesh, Vec i0, Vec o0, Vec o1, Vec i1, Rgb inner, Rgb rim,
                   double a0, double a1, double innerShare);
// Paints the pattern over the whole clip, then destroys it.
void PaintAndDestroy(cairo_t* cr, cairo_pattern_t* pattern);
