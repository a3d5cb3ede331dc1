// The sprites of each scene: which cells they show, where, in which order, and the random calls.
#include <map>
#include <tuple>

#include "common/preferences.h"
#include "common/run_state.h"
#include "platform/ddraw/constants.h"
#include "scenes/frame_loop.h"
#include "scenes/scene_api.h"
#include "scenes/tests/scene_fixture.h"

namespace varnok {
namespace {

using Cell = std::pair<int, int>;  // column, row

std::vector<int> Seq(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}
template <typename T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Cells numbered row by row on a sheet `columns` wide.
std::vector<Cell> Numbered(const std::vector<int>& indices, int columns) {
  std::vector<Cell> cells;
  for (int i : indices) cells.push_back({i % columns, i / columns});
  return cells;
}

class Sprites : public SceneTest {
 protected:
  // Enters `scene` and records the cells each sheet shows over `steps` animation steps.
  std::map<std::string, std::vector<Cell>> Animate(int scene, int steps) {
    Prefs().CurrentScene = static_cast<int16_t>(scene - 1);
    PickAScene();
    const std::map<uint64_t, std::pair<std::string, QSize>> sheets = SheetsOf(scene);
    ddraw::Diag().calls.clear();
    ddraw::Diag().recording = true;
    for (int i = 0; i < steps; ++i) SceneStep();
    ddraw::Diag().recording = false;
    std::map<std::string, std::vector<Cell>> shown;
    for (const ddraw::OperationCall& c : ddraw::Diag().calls) {
      auto it = sheets.find(c.source);
      if (c.op != "Blt" || it == sheets.end()) continue;
      const QSize cell = it->second.second;
      EXPECT_EQ(c.src.Width, cell.width());
      EXPECT_EQ(c.src.Height, cell.height());
      shown[it->second.first].push_back({c.src.X / cell.width(), c.src.Y / cell.height()});
    }
    return shown;
  }

