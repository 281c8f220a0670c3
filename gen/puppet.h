// The jointed puppet the swordsman and the first boss are drawn as: a
// skeleton of straight bones built from joint angles, posed facing right
// and mirrored into left-facing cells.
//
// Angles are degrees measured from straight down, growing towards the front:
// 0 hangs down, 90 points forward, 180 points up, -90 points back.
#pragma once

#include <functional>
#include <vector>

#include "toolkit.h"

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

// The joint angles of one pose; each figure's pose extends it with its own
// clothes and effects, and chooses its resting limbs.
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

// The unit normal of a direction, turned a quarter towards +y from +x.
Vec Normal(Vec d);

// The two edges of a ribbon laid along the points, `halfWidth(f)` either side
// at the fraction f of the way from the first point to the last.
void RibbonEdges(const std::vector<Vec>& pts, const std::function<double(double)>& halfWidth,
                 std::vector<Vec>& left, std::vector<Vec>& right);

// Mirrors the cell so the drawing faces left, and moves the origin to the
// body centre (given in the final, left-facing cell).
void PlaceBody(cairo_t* cr, int cellW, double centreX, double centreY);

// One slice of a crescent of light added to a mesh pattern: the quad from
// the inner edge i0, i1 to the rim o0, o1, the rim at alpha a0 to a1 and the
// inner edge at `innerShare` of that. Slices of one mesh show no seams.
void AddLightSlice(cairo_pattern_t* mesh, Vec i0, Vec o0, Vec o1, Vec i1, Rgb inner, Rgb rim,
                   double a0, double a1, double innerShare);
// Paints the pattern over the whole clip, then destroys it.
void PaintAndDestroy(cairo_t* cr, cairo_pattern_t* pattern);
