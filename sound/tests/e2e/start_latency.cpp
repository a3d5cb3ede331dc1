// Measures how long a sound takes from Play to the audio server's output: plays a short tone
// burst ten times and records the server's monitor of the default sink in the same process.
// Prints the median and the largest delay. The recording path adds its own small delay, so the
// figures are upper bounds. Needs a running audio server with a source named by
// VARNOK_RECORD_SOURCE that records the default sink (Qt does not list monitor sources; a
// remapped one is listed).
#include <QAudioSource>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/dsound/direct_sound.h"
#include "platform/errors.h"
#include "platform/qt/qt_audio_output.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr int kPlays = 10;

struct Arrival {
  Clock::time_point at;
  size_t framesSoFar;
};

varnok::SharedSamples Burst(const varnok::OutputFormat& format) {
  auto d = std::make_shared<varnok::SampleData>();
  d->channels = format.channels;
  const int frames = format.rate / 20;  // 50 ms
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(0.5 * std::sin(2 * M_PI * 1000.0 * i / format.rate));
    for (int c = 0; c < format.channels; ++c) d->samples.push_back(v);
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  varnok::InstallQtAudioOutput();
  std::unique_ptr<varnok::DirectSound> device;
  try {
    device = varnok::DirectSoundCreate();
  } catch (const varnok::VbError& e) {
    std::fprintf(stderr, "no sound device: error %d\n", e.number());
    return 1;
  }
  varnok::SoundBuffer burst(device->GetMixer(), Burst(device->GetMixer()->Format()));

  QAudioDevice monitor;
  for (const QAudioDevice& d : QMediaDevices::audioInputs()) {
    if (d.id() == qgetenv("VARNOK_RECORD_SOURCE")) monitor = d;
  }
  if (monitor.isNull()) {
    std::fputs("no source named by VARNOK_RECORD_SOURCE\n", stderr);
    return 1;
  }
  QAudioFormat format;
  format.setSampleRate(kRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  QAudioSource source(monitor, format);
  source.setBufferSize(format.bytesForDuration(5000));
  QIODevice* io = source.start();
  std::vector<int16_t> recorded;
  std::vector<Arrival> arrivals;
  QObject::connect(io, &QIODevice::readyRead, [&] {
    const QByteArray bytes = io->readAll();
    const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
    recorded.insert(recorded.end(), s, s + bytes.size() / 2);
    arrivals.push_back({Clock::now(), recorded.size()});
  });

  std::vector<Clock::time_point> plays;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (static_cast<int>(plays.size()) == kPlays) {
      app.quit();
      return;
    }
    plays.push_back(Clock::now());
    burst.Play(0, 0, 0);
  });
  // The recording takes a while to start flowing; play once half a second has come in.
  QTimer wait;
  QObject::connect(&wait, &QTimer::timeout, [&] {
    if (recorded.size() < kRate / 2) return;
    wait.stop();
    timer.start(300);
  });
  wait.start(10);
  QTimer::singleShot(20000, [&] { app.quit(); });  // the recording never started
  app.exec();
  source.stop();

  // The time at which a recorded frame left the server: its chunk's arrival, less the frames
  // that came after it in that chunk.
  auto timeOfFrame = [&](size_t frame) {
    for (const Arrival& a : arrivals) {
      if (a.framesSoFar > frame) {
        return a.at - std::chrono::microseconds((a.framesSoFar - frame) * 1000000 / kRate);
      }
    }
    return Clock::time_point::max();
  };
  std::vector<double> delays;
  size_t searchFrom = 0;
  for (const auto& played : plays) {
    // The first loud frame that left the server after the play.
    for (size_t f = searchFrom; f < recorded.size(); ++f) {
      if (std::abs(recorded[f]) < 8000) continue;
      const auto at = timeOfFrame(f);
      if (at < played) continue;
      delays.push_back(std::chrono::duration<double, std::milli>(at - played).count());
      searchFrom = f + kRate / 10;  // past this burst
      break;
    }
  }
  if (delays.size() != plays.size()) {
    std::fprintf(stderr, "found %zu of %zu sounds in the recording\n", delays.size(), plays.size());
    return 1;
  }
  std::sort(delays.begin(), delays.end());
  std::printf("start latency: median %.1f ms, max %.1f ms over %zu plays\n",
              delays[delays.size() / 2], delays.back(), delays.size());
  return 0;
}
