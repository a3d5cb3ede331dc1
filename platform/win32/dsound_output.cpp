#include "platform/win32/dsound_output.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dsound/audio_output.h"
#include "platform/errors.h"
#include "platform/win32/win_api.h"

namespace varnok {

namespace {

constexpr DWORD kFrameBytes = kDirectSoundChannels * sizeof(int16_t);
constexpr DWORD kBufferBytes = kDirectSoundRateHz * kBufferMs / 1000 * kFrameBytes;
constexpr DWORD kLeadBytes = kDirectSoundRateHz * kLeadMs / 1000 * kFrameBytes;
constexpr DWORD kStartBytes = kDirectSoundRateHz * kStartMs / 1000 * kFrameBytes;

std::atomic<uint64_t> g_underruns{0};
std::atomic<uint64_t> g_feedPasses{0};
std::atomic<int> g_devicesOpen{0};

class DirectSoundOutput;

// The outputs that exist, for StopDirectSoundOutput. Never destroyed: the process may end from
// anywhere.
std::mutex& LiveMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::vector<DirectSoundOutput*>& Live() {
  static auto* live = new std::vector<DirectSoundOutput*>;
  return *live;
}

class DirectSoundOutput : public AudioOutput {
 public:
  DirectSoundOutput() {
    std::lock_guard<std::mutex> lock(LiveMutex());
    Live().push_back(this);
  }
  ~DirectSoundOutput() override {
    Stop();
    std::lock_guard<std::mutex> lock(LiveMutex());
    Live().erase(std::find(Live().begin(), Live().end(), this));
  }

  // Ends the thread and hands the buffer and the device back to the system; the output plays
  // no more.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (buffer_) {
      buffer_->Stop();
      buffer_->Release();
      buffer_ = nullptr;
    }
    if (device_) {
      // The system's count of references: none left, the device is closed.
      if (device_->Release() == 0) --g_devicesOpen;
      device_ = nullptr;
    }
  }

  int32_t Open(OutputFormat& format) override {
    HRESULT hr = DirectSoundCreate(nullptr, &device_, nullptr);
    if (FAILED(hr)) {
      device_ = nullptr;
      return hr == DSERR_ALLOCATED ? kDsErrAllocated : kDsErrNoDriver;
    }
    ++g_devicesOpen;
    // Secondary buffers need no more than the normal level; with global focus the sound plays
    // whichever window is active.
    device_->SetCooperativeLevel(GetDesktopWindow(), DSSCL_NORMAL);
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = kDirectSoundChannels;
    wave.nSamplesPerSec = kDirectSoundRateHz;
    wave.wBitsPerSample = 16;
    wave.nBlockAlign = kFrameBytes;
    wave.nAvgBytesPerSec = kDirectSoundRateHz * kFrameBytes;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS;
    desc.dwBufferBytes = kBufferBytes;
    desc.lpwfxFormat = &wave;
    hr = device_->CreateSoundBuffer(&desc, &buffer_, nullptr);
    if (FAILED(hr)) {
      buffer_ = nullptr;
      return hr == DSERR_ALLOCATED ? kDsErrAllocated : kDsErrNoDriver;
    }
    format = {kDirectSoundRateHz, kDirectSoundChannels};
    return 0;
  }

  void Start(std::shared_ptr<Mixer> mixer) override {
    mixer_ = std::move(mixer);
    Silence();
    buffer_->Play(0, 0, DSBPLAY_LOOPING);
    // The mix goes in from the write cursor on: the system may already have taken the sound
    // between the play and the write cursors.
    DWORD play = 0, write = 0;
    buffer_->GetCurrentPosition(&play, &write);
    lastPlay_ = play;
    writePos_ = write;
    written_ = (write + kBufferBytes - play) % kBufferBytes;
    // A stream that starts takes a first stretch at once (Wine: 60 ms in its first 10 ms).
    Write(kStartBytes);
    thread_ = std::thread([this] { Feed(); });
  }

