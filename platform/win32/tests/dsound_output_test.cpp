// The DirectSound output heard through the system: the test records what reaches the default
// recording device (under Wine in the test command: the monitor of a PulseAudio null sink).
#include "platform/win32/dsound_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/dsound/audio_output.h"
#include "platform/dsound/dsound_flags.h"
#include "platform/dsound/sound_buffer.h"
#include "platform/errors.h"
#include "platform/win32/win_api.h"

namespace varnok {
namespace {

constexpr int kRate = 44100;
constexpr DWORD kCaptureBytes = kRate * 2 * 4;  // four seconds, mono 16-bit

class Recorder {
 public:
  Recorder() {
    if (FAILED(DirectSoundCaptureCreate(nullptr, &device_, nullptr))) return;
    WAVEFORMATEX wave{WAVE_FORMAT_PCM, 1, kRate, kRate * 2, 2, 16, 0};
    DSCBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwBufferBytes = kCaptureBytes;
    desc.lpwfxFormat = &wave;
    if (FAILED(device_->CreateCaptureBuffer(&desc, &buffer_, nullptr))) buffer_ = nullptr;
  }
  ~Recorder() {
    if (buffer_) buffer_->Release();
    if (device_) device_->Release();
  }
  bool Ready() const { return buffer_ != nullptr; }
  void Start() { buffer_->Start(0); }
  // Frames captured so far (at the capture cursor: the read cursor lags behind it by a block).
  DWORD Position() {
    DWORD capture = 0, read = 0;
    buffer_->GetCurrentPosition(&capture, &read);
    return capture / 2;
  }
  std::vector<int16_t> Take() {
    buffer_->Stop();
    void* p = nullptr;
    DWORD n = 0;
    std::vector<int16_t> out;
    if (SUCCEEDED(buffer_->Lock(0, kCaptureBytes, &p, &n, nullptr, nullptr, 0))) {
      out.assign(static_cast<int16_t*>(p), static_cast<int16_t*>(p) + n / 2);
      buffer_->Unlock(p, n, nullptr, 0);
    }
    return out;
  }

 private:
  LPDIRECTSOUNDCAPTURE device_ = nullptr;
  LPDIRECTSOUNDCAPTUREBUFFER buffer_ = nullptr;
};

SharedSamples Tone(double hz, double amplitude) {
  auto data = std::make_shared<SampleData>();
  data->channels = 1;
  data->samples.resize(kRate);  // one second, looped: a whole number of cycles
  for (size_t i = 0; i < data->samples.size(); ++i) {
    data->samples[i] =
        static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * hz * i / kRate));
  }
  return data;
}

TEST(DirectSoundOutput, ANewSoundIsHeardSoonAtTheBuffersGain) {
  InstallDirectSoundOutput();
  std::unique_ptr<AudioOutput> output = MakeAudioOutput();
  OutputFormat format;
  const int32_t opened = output->Open(format);
  if (opened == kDsErrNoDriver) GTEST_SKIP() << "no sound device (no audio server for Wine)";
  ASSERT_EQ(opened, 0);
  EXPECT_EQ(format.rate, kRate);
  EXPECT_EQ(format.channels, 1);
  Recorder recorder;
  if (!recorder.Ready()) GTEST_SKIP() << "no recording device to listen with";

  auto mixer = std::make_shared<Mixer>(format);
  output->Start(mixer);
  // -2000 hundredths of a decibel: a tenth of the amplitude.
  SoundBuffer sound(mixer, Tone(1000, 0.5), -2000);
  recorder.Start();
  // Several starts, each after a silence, so that one held up by a busy machine does not decide.
  constexpr int kStarts = 4;
  std::vector<DWORD> startedAt;
  for (int i = 0; i < kStarts; ++i) {
    Sleep(300);
    startedAt.push_back(recorder.Position());
    sound.Play(0, 0, kDsbPlayLooping);
    Sleep(400);
    sound.Stop();
  }
  Sleep(300);
  const std::vector<int16_t> heard = recorder.Take();

  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1.0 : v[v.size() / 2];
  };
  std::vector<double> delays, blockRms;
  for (DWORD at : startedAt) {
    size_t first = at;
    while (first < heard.size() && std::abs(heard[first]) < 500) ++first;
    if (first >= heard.size()) continue;
    delays.push_back((first - at) * 1000.0 / kRate);
    // The steady sound that follows, in blocks of 10 ms.
    constexpr size_t kBlock = kRate / 100;
    for (size_t b = first + 5 * kBlock; b + kBlock <= std::min(first + 30 * kBlock, heard.size());
         b += kBlock) {
      double sum = 0;
      for (size_t i = b; i < b + kBlock; ++i) sum += double(heard[i]) * heard[i];
      blockRms.push_back(std::sqrt(sum / kBlock));
    }
  }
  ASSERT_EQ(delays.size(), startedAt.size()) << "a start was never heard";
  std::printf("sound heard after Play (recording latency included), ms:");
  for (double d : delays) std::printf(" %.0f", d);
  std::printf("; underruns %llu\n", static_cast<unsigned long long>(DirectSoundUnderruns()));
  // What is written ahead (kLeadMs) is a small part of this: Wine's recording path adds from
  // about 0 to 250 ms on a busy machine, so the figures above show the 150 ms goal and the bound
  // here only catches a queue of seconds.
  EXPECT_LT(median(delays), 400.0) << "from Play until the sound reached the recording";
  // 0.5 * 0.1 peak is 0.0354 RMS, 1159 in 16 bits.
  EXPECT_NEAR(median(blockRms), 0.5 * 0.1 / std::sqrt(2.0) * 32767, 1159 * 0.05);
}

// The process ends while sounds play. Ending it takes every other thread down wherever it is,
// and under Wine a run ended now and then with a segmentation fault in a thread of the sound
// system, which an open DirectSound device keeps busy (also with the output's own thread ended
// first; never once the device was closed). So before the process goes, the output's thread
// must have ended and the device be closed.
TEST(DirectSoundOutput, StopEndsTheThreadAndClosesTheDevice) {
  InstallDirectSoundOutput();
  const int openBefore = DirectSoundDevicesOpen();
  std::unique_ptr<AudioOutput> output = MakeAudioOutput();
  OutputFormat format;
  const int32_t opened = output->Open(format);
  if (opened == kDsErrNoDriver) GTEST_SKIP() << "no sound device (no audio server for Wine)";
  ASSERT_EQ(opened, 0);
  auto mixer = std::make_shared<Mixer>(format);
  output->Start(mixer);
  SoundBuffer sound(mixer, Tone(1000, 0.5), 0);
  sound.Play(0, 0, kDsbPlayLooping);
  const uint64_t started = DirectSoundFeedPasses();
  Sleep(200);
  ASSERT_GT(DirectSoundFeedPasses(), started) << "the output's thread does not run";
  EXPECT_EQ(DirectSoundDevicesOpen(), openBefore + 1);

  StopDirectSoundOutput();
  EXPECT_EQ(DirectSoundDevicesOpen(), openBefore) << "the device is still open";
  const uint64_t stopped = DirectSoundFeedPasses();
  Sleep(100);
  EXPECT_EQ(DirectSoundFeedPasses(), stopped) << "the output's thread still runs";
  // A stopped output is still destroyed as before (the program's own end never does it).
  output.reset();
  EXPECT_EQ(DirectSoundDevicesOpen(), openBefore);
}

}  // namespace
}  // namespace varnok
