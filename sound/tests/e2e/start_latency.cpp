// Measures how long a sound takes from Play to the audio server's output: plays a short tone
// burst over a quiet loop (as a raven call sounds over the wind) a number of times and records
// the monitor of the default sink in the same process. Prints the median and the largest delay.
// The recording path adds its own small delay, so the figures are upper bounds.
//
// With --unrecorded, nothing records the sink, so the server renders as far ahead as the saver's
// own stream lets it (a recording of the monitor would hold it to a few milliseconds), and every
// play rewrites that queue: the tool then prints how often the stream ran dry over the plays,
// the figure to watch while another process keeps the processors busy.
//   varnok_start_latency [--unrecorded] [PLAYS]     (default 10; needs a running audio server)
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/dsound/direct_sound.h"
#include "platform/errors.h"
#include "platform/pulse/pulse_output.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr int16_t kLoud = 8000;

struct Arrival {
  Clock::time_point at;
  size_t framesSoFar;
};

varnok::SharedSamples Tone(const varnok::OutputFormat& format, int frames, double hz,
                           double level) {
  auto d = std::make_shared<varnok::SampleData>();
  d->channels = format.channels;
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(level * std::sin(2 * M_PI * hz * i / format.rate));
    for (int c = 0; c < format.channels; ++c) d->samples.push_back(v);
  }
  return d;
}

// Plays at uneven moments, so that they fall anywhere in the server's cycle.
std::vector<Clock::time_point> PlayBursts(varnok::SoundBuffer& burst, int plays) {
  std::mt19937 random(12345);
  std::vector<Clock::time_point> played;
  for (int i = 0; i < plays; ++i) {
    played.push_back(Clock::now());
    burst.Play(0, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(250 + random() % 200));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  return played;
}

}  // namespace

int main(int argc, char** argv) {
  const bool unrecorded = argc > 1 && std::string(argv[1]) == "--unrecorded";
  if (unrecorded) {
    --argc;
    ++argv;
  }
  const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  varnok::InstallPulseAudioOutput();
  std::unique_ptr<varnok::DirectSound> device;
  try {
    device = varnok::DirectSoundCreate();
  } catch (const varnok::VbError& e) {
    std::fprintf(stderr, "no sound device: error %d\n", e.number());
    return 1;
  }
  const varnok::OutputFormat format = device->GetMixer()->Format();
  // A quiet loop of whole periods, well under the threshold, and a 50 ms burst above it.
  varnok::SoundBuffer loop(device->GetMixer(), Tone(format, format.rate, 200, 0.05));
  varnok::SoundBuffer burst(device->GetMixer(), Tone(format, format.rate / 20, 1000, 0.5));
  loop.Play(0, 0, varnok::kDsbPlayLooping);
  if (unrecorded) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    PlayBursts(burst, plays);
    std::printf("underruns: %llu over %d plays\n",
                static_cast<unsigned long long>(varnok::PulseAudioUnderruns()), plays);
    return 0;
  }

  pa_sample_spec recordFormat{PA_SAMPLE_S16LE, kRate, 1};
  pa_buffer_attr attr{static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                      static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                      static_cast<uint32_t>(pa_usec_to_bytes(5000, &recordFormat))};
  int error = 0;
  pa_simple* rec =
      pa_simple_new(nullptr, "varnok_start_latency", PA_STREAM_RECORD, "@DEFAULT_MONITOR@",
                    "monitor", &recordFormat, nullptr, &attr, &error);
  if (!rec) {
    std::fprintf(stderr, "cannot record the default sink: %s\n", pa_strerror(error));
    return 1;
  }
  std::mutex mutex;
  std::vector<int16_t> recorded;
  std::vector<Arrival> arrivals;
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    std::vector<int16_t> chunk(kRate / 200);  // 5 ms
    while (!stop) {
      if (pa_simple_read(rec, chunk.data(), chunk.size() * sizeof(int16_t), &error) < 0) break;
      const auto now = Clock::now();
      std::lock_guard<std::mutex> lock(mutex);
      recorded.insert(recorded.end(), chunk.begin(), chunk.end());
      arrivals.push_back({now, recorded.size()});
    }
  });

  // A server may first play out what its device had queued before the stream began (a null sink
  // that was idle holds up to two seconds of silence): the plays start once the loop is heard,
  // so that each measures a sound that starts during a run.
  const auto loopHeard = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    return std::any_of(recorded.begin(), recorded.end(),
                       [](int16_t v) { return std::abs(v) > kLoud / 10; });
  };
  for (int i = 0; i < 100 && !loopHeard(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::vector<Clock::time_point> played = PlayBursts(burst, plays);
  stop = true;
  reader.join();
  pa_simple_free(rec);

  std::lock_guard<std::mutex> lock(mutex);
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
  for (const auto& at : played) {
    for (size_t f = searchFrom; f < recorded.size(); ++f) {
      if (std::abs(recorded[f]) < kLoud) continue;
      const auto heard = timeOfFrame(f);
      if (heard < at) continue;
      delays.push_back(std::chrono::duration<double, std::milli>(heard - at).count());
      searchFrom = f + kRate / 10;  // past this burst
      break;
    }
  }
  if (delays.size() != played.size()) {
    std::fprintf(stderr, "found %zu of %zu sounds in the recording\n", delays.size(),
                 played.size());
    return 1;
  }
  std::sort(delays.begin(), delays.end());
  std::printf("start latency: median %.1f ms, max %.1f ms over %zu plays\n",
              delays[delays.size() / 2], delays.back(), delays.size());
  return 0;
}
