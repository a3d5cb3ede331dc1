// Entry points of the generator: one function per scene, built-in picture and sound family.
// Each returns finished pictures or samples; main.cpp writes them to disk.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "sprite_sheet.h"

namespace varnok::art {

inline constexpr int kDesignWidth = 512;
inline constexpr int kDesignHeight = 384;

struct SceneArt {
  std::string backdropFile;  // "Varnok1.BMP" .. "Varnok5.BMP"
  QImage backdrop;           // 512 x 384
  std::vector<SpriteSheet> sheets;
};

SceneArt RenderKeepScene();     // scene 1: a keep at dusk, its banner in the wind
SceneArt RenderRavenScene();    // scene 2: a dead tree under the moon, a raven on a branch
SceneArt RenderCryptScene();    // scene 3: a vaulted crypt, a wall torch and a candle
SceneArt RenderHallScene();     // scene 4: a great hall, a brazier and a swinging lantern
SceneArt RenderPastureScene();  // scene 5: a highland pasture, a grazing sheep and a tree

QImage RenderTransitionPicture();    // 320 x 240
QImage RenderPreviewPicture();       // 125 x 94
QImage RenderSetupBackground();      // 340 x 422
QImage RenderAboutBackground();      // 488 x 319
QImage RenderEnterPassBackground();  // 488 x 319
QImage RenderSplashPortrait();       // 81 x 88
QImage RenderWrongPassPortrait();    // 97 x 88
QImage RenderProgramIcon(int size);  // size x size, with alpha

struct SoundClip {
  std::string file;  // e.g. "wind.wav"
  std::vector<float> samples;
};

inline constexpr int kSampleRate = 44100;

std::vector<SoundClip> MakeWindSounds();    // wind.wav, wind2.wav
std::vector<SoundClip> MakeFireSounds();    // torches.wav, torches1.wav
std::vector<SoundClip> MakeGateSound();     // gate.wav
std::vector<SoundClip> MakeImpactSounds();  // clunk.wav, clink.wav
std::vector<SoundClip> MakeRavenSound();    // raven.wav
std::vector<SoundClip> MakeSheepSounds();   // sheep1.wav, sheep2.wav

std::string ReadmeText();

}  // namespace varnok::art
