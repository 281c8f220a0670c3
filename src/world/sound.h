// Sound effects asked for by anyone during a frame, played together at its
// end.
#pragma once

#include <cstdint>

constexpr int32_t SoundSlotCount = 40;
constexpr int32_t SoundRequestCount = 100;
// Entry i = 1 plays slot i this frame.
extern int32_t SoundRequests[SoundRequestCount];

// What each slot plays.
enum : int32_t {
  SoundDecide = 0,
  SoundCursor = 1,
  SoundCancel = 2,
  SoundJump = 3,
  SoundDash = 4,
  SoundSlash = 5,
  SoundPlayerDeathStart = 6,
  SoundPlayerAttack = 7,
  SoundChain = 8,  // plays to its end, never restarted
  SoundHook = 9,
  SoundPlayerHurt = 10,
  SoundPlayerDeath = 11,
  SoundEnemyShot = 12,
  SoundEnemyAttack = 13,
  SoundEnemyDamage = 14,
  SoundEnemyDamage2 = 15,
  SoundEnemyDeath = 16,
  SoundFlashCut = 17,
  SoundBossCharge = 18,
  SoundKnifeVolley = 19,
  SoundTimeStop = 20,
  SoundGuardStruck = 21,
  SoundDashCut = 22,
  SoundLightShot = 23,
  SoundTitleCursor = 24,
  SoundTitleConfirm = 25,
  SoundBossDash = 26,
  SoundBoss1DashCut = 27,
  SoundBossJump = 28,
  SoundRisingSpirits = 29,
  SoundCounterCut = 30,
  SoundBallSpin = 31,
  SoundIronBall = 32,
  SoundBallThrow = 33,
  SoundCannonWiden = 34,
  SoundCannonFire = 35,
  SoundWings = 36,
  SoundHpUp = 37,
  SoundWind = 38,
  SoundDrum = 39,
};
