// The effect pool: slots, the shared motion step, the draw styles, the
// emitters and the screen shake.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "assets/assets.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "stage/stage.h"
#include "world/gamemath.h"
#include "world/tables.h"

Effect Effects[EffectCapacity];
bool ReduceFlashing;
EffectEmitter EffectEmitters[EmitterCapacity];
int32_t ShakeActive, ShakeTimer, ShakeDuration, ShakeAmplitude;
EffectFocus BossFocus;

namespace {

// The boss animation plays its four cells from the last to the first.
constexpr int32_t BossAnimCells = 4;
constexpr int32_t BossAnimFramesPerCell = 5;
constexpr int32_t BossAnimPeriod = BossAnimCells * BossAnimFramesPerCell;

// The white-out's strongest blend under --reduce-flashing: 60% of 255.
constexpr int32_t ReducedFlashValue = 153;

bool IsLive(const Effect& effect) { return effect.active == 1; }
// A slot holding 2 or -1 is neither live nor free.
bool IsFree(const Effect& effect) { return effect.active == 0; }

// Kinds drive alpha past both ends of the blend range; the stored value
// keeps its pulse.
int32_t BlendValue(int32_t alpha) { return std::clamp(alpha, 0, 255); }

// Under --reduce-flashing the white-out is mixed in rather than added, so
// the cap holds over any picture.
void SetEffectBlend(const Effect& e) {
  if (ReduceFlashing && e.image == WhiteOutImage) {
    SetBlend(1, std::min(BlendValue(e.alpha), ReducedFlashValue));
  } else if (e.blend == EffectBlendAdd) {
    SetBlend(2, BlendValue(e.alpha));
  } else if (e.blend == EffectBlendAlpha) {
    SetBlend(1, BlendValue(e.alpha));
  }
}

void DrawSprite(const Effect& e) {
  DrawImageRotatedF(static_cast<float>(e.x + ShakeX - CameraX),
                    static_cast<float>(e.y + ShakeY - CameraY), e.scale, e.angle, e.image, 1,
                    e.flip != 0);
}

// Screen coordinates: the camera scroll does not move it.
void DrawScreenRect(const Effect& e) {
  const float left = static_cast<float>(e.rectLeft + ShakeX);
  const float top = static_cast<float>(e.rectTop + ShakeY);
  const float right = static_cast<float>(e.rectRight + ShakeX);
  const float bottom = static_cast<float>(e.rectBottom + ShakeY);
  DrawImageQuad(left, top, right, top, right, bottom, left, bottom, e.image, 1);
}

// Placed like the boss, in screen coordinates with the boss's draw offset.
void DrawBossAnim(const Effect& e) {
  // A negative age would otherwise index before the sheet.
  const int32_t phase = (e.age % BossAnimPeriod + BossAnimPeriod) % BossAnimPeriod;
  const int32_t cell = BossAnimCells - 1 - phase / BossAnimFramesPerCell;
  const EffectFocus& boss = BossFocus;
  DrawImageRotatedF(static_cast<float>(e.x + ShakeX + boss.drawOffsetX),
                    static_cast<float>(e.y + ShakeY + boss.drawOffsetY), e.scale, e.angle,
                    BossSheets[BossSheetEffect].cells[cell], 1, e.flip != 0);
}

void DrawEffect(const Effect& e) {
  SetFiltering(1);
  SetEffectBlend(e);
  switch (e.style) {
    case EffectStyleBeam:
      DrawImageBeam(e.x + ShakeX - CameraX, e.y + ShakeY - CameraY, e.width, e.height, e.image,
                    e.angle);
      break;
    case EffectStyleScreenRect:
      DrawScreenRect(e);
      break;
    case EffectStyleBossAnim:
      DrawBossAnim(e);
      break;
    default:
      DrawSprite(e);
      break;
  }
  if (e.blend == EffectBlendAdd || e.blend == EffectBlendAlpha) SetBlend(0, 0);
  SetFiltering(0);
}

}  // namespace

