// The stages, one row each: the stage's own pictures, maps and start, its
// boss, its hazard and its track. Loading a stage reads its row and its
// boss's pictures.
#include <array>
#include <cstddef>
#include <utility>

#include "boss/boss.h"
#include "hazard/hazard.h"
#include "stage/stage.h"
#include "world/state.h"

namespace {

constexpr int32_t Stage1WorldWidth = 10240;
constexpr int32_t Stage1WorldHeight = 1760;

// Stages 2 to 5 start at the top and keep stage 1's world size and goal.
constexpr StageStart Stage1Start{400, 1500};
constexpr StageStart LaterStart{400, 100};

constexpr BossHpPictures BossHp{"dat/img/inter_face/hp/boss/bosshp.png",
                                "dat/img/inter_face/hp/boss/hp_back.png",
                                "dat/img/inter_face/hp/boss/bosshp_bar.png"};
constexpr BossHpPictures SixthStageBossHp{"dat/img/stage1/loop1boss/hitpoint_waku.png",
                                          "dat/img/stage1/loop1boss/hitpoint_back.png",
                                          "dat/img/stage1/loop1boss/hitpoint.png"};

// The sixth stage's boss has pictures but no moves: it is never set up.
const BossDefinition SixthStageBoss = {
    .setup = {},
    .pictures = {.sheets = {{BossSheetStand, "dat/img/stage1/loop1boss/b0.png", 2, 96, 96},
                            {BossSheetDamage, "dat/img/stage1/loop1boss/b1.png", 4, 96, 96},
                            {BossSheetDash, "dat/img/stage1/loop1boss/b2.png", 4, 96, 96},
                            {BossSheetStand, "dat/img/stage1/loop1boss/b0.png", 2, 96, 96},
                            {BossSheetDamage, "dat/img/stage1/loop1boss/b1.png", 4, 96, 96},
                            {BossSheetDash, "dat/img/stage1/loop1boss/b2.png", 4, 96, 96},
                            {BossSheetStand, "dat/img/stage1/loop1boss/b0.png", 2, 96, 96},
                            {BossSheetDamage, "dat/img/stage1/loop1boss/b1.png", 4, 96, 96}},
                 .shot = "dat/img/stage1/loop1boss/bb0.png"},
};

}  // namespace

