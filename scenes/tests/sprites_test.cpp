// The sprites of each scene: which cells they show, where, in which order, and the random calls.
#include <map>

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
    EXPECT_EQ(ddraw::Diag().calls[0].dest.ToQRect(), c.expected) << c.width;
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
      blits.push_back({c.source, c.dest.ToQRect(), c.src.ToQRect(), c.flags});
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

}  // namespace
}  // namespace varnok