void ClearEffects() {
  std::fill(std::begin(Effects), std::end(Effects), Effect{});
  std::fill(std::begin(EffectEmitters), std::end(EffectEmitters), EffectEmitter{});
}

int32_t FindFreeEffectSlot() { return FindFree(Effects, IsFree); }

Effect* SpawnEffect(EffectKind kind) {
  const int32_t slot = FindFreeEffectSlot();
  if (slot < 0) return nullptr;
  Effect& effect = Effects[slot];
  effect = Effect{};
  effect.active = 1;
  effect.age = 0;
  effect.kind = kind;
  return &effect;
}

void StartEffectEmitter(int32_t kind, double x, double y) {
  const int32_t slot =
      FindFree(EffectEmitters, [](const EffectEmitter& e) { return e.active == 0; });
  if (slot < 0) return;
  EffectEmitter& emitter = EffectEmitters[slot];
  emitter.active = 1;
  emitter.timer = 0;
  emitter.kind = kind;
  emitter.x = x;
  emitter.y = y;
}

void UpdateEffectGroup() {
  UpdateScreenShake();
  UpdateEffects();
  RunEmitterScripts();
}

void UpdateScreenShake() {
  if (ShakeActive != 1) return;
  ShakeX = static_cast<int32_t>(RandomSpread(ShakeAmplitude));
  ShakeY = static_cast<int32_t>(RandomSpread(ShakeAmplitude));
  ShakeTimer += 1;
  if (ShakeTimer > ShakeDuration) {
    ShakeActive = 0;
    ShakeX = 0;
    ShakeY = 0;
  }
}

void UpdateEffects() {
  for (Effect& e : Effects) {
    if (!IsLive(e)) continue;
    // Motion first, so a rule's new speed or heading counts from next frame.
    e.x += std::cos(e.angle) * e.speed + e.vx;
    e.y += std::sin(e.angle) * e.speed + e.vy;
    if (e.kind < 0 || e.kind >= EffectKindCount) {
      DebugPrint("effect error");
      continue;
    }
    if (EffectRules[e.kind]) EffectRules[e.kind](e);
  }
}

void RunEmitterScripts() {
  constexpr int32_t scriptCount = sizeof EmitterScripts / sizeof EmitterScripts[0];
  for (EffectEmitter& emitter : EffectEmitters) {
    if (emitter.active <= 0) continue;
    const EmitterScript script =
        emitter.kind >= 0 && emitter.kind < scriptCount ? EmitterScripts[emitter.kind] : nullptr;
    // Without a script nothing would ever end it, and it would hold its slot.
    if (!script) {
      emitter.active = 0;
      continue;
    }
    script(emitter);
  }
}

void DrawEffects(int32_t layer) {
  for (const Effect& e : Effects) {
    if (IsLive(e) && e.kind == layer) DrawEffect(e);
  }
}

void StartScreenShake(int32_t amplitude, int32_t duration) {
  if (ShakeActive != 0) return;
  ShakeActive = 1;
  ShakeTimer = 0;
  ShakeAmplitude = amplitude;
  ShakeDuration = duration;
}

void DrawImageBeam(double x, double y, double length, double thickness, int32_t image,
                   double angle) {
  const double ca = std::cos(angle);
  const double sa = std::sin(angle);
  const double hs = thickness / 2 * sa;
  const double hc = thickness / 2 * ca;
  const double endX = x + length * ca;
  const double endY = y + length * sa;
  DrawImageQuad(static_cast<float>(x + hs), static_cast<float>(y - hc),
                static_cast<float>(endX + hs), static_cast<float>(endY - hc),
                static_cast<float>(endX - hs), static_cast<float>(endY + hc),
                static_cast<float>(x - hs), static_cast<float>(y + hc), image, 0);
}

int32_t CountLiveEffects() { return CountLive(Effects, IsLive); }

int32_t CountLiveEmitters() {
  return CountLive(EffectEmitters, [](const EffectEmitter& e) { return e.active > 0; });
}
