// The death sequence: effect and sound, the fade, then the restart or game
// over. A life is used when the sequence restarts the stage or the boss.
#include "assets/assets.h"
#include "effect/effect.h"
#include "player/player.h"
#include "world/sound.h"
#include "world/state.h"

namespace {

constexpr int32_t FadeStart = 60;
constexpr int32_t FadeLast = 239;
constexpr int32_t SequenceLength = 240;

}  // namespace

void PlayerDeathStep() {
  const int32_t t = Player.stateTimer;
  if (t == 0) {
    SpawnPlayerDeathEffect(PlayerX, PlayerY);
    SoundRequests[SoundPlayerDeathStart] = 1;
    return;
  }
  if (t > SequenceLength) {
    if (Player.lives > 0) {
      // Nothing else ever lowers the lives, so without this game over could
      // never come.
      if (SceneState == ScenePlay) {
        RequestScene(SceneStageStart);
        Player.lives -= 1;
      } else if (SceneState == SceneBossFight) {
        RequestScene(SceneBossStart);
        Player.lives -= 1;
      }
    } else {
      RequestScene(SceneGameOver);
    }
  }
  if (t >= FadeStart && t <= FadeLast) FadeToBlack();
}