  static std::map<uint64_t, std::pair<std::string, QSize>> SheetsOf(int scene) {
    DisplayObjects& d = Display();
    const std::map<int, std::vector<std::tuple<std::string, SurfacePtr, QSize>>> all = {
        {1, {{"A", d.Scene1Sprites, {34, 72}}}},
        {2, {{"A", d.Scene2SpritesA, {53, 32}}, {"B", d.Scene2SpritesB, {53, 32}}}},
        {3, {{"A", d.Scene3SpritesA, {35, 75}}, {"B", d.Scene3SpritesB, {16, 40}}}},
        {4, {{"A", d.Scene4SpritesA, {46, 96}}, {"B", d.Scene4SpritesB, {49, 72}}}},
        {5, {{"A", d.Scene5SpritesA, {99, 97}}, {"B", d.Scene5SpritesB, {103, 139}}}},
    };
    std::map<uint64_t, std::pair<std::string, QSize>> ids;
    for (const auto& [name, surface, cell] : all.at(scene)) ids[surface->Id()] = {name, cell};
    return ids;
  }
};

TEST_F(Sprites, EachSceneShowsItsCellsInOrder) {
  StartRun(512, 384);
  InitSurfaces();
  struct Case {
    int scene;
    int steps;
    std::map<std::string, std::vector<Cell>> expected;
  };
  const std::vector<Case> cases = {
      {1, 13, {{"A", Numbered(Seq(1, 5) + Seq(0, 5) + Seq(0, 1), 6)}}},
      // Entered at 3: cells 4 to 24, then 3 to 24 over and over, never 0 to 2; the patch under
      // it is always cell 0 of the other sheet.
      {2,
       45,
       {{"A", Numbered(Seq(4, 24) + Seq(3, 24) + Seq(3, 4), 11)},
        {"B", std::vector<Cell>(45, {0, 0})}}},
      {3,
       7,
       {{"A", Numbered(Seq(1, 5) + Seq(0, 1), 6)}, {"B", Numbered(Seq(1, 5) + Seq(0, 1), 6)}}},
      // The second sprite runs row 0 to column 12, then row 1 columns 1 and 2.
      {4,
       16,
       {{"A", Numbered(Seq(1, 5) + Seq(0, 5) + Seq(0, 4), 6)},
        {"B", Numbered(Seq(1, 12), 13) + std::vector<Cell>{{1, 1}, {2, 1}, {0, 0}, {1, 0}}}}},
      {5,
       31,
       {{"A", Numbered(Seq(1, 15) + Seq(0, 15), 6)},
        {"B", Numbered(Seq(1, 13) + Seq(0, 13) + Seq(0, 3), 5)}}},
  };
  for (const Case& c : cases) {
    auto shown = Animate(c.scene, c.steps);
    for (const auto& [sheet, cells] : c.expected) {
      EXPECT_EQ(shown[sheet], cells) << "scene " << c.scene << " sheet " << sheet;
    }
  }
}

TEST_F(Sprites, LongRunsNeverShowTheCellsLeftOutOfTheLoop) {
  StartRun(512, 384);
  InitSurfaces();
  auto scene2 = Animate(2, 500);
  ASSERT_EQ(scene2["A"].size(), 500u);
  for (const Cell& c : scene2["A"]) EXPECT_GE(c.second * 11 + c.first, 3);
  auto scene4 = Animate(4, 500);
  ASSERT_EQ(scene4["B"].size(), 500u);
  for (const Cell& c : scene4["B"]) EXPECT_NE(c, Cell(0, 1));
}

TEST_F(Sprites, DesignRectanglesScaleWithEachValueRoundedAlone) {
  struct Case {
    int width, height;
    QRect expected;  // scene 1's sprite
  };
  const std::vector<Case> cases = {{1024, 768, QRect(578, 128, 68, 144)},
                                   {640, 480, QRect(361, 80, 42, 90)}};
  for (const Case& c : cases) {
    ResetScenes();
    StartRun(c.width, c.height);
    InitSurfaces();
    Prefs().CurrentScene = 0;
    PickAScene();
    ddraw::Diag().recording = true;
    ddraw::Diag().calls.clear();
    FramePass();                                // sprites advance on the first pass after a change
    ASSERT_EQ(ddraw::Diag().calls.size(), 2u);  // the sprite, then the present
    EXPECT_EQ(ToQRect(ddraw::Diag().calls[0].dest), c.expected) << c.width;
    // On screen: the cell fills exactly that rectangle, the backdrop goes on around it.
    const QRect r = c.expected;
    const QRgb cell = CellColour(1, 0, 1, 0);
    for (QPoint p : {r.topLeft(), r.bottomRight(), r.topRight(), r.bottomLeft()})
      EXPECT_EQ(Screen().pixel(p), cell) << c.width << " " << p.x() << "," << p.y();
    for (QPoint p : {r.topLeft() - QPoint(1, 0), r.topLeft() - QPoint(0, 1),
                     r.bottomRight() + QPoint(1, 0), r.bottomRight() + QPoint(0, 1)})
      EXPECT_NE(Screen().pixel(p), cell) << c.width << " " << p.x() << "," << p.y();
    ddraw::Diag().recording = false;
  }
}

TEST_F(Sprites, SceneTwoDrawsItsPatchFirstThenTheKeyedSpriteOverIt) {
  StartRun(1024, 768);
  InitSurfaces();
  Prefs().CurrentScene = 1;
  PickAScene();
  ddraw::Diag().recording = true;
  for (int pass = 0; pass < 4; ++pass) FramePass();
  std::vector<std::tuple<uint64_t, QRect, QRect, int32_t>> blits;
  for (const auto& c : ddraw::Diag().calls)
    if (c.op == "Blt" && c.source != Display().BackSurface->Id())
      blits.push_back({c.source, ToQRect(c.dest), ToQRect(c.src), c.flags});
  const QRect dest(668, 172, 106, 64);
  const uint64_t a = Display().Scene2SpritesA->Id(), b = Display().Scene2SpritesB->Id();
  using B = std::tuple<uint64_t, QRect, QRect, int32_t>;
  EXPECT_EQ(blits, (std::vector<B>{
                       B{b, dest, QRect(0, 0, 53, 32), 0x1000000},
                       B{a, dest, QRect(4 * 53, 0, 53, 32), 0x1008000},
                       B{b, dest, QRect(0, 0, 53, 32), 0x1000000},
                       B{a, dest, QRect(5 * 53, 0, 53, 32), 0x1008000},
                   }));
  // The sheet's black half lets the patch through; nothing of the earlier cell is left.
  EXPECT_EQ(Screen().pixel(dest.x() + 10, dest.y() + 10), CellColour(2, 1, 0, 0));
  EXPECT_EQ(Screen().pixel(dest.right() - 10, dest.y() + 10), CellColour(2, 0, 5, 0));
}

TEST_F(Sprites, RandomCallsAreDrawnOnAdvancingPassesOnly) {
  StartRun(512, 384);
  InitSurfaces();
  struct Case {
    int scene;
    std::vector<float> draws;
    size_t used;
    std::map<std::string, int> played;
  };
  // RandInteger(1, n) is 2 for r = 1 / (n - 1).
  const std::vector<Case> cases = {
      {1, {1.0f / 49}, 1, {{"Raven", 1}}},
      {1, {0.5f}, 1, {}},
      {2, {1.0f / 49}, 1, {{"Raven", 1}}},
      {3, {1.0f / 49}, 0, {}},
      {4, {1.0f / 49}, 0, {}},
      {5, {1.0f / 39, 1.0f / 79}, 2, {{"Sheep1", 1}, {"Raven", 1}}},
      {5, {1.0f / 39, 0.5f}, 2, {{"Sheep1", 1}}},
      {5, {0.0f, 1.0f / 79}, 2, {{"Raven", 1}}},
  };
  for (const Case& c : cases) {
    Prefs().CurrentScene = static_cast<int16_t>(c.scene - 1);
    PickAScene();
    Doubles().sounds.clear();
    fp.random.script = c.draws;
    fp.random.pos = 0;
    FramePass();  // advances
    FramePass();  // does not
    EXPECT_EQ(fp.random.pos, c.used) << "scene " << c.scene;
    std::map<std::string, int> played;
    for (const SoundCall& s : Doubles().sounds) {
      EXPECT_EQ(s.flags, 0);
      EXPECT_EQ(s.hold, 0);
      ++played[s.sound];
    }
    EXPECT_EQ(played, c.played) << "scene " << c.scene;
  }
}

// Where every sprite lands and how it is blitted, for all five scenes: opaque everywhere but scene
// 2's keyed sprite. At 1024 x 768 each design value is exactly doubled.
TEST_F(Sprites, EverySpriteLandsOnItsPlaceWithItsBlitFlags) {
  StartRun(1024, 768);
  InitSurfaces();
  using Blit = std::tuple<std::string, QRect, int32_t>;  // sheet, destination, flags
  const int32_t opaque = 0x1000000, keyed = 0x1008000;
  const std::map<int, std::vector<Blit>> expected = {
      {1, {Blit{"A", QRect(578, 128, 68, 144), opaque}}},
      {2,
       {Blit{"B", QRect(668, 172, 106, 64), opaque}, Blit{"A", QRect(668, 172, 106, 64), keyed}}},
      {3,
       {Blit{"A", QRect(954, 198, 70, 150), opaque}, Blit{"B", QRect(338, 342, 32, 80), opaque}}},
      {4,
       {Blit{"A", QRect(688, 200, 92, 192), opaque}, Blit{"B", QRect(466, 180, 98, 144), opaque}}},
      {5,
       {Blit{"A", QRect(516, 394, 198, 194), opaque},
        Blit{"B", QRect(158, 262, 206, 278), opaque}}},
  };
  for (const auto& [scene, blits] : expected) {
    Prefs().CurrentScene = static_cast<int16_t>(scene - 1);
    PickAScene();
    const auto sheets = SheetsOf(scene);
    ddraw::Diag().calls.clear();
    ddraw::Diag().recording = true;
    FramePass();
    ddraw::Diag().recording = false;
    std::vector<Blit> seen;
    for (const ddraw::OperationCall& c : ddraw::Diag().calls) {
      auto it = sheets.find(c.source);
      if (c.op == "Blt" && it != sheets.end()) {
        seen.push_back({it->second.first, ToQRect(c.dest), c.flags});
        EXPECT_EQ(c.surface, Display().BackSurface->Id()) << "scene " << scene;
      }
    }
    EXPECT_EQ(seen, blits) << "scene " << scene;
  }
}

// RandInteger(1, n) is 2 for r in [0.5 / (n - 1), 1.5 / (n - 1)] (both halves round to even 2).
// Draws just inside and just outside each end of that window tell 1..n from a neighbouring range.
// Sound effects are off: the calls do not depend on them.
TEST_F(Sprites, RandomCallsFollowTheExactRangeOfEachDraw) {
  StartRun(512, 384);
  InitSurfaces();
  Prefs().Settings.SoundEffects = 0;
  struct Draw {
    int scene;
    int n;              // RandInteger(1, n)
    std::string sound;  // what a 2 plays
    bool second;        // scene 5's raven: the second draw of the step
  };
  const Draw draws[] = {{1, 50, "Raven", false},
                        {2, 50, "Raven", false},
                        {5, 40, "Sheep1", false},
                        {5, 80, "Raven", true}};
  for (const Draw& d : draws) {
    const float lo = 0.5f / static_cast<float>(d.n - 1), hi = 1.5f / static_cast<float>(d.n - 1);
    const float e = lo * 1e-3f;
    const std::pair<float, bool> rs[] = {
        {lo - e, false}, {lo + e, true}, {hi - e, true}, {hi + e, false}};
    for (const auto& [r, plays] : rs) {
      Prefs().CurrentScene = static_cast<int16_t>(d.scene - 1);
      PickAScene();
      Doubles().sounds.clear();
      fp.random.script = d.second ? std::vector<float>{0.5f, r} : std::vector<float>{r, 0.5f};
      fp.random.pos = 0;
      FramePass();
      EXPECT_EQ(Doubles().Plays(d.sound), plays ? 1 : 0)
          << "scene " << d.scene << " RandInteger(1, " << d.n << ") with r = " << r;
    }
  }
}

// Every pass presents, whether the sprites moved or not: counted where the frame reaches the
// screen, the primary surface (the window only repaints what changed, so it would not notice).
TEST_F(Sprites, EveryPassPresentsOnceOnThePrimarySurface) {
  StartRun(512, 384);
  InitSurfaces();
  Prefs().CurrentScene = 2;
  PickAScene();
  const uint64_t primary = Display().PrimarySurface->Id();
  for (int pass = 1; pass <= 6; ++pass) {
    ddraw::Diag().calls.clear();
    ddraw::Diag().recording = true;
    FramePass();
    ddraw::Diag().recording = false;
    int presents = 0;
    for (const ddraw::OperationCall& c : ddraw::Diag().calls) {
      presents += c.op == "Blt" && c.surface == primary;
    }
    EXPECT_EQ(presents, 1) << "pass " << pass;
  }
}

}  // namespace
}  // namespace varnok
