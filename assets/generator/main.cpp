// varnok-artgen: renders every picture and sound of the saver from code.
//
//   varnok-artgen --data DIR --builtin DIR
//       writes the install-folder data set into DIR (backdrops, sprite sheets, wave files,
//       readme, icon) and the built-in pictures into the --builtin folder: as PNG files, and
//       all together as picture_data.cpp, which the program compiles in.
//   varnok-artgen --contact-sheet OUT.png --data DIR --builtin DIR
//       composes the five scenes from an existing data set into one overview picture.
//   varnok-artgen --screens OUTDIR --data DIR
//       writes each scene at 1920 x 1080 and strips of consecutive cells of every sprite.
//
// The output bytes depend only on this program: no clock, no unseeded randomness.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "bmp_writer.h"
#include "contact_sheet.h"
#include "picture_source.h"
#include "scene_table.h"
#include "wav_writer.h"

namespace fs = std::filesystem;
using namespace varnok::art;

namespace {

void SavePng(const fs::path& file, const QImage& image) {
  if (!image.save(QString::fromStdString(file.string()), "PNG"))
    throw std::runtime_error("cannot write " + file.string());
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f << text;
  if (!f) throw std::runtime_error("cannot write " + file.string());
}

void WriteScene(const fs::path& data, const SceneArt& art) {
  WriteBmp24(data / art.backdropFile, art.backdrop);
  for (const SpriteSheet& sheet : art.sheets) {
    if (!sheet.Complete()) throw std::logic_error(sheet.file() + " has empty cells");
    WriteBmp24(data / sheet.file(), sheet.image());
  }
}

void WriteSounds(const fs::path& data, const std::vector<SoundClip>& clips) {
  for (const SoundClip& c : clips) WriteWav16(data / c.file, c.samples, kSampleRate);
}

void GenerateAll(const fs::path& data, const fs::path& builtin) {
  fs::create_directories(data);
  fs::create_directories(data / "icons");
  fs::create_directories(builtin);

  // Two workers: every job writes its own files, so the order they run in does not matter.
  auto helper = std::async(std::launch::async, [data] {
    WriteSounds(data, MakeWindSounds());
    WriteSounds(data, MakeFireSounds());
    WriteSounds(data, MakeGateSound());
    WriteSounds(data, MakeImpactSounds());
    WriteSounds(data, MakeRavenSound());
    WriteSounds(data, MakeSheepSounds());
    WriteScene(data, RenderCryptScene());
    WriteScene(data, RenderPastureScene());
  });

  WriteScene(data, RenderKeepScene());
  WriteScene(data, RenderRavenScene());
  WriteScene(data, RenderHallScene());

  const std::vector<NamedPicture> pictures = {
      {"transition", RenderTransitionPicture()},
      {"preview", RenderPreviewPicture()},
      {"setup_background", RenderSetupBackground()},
      {"about_background", RenderAboutBackground()},
      {"enterpass_background", RenderEnterPassBackground()},
      {"splash_portrait", RenderSplashPortrait()},
      {"wrongpass_portrait", RenderWrongPassPortrait()},
  };
  std::vector<NamedPicture> embedded = pictures;
  for (const NamedPicture& p : pictures) SavePng(builtin / (p.name + ".png"), p.image);
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QImage icon = RenderProgramIcon(size);
    const std::string name = "icon_" + std::to_string(size);
    SavePng(builtin / (name + ".png"), icon);
    embedded.push_back({name, icon, true});
    if (size == 256) SavePng(data / "icons" / "varnok-saver-256.png", icon);
  }
  WritePictureSource(builtin / "picture_data.cpp", embedded);
  WriteText(data / "readme.wri", ReadmeText());

  helper.get();
}

void WriteScreens(const fs::path& out, const fs::path& data) {
  fs::create_directories(out);
  for (const SceneSpec& scene : SceneTable()) {
    if (!fs::exists(data / scene.sprites.front().file)) continue;
    const std::string n = std::to_string(scene.number);
    SavePng(out / ("scene" + n + ".png"), ComposeScene(data, scene.number, 1920, 1080));
    for (size_t s = 0; s < scene.sprites.size(); ++s) {
      const auto& sprite = scene.sprites[s];
      const int len = static_cast<int>(sprite.loop.size());
      if (len < 2) continue;
      // The strip ends with the wrap back to the first cell of the loop.
      SavePng(out / ("strip" + n + "_" + std::to_string(s) + ".png"),
              LoopStrip(data, scene.number, static_cast<int>(s), 0, len + 2, 3));
    }
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: varnok-artgen --data DIR --builtin DIR\n"
               "       varnok-artgen --contact-sheet OUT.png --data DIR --builtin DIR\n"
               "       varnok-artgen --screens OUTDIR --data DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Text is drawn with the system fonts; no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  fs::path data, builtin, contact, screens;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    const fs::path v = argv[++i];
    if (a == "--data")
      data = v;
    else if (a == "--builtin")
      builtin = v;
    else if (a == "--contact-sheet")
      contact = v;
    else if (a == "--screens")
      screens = v;
    else
      return Usage();
  }
  try {
    if (!contact.empty()) {
      if (data.empty() || builtin.empty()) return Usage();
      SavePng(contact, ContactSheet(data, builtin));
    } else if (!screens.empty()) {
      if (data.empty()) return Usage();
      WriteScreens(screens, data);
    } else {
      if (data.empty() || builtin.empty()) return Usage();
      GenerateAll(data, builtin);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "varnok-artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
