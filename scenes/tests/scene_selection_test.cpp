// Which scene comes next, and what a scene change plays.
#include <map>

#include "common/preferences.h"
#include "common/run_state.h"
#include "scenes/scene_api.h"
#include "scenes/tests/scene_fixture.h"

namespace varnok {
namespace {

using SceneSelection = SceneTest;

// Each pass sets CurrentScene to FirstScene minus 1, as ReadINIFile does, then checks six picks in
// a row. Every pick moves one scene on and wraps from 5 back to 1.
TEST_F(SceneSelection, TheFirstSceneFollowsFirstSceneAndThenTheOrderRunsOneToFive) {
  StartRun(64, 48);
  InitSurfaces();
  for (int first = 1; first <= 5; ++first) {
    Prefs().CurrentScene = static_cast<int16_t>(first - 1);  // as the settings reader sets it
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
      PickAScene();
      shown.push_back(Prefs().CurrentScene);
    }
    std::vector<int> expected;
    // For example, first = 4 gives (3 + i) % 5 + 1 for i = 0 to 5, which is 4, 5, 1, 2, 3, 4.
    for (int i = 0; i < 6; ++i) expected.push_back((first - 1 + i) % 5 + 1);
    EXPECT_EQ(shown, expected) << "FirstScene " << first;
  }
}

// FirstScene 0 draws RandInteger(0, 5) once, and a 0 counts as 1: over evenly spread draws the
// first scene is 1 three times in ten, 2 to 4 twice each, and 5 once.
TEST_F(SceneSelection, ARandomFirstSceneFollowsTheDrawsOdds) {
  StartRun(64, 48);
  InitSurfaces();
  constexpr int kDraws = 1000;
  std::map<int, int> count;
  for (int i = 0; i < kDraws; ++i) {
    // Each draw sits in the middle of one of 1000 equal slices of [0, 1), so the counts match the
    // exact share of each result. Resetting pos makes this pick use this draw alone.
    fp.random.script = {(static_cast<float>(i) + 0.5f) / kDraws};
    fp.random.pos = 0;
    // -1 is FirstScene 0 minus 1, the random case.
    Prefs().CurrentScene = -1;
    PickAScene();
    ++count[Prefs().CurrentScene];
  }
  EXPECT_EQ(count, (std::map<int, int>{{1, 300}, {2, 200}, {3, 200}, {4, 200}, {5, 100}}));
}

TEST_F(SceneSelection, OnlyThe3rdAndLaterTransitionsClunkAndLoopsFollowTheSettings) {
  struct Case {
    int16_t backgroundNoise, soundEffects;
    std::vector<std::string> expected;  // sound calls over three scene changes
  };
  // The background loops are Wind2, Wind and Torches for scenes 1 to 3, and Gate plays and stops
  // within each. Both go with BackgroundNoise, and Clunk goes with SoundEffects. A change stops
  // the old loop before it clunks.
  const std::vector<Case> cases = {
      {1,
       1,
       {"Play Wind2 1", "Play Gate 1", "Stop Gate",  // scene 1, silent transition
        "Stop Wind2", "Play Clunk 0 hold", "Play Wind 1", "Play Gate 1", "Stop Gate", "Stop Wind",
        "Play Clunk 0 hold", "Play Torches 1", "Play Gate 1", "Stop Gate"}},
      {0, 1, {"Play Clunk 0 hold", "Play Clunk 0 hold"}},
      {1,
       0,
       {"Play Wind2 1", "Play Gate 1", "Stop Gate", "Stop Wind2", "Play Wind 1", "Play Gate 1",
        "Stop Gate", "Stop Wind", "Play Torches 1", "Play Gate 1", "Stop Gate"}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh run, so its transition count and recorded sounds do not carry
    // over from the case before.
    ResetScenes();
    ResetRunState();
    Doubles().Reset();
    Prefs().Settings.BackgroundNoise = c.backgroundNoise;
    Prefs().Settings.SoundEffects = c.soundEffects;
    // 0 makes the three picks show scenes 1, 2 and 3.
    Prefs().CurrentScene = 0;
    StartRun(64, 48);
    InitSurfaces();
    for (int i = 0; i < 3; ++i) PickAScene();
    std::vector<std::string> calls;
    for (const SoundCall& s : Doubles().sounds) {
      std::string text = s.action + " " + s.sound;
      // Only plays carry flags and hold, so they read like "Play Clunk 0 hold".
      if (s.action == "Play") text += " " + std::to_string(s.flags) + (s.hold ? " hold" : "");
      calls.push_back(text);
    }
    EXPECT_EQ(calls, c.expected) << "BackgroundNoise " << c.backgroundNoise << " SoundEffects "
                                 << c.soundEffects;
  }
}

TEST_F(SceneSelection, LeavingASceneReleasesItsSheetsAndEnteringLoadsTheNewOnes) {
  StartRun(64, 48);
  InitSurfaces();
  Prefs().CurrentScene = 1;
  PickAScene();  // scene 2
  DisplayObjects& d = Display();
  EXPECT_TRUE(d.Scene2SpritesA && d.Scene2SpritesB);
  // Scene 2 enters its animation at cell 3.
  EXPECT_EQ(TheRun().FrameA, 3);
  PickAScene();  // scene 3
  // The old scene's sheets are released. Only the new scene's two sheets are loaded, with no other
  // sheet and no backdrop.
  EXPECT_FALSE(d.Scene2SpritesA || d.Scene2SpritesB);
  EXPECT_TRUE(d.Scene3SpritesA && d.Scene3SpritesB);
  EXPECT_FALSE(d.Scene1Sprites || d.Scene4SpritesA || d.Scene5SpritesB || d.SceneBackdrop);
}

}  // namespace
}  // namespace varnok