 private:
  void Feed() {
    timeBeginPeriod(1);
    while (!stop_) {
      ++g_feedPasses;
      Sleep(kFeedIntervalMs);
      DWORD play = 0, write = 0;
      HRESULT hr = buffer_->GetCurrentPosition(&play, &write);
      if (hr == DSERR_BUFFERLOST) {
        if (SUCCEEDED(buffer_->Restore())) buffer_->Play(0, 0, DSBPLAY_LOOPING);
        continue;
      }
      if (FAILED(hr)) continue;
      played_ += (play + kBufferBytes - lastPlay_) % kBufferBytes;
      lastPlay_ = play;
      // Everything before the write cursor is the system's already.
      const uint64_t taken = played_ + (write + kBufferBytes - play) % kBufferBytes;
      if (taken > written_) {
        // The thread was held up until the system had taken all that was written: go on from
        // the write cursor.
        ++g_underruns;
        writePos_ = write;
        written_ = taken;
      }
      const uint64_t ahead = written_ - taken;
      if (ahead < kLeadBytes) Write(static_cast<DWORD>(kLeadBytes - ahead));
    }
    timeEndPeriod(1);
  }

  void Silence() {
    void* p = nullptr;
    DWORD n = 0;
    if (SUCCEEDED(buffer_->Lock(0, kBufferBytes, &p, &n, nullptr, nullptr, 0))) {
      std::memset(p, 0, n);
      buffer_->Unlock(p, n, nullptr, 0);
    }
  }

  // Mixes `bytes` more and puts them at the write position.
  void Write(DWORD bytes) {
    bytes -= bytes % kFrameBytes;
    const size_t samples = bytes / sizeof(int16_t);
    mix_.resize(samples);
    pcm_.resize(samples);
    mixer_->Render(mix_.data(), samples / kDirectSoundChannels);
    ConvertToS16(mix_.data(), pcm_.data(), samples);
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    HRESULT hr = buffer_->Lock(writePos_, bytes, &p1, &n1, &p2, &n2, 0);
    if (hr == DSERR_BUFFERLOST && SUCCEEDED(buffer_->Restore())) {
      hr = buffer_->Lock(writePos_, bytes, &p1, &n1, &p2, &n2, 0);
    }
    if (SUCCEEDED(hr)) {
      const auto* src = reinterpret_cast<const BYTE*>(pcm_.data());
      std::memcpy(p1, src, n1);
      if (p2) std::memcpy(p2, src + n1, n2);
      buffer_->Unlock(p1, n1, p2, n2);
    }
    // Written or not, the mix has moved on by this much: the sounds keep their pace.
    writePos_ = (writePos_ + bytes) % kBufferBytes;
    written_ += bytes;
  }

  LPDIRECTSOUND device_ = nullptr;
  LPDIRECTSOUNDBUFFER buffer_ = nullptr;
  std::shared_ptr<Mixer> mixer_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  DWORD writePos_ = 0;
  DWORD lastPlay_ = 0;
  // Bytes since the start: written, and passed by the play cursor (the start counts as written
  // up to the write cursor).
  uint64_t written_ = 0;
  uint64_t played_ = 0;
  std::vector<float> mix_;
  std::vector<int16_t> pcm_;
};

}  // namespace

void InstallDirectSoundOutput() {
  SetAudioOutputFactory([] { return std::make_unique<DirectSoundOutput>(); });
}

uint64_t DirectSoundUnderruns() {
  return g_underruns;
}

uint64_t DirectSoundFeedPasses() {
  return g_feedPasses;
}

int DirectSoundDevicesOpen() {
  return g_devicesOpen;
}

void StopDirectSoundOutput() {
  std::lock_guard<std::mutex> lock(LiveMutex());
  for (DirectSoundOutput* output : Live()) output->Stop();
}

}  // namespace varnok