extern constexpr StageRow Stages[StageCount] = {
    {
        .content = {
            .start = &Stage1Start,
            .background = "dat/img/stage1/stage1.png",
            .tiles = {"dat/img/stage1/block1.png", "dat/img/stage1/block2.png",
                      "dat/img/stage1/block1.png", "dat/img/stage1/block2.png",
                      "dat/img/stage1/block1.png", "dat/img/stage1/block2.png",
                      "dat/img/stage1/anchor_point2.png", nullptr, nullptr,
                      "dat/img/stage1/kaidan1.png", "dat/img/stage1/kaidan2.png",
                      "dat/img/stage1/kaidan3.png", "dat/img/stage1/kaidan4.png",
                      "dat/img/stage1/kaidan5.png", "dat/img/stage1/kaidan6.png",
                      "dat/img/stage1/kaidan7.png", "dat/img/stage1/kaidan8.png", nullptr,
                      "dat/img/stage1/block2.png", "dat/img/stage1/block3.png"},
            .hp = &BossHp,
            .title = "dat/img/inter_face/stage/stage1.png",
            .goal = "dat/img/stage1/goal.png",
            .worldWidth = Stage1WorldWidth,
            .worldHeight = Stage1WorldHeight,
            .goalX = 10240,
            .goalY = 0,
            .grid = "dat/blockmat/stage1.txt",
        },
        .boss = &Boss1Definition,
        .track = 0,
    },
    {
        .content = {
            .start = &LaterStart,
            .background = "dat/img/stage2/back1.png",
            .secondBackground = "dat/img/stage2/back2.png",
            .tiles = {"dat/img/stage2/block1.png", "dat/img/stage2/block2.png"},
            .hp = &BossHp,
            .title = "dat/img/inter_face/stage/stage2.png",
            .goal = "dat/img/stage2/goal.png",
            .segments = "dat/mapdat/stage2map.txt",
            .grid = "dat/blockmat/stage2.txt",
        },
        .boss = &Boss2Definition,
        .track = 0,
    },
    {
        .content = {
            .start = &LaterStart,
            .background = "dat/img/stage3/back.png",
            .secondBackground = "dat/img/stage3/back.png",
            .tiles = {"dat/img/stage3/block1.png", "dat/img/stage3/block2.png"},
            .hp = &BossHp,
            .title = "dat/img/inter_face/stage/stage3.png",
            .goal = "dat/img/stage3/goal.png",
            .segments = "dat/mapdat/stage3map.txt",
            .grid = "dat/blockmat/stage3.txt",
        },
        .boss = &Boss3Definition,
        .hazard = UpdateWindGimmick,
        .track = 0,
    },
    {
        .content = {
            .start = &LaterStart,
            .background = "dat/img/stage4/back.png",
            .secondBackground = "dat/img/stage4/back.png",
            .tiles = {"dat/img/stage4/block1.png", "dat/img/stage4/block2.png"},
            .gimmick = "dat/img/stage4/yougan.png",
            .hp = &BossHp,
            .title = "dat/img/inter_face/stage/stage4.png",
            .goal = "dat/img/stage4/goal.png",
            .segments = "dat/mapdat/stage4map.txt",
            .grid = "dat/blockmat/stage4.txt",
        },
        .boss = &Boss4Definition,
        .hazard = UpdateLavaGimmick,
        .track = 0,
    },
    {
        .content = {
            .start = &LaterStart,
            .background = "dat/img/stage5/back.png",
            .secondBackground = "dat/img/stage5/back.png",
            .tiles = {"dat/img/stage5/block1.png", "dat/img/stage5/block2.png"},
            .gimmick = "dat/img/stage5/iwa.png",
            .hp = &BossHp,
            .title = "dat/img/inter_face/stage/stage5.png",
            .goal = "dat/img/stage5/goal.png",
            .segments = "dat/mapdat/stage5map.txt",
            .grid = "dat/blockmat/stage5.txt",
        },
        .boss = &Boss5Definition,
        .hazard = UpdateRockGimmick,
        .track = 0,
    },
    // A sixth stage on stage 1's ground with a boss of its own. It keeps the
    // player, the world, the tiles and the interface pictures, and loads its
    // sheets three times over, each load replacing the last.
    {
        .content = {
            .background = "dat/img/stage1/back.png",
            .hp = &SixthStageBossHp,
            .segments = "dat/mapdat/stage6map.txt",
            .grid = "dat/blockmat/stage1.txt",
        },
        .boss = &SixthStageBoss,
        .track = 0,
    },
};

namespace {

template <std::size_t... I>
constexpr std::array<const BossDefinition*, sizeof...(I)> BossesOfRows(std::index_sequence<I...>) {
  return {Stages[I].boss...};
}

}  // namespace

// Read off the rows, so each boss is named once.
const std::array<const BossDefinition*, BossStageCount> BossDefinitions =
    BossesOfRows(std::make_index_sequence<BossStageCount>());

const StageStart* LoadStage(int32_t stage) {
  if (stage < 0 || stage >= StageCount) return nullptr;
  LoadedStage = stage;
  const StageRow& row = Stages[stage];
  return LoadStageContent(row.content, row.boss ? &row.boss->pictures : nullptr);
}

const StageStart* EnterStage(int32_t stage) {
  if (stage < 0 || stage >= StageCount) return nullptr;
  const StageStart* start = nullptr;
  if (stage != LoadedStage) {
    // A grid without a segment file adds to the table, which was empty when
    // the first stage was loaded at start-up: coming back, it must be again.
    if (!Stages[stage].content.segments) SegmentCount = 0;
    start = LoadStage(stage);
  }
  // The next stage's pictures are decoded while this one is played.
  if (stage + 1 < PlayedStageCount) PrepareStage(stage + 1);
  return start;
}

void PrepareStage(int32_t stage) {
  if (stage < 0 || stage >= StageCount) return;
  const StageRow& row = Stages[stage];
  PrepareStageContent(row.content, row.boss ? &row.boss->pictures : nullptr);
}

void RunStageGimmicks(int32_t stage) {
  if (stage < 0 || stage >= StageCount) return;
  if (Stages[stage].hazard) Stages[stage].hazard();
}

int32_t StageTrack(int32_t stage) {
  return stage >= 0 && stage < StageCount ? Stages[stage].track : 0;
}

int32_t BossTrack(int32_t stage) {
  if (stage < 0 || stage >= StageCount || !Stages[stage].boss) return stage;
  return Stages[stage].boss->track;
}
