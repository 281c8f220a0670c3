// The per-frame trace line: one table of fields, each a key and where its
// value lives, so every module's state reads the same way.
#include <cinttypes>
#include <cstdio>

#include "boss/boss.h"
#include "effect/effect.h"
#include "enemy/enemy.h"
#include "flow/flow.h"
#include "hazard/hazard.h"
#include "input/input.h"
#include "main/main.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

// The kind says how a field's value is read and printed.
enum TraceKind { TraceInt, TraceByte, TraceReal, TraceCount, TraceIntList };

// Entries given only a key, kind and value take the defaults: no count function and a list length
// of 0.
struct TraceField {
  const char* key;
  TraceKind kind;
  // Must point at the type its kind reads: int32_t for TraceInt, uint8_t for TraceByte, double for
  // TraceReal, and the first of length int32_t values for TraceIntList.
  const void* value;               // TraceInt, TraceByte, TraceReal, TraceIntList
  int32_t (*count)() = nullptr;    // TraceCount
  int32_t length = 0;              // TraceIntList, written as "6,4,5"
};

// Fields are printed in this order, so moving an entry moves its key on every trace line;
// TraceCount entries call their function anew on every line instead of reading a stored value.
const TraceField TraceFields[] = {
    {"scene", TraceInt, &RunnerSceneWorked},
    {"sceneTimer", TraceInt, &SceneTimer},
    {"stage", TraceInt, &StageIndex},
    {"map", TraceInt, &LoadedStage},
    {"wave", TraceInt, &WaveIndex},
    {"fade", TraceInt, &FadeLevel},
    {"fadeTimer", TraceInt, &FadeTimer},
    {"music", TraceInt, &MusicState},
    {"areaKills", TraceInt, &AreaKills},
    {"totalKills", TraceInt, &TotalKills},
    {"playerX", TraceReal, &Player.x},
    {"playerY", TraceReal, &Player.y},
    {"playerVx", TraceReal, &Player.vx},
    {"playerVy", TraceReal, &Player.vy},
    {"playerState", TraceInt, &Player.state},
    {"playerTimer", TraceInt, &Player.stateTimer},
    {"reaction", TraceInt, &Player.reaction},
    {"hp", TraceInt, &Player.hp},
    {"lives", TraceInt, &Player.lives},
    {"grounded", TraceByte, &Player.grounded},
    {"jumping", TraceInt, &Player.jumping},
    {"anim", TraceInt, &Player.anim},
    {"attackActive", TraceInt, &PlayerAttack.active},
    {"attackKind", TraceInt, &PlayerAttack.kind},
    {"attackFrame", TraceInt, &PlayerAttack.frame},
    {"anchorPhase", TraceInt, &Anchor.phase},
    {"anchorState", TraceInt, &Anchor.state},
    {"enemies", TraceCount, nullptr, CountLiveEnemies},
    {"enemyShots", TraceCount, nullptr, CountFlyingEnemyShots},
    {"effects", TraceCount, nullptr, CountLiveEffects},
    {"emitters", TraceCount, nullptr, CountLiveEmitters},
    {"bossState", TraceInt, &Boss.state},
    {"bossHp", TraceInt, &Boss.hp},
    {"bossPose", TraceInt, &Boss.pose},
    {"bossMove", TraceInt, &BossMove.choice},
    {"bossMoveTimer", TraceInt, &BossMove.timer},
    {"bossX", TraceReal, &Boss.x},
    {"bossY", TraceReal, &Boss.y},
    {"bossShots", TraceCount, nullptr, CountLiveBossShots},
    {"bossBullets", TraceCount, nullptr, CountLiveBossBullets},
    {"gimmicks", TraceCount, nullptr, CountLiveGimmicks},
    {"titleCursor", TraceInt, &TitleCursor},
    {"pauseCursor", TraceInt, &PauseCursor},
    {"configRow", TraceInt, &ConfigCursor},
    {"pendingBindings", TraceIntList, PendingBindings, nullptr, PendingCount},
};

}  // namespace

void WriteTraceLine() {
  // The frame number comes first and has no leading space; every field after it adds " key=value".
  std::printf("frame=%" PRId64, RunnerFrame);
  for (const TraceField& f : TraceFields) {
    switch (f.kind) {
      case TraceInt: std::printf(" %s=%d", f.key, *static_cast<const int32_t*>(f.value)); break;
      // The byte is promoted to int, so it prints as a number, such as grounded=1, not as a
      // character.
      case TraceByte: std::printf(" %s=%d", f.key, *static_cast<const uint8_t*>(f.value)); break;
      // Reals keep three decimals: 12.3456 prints as 12.346.
      case TraceReal: std::printf(" %s=%.3f", f.key, *static_cast<const double*>(f.value)); break;
      case TraceCount: std::printf(" %s=%d", f.key, f.count()); break;
      case TraceIntList: {
        const int32_t* list = static_cast<const int32_t*>(f.value);
        std::printf(" %s=", f.key);
        // A comma goes before every value but the first, so 6, 4, 5 prints as "6,4,5"; a length of
        // 0 leaves the key with nothing after its "=".
        for (int32_t i = 0; i < f.length; ++i) std::printf(i ? ",%d" : "%d", list[i]);
        break;
      }
    }
  }
  // The sounds are formatted into a bounded 512-byte buffer and come last, and their newline ends
  // the frame's line.
  char sounds[512];
  FormatSoundRequests(sounds, sizeof sounds);
  std::printf(" sounds=%s\n", sounds);
}
