#include "sound/cls_sound.h"

#include <algorithm>
#include <cstdio>

#include "common/build_config.h"
#include "common/end_of_run.h"
#include "common/error_reports.h"
#include "common/helpers.h"
#include "common/preferences.h"
#include "platform/dsound/sound_buffer.h"
#include "platform/errors.h"
#include "platform/services.h"
#include "platform/system_calls.h"
#include "sound/sound_device.h"
#include "sound/sound_reports.h"

namespace varnok {

namespace {

// Shortest pause between status polls while WaitForEnd holds the thread for a sound.
constexpr uint32_t kHoldPollMs = 5;

// How long the sound has left to play once, rounded up to whole milliseconds.
uint32_t MillisecondsLeft(SoundBuffer& b) {
  const int rate = b.MixerOf()->Format().rate;
  const size_t frames = b.Samples()->Frames();
  const size_t at = static_cast<size_t>(std::max(0, b.GetCurrentPosition()));
  if (rate <= 0 || at >= frames) return 0;
  return static_cast<uint32_t>(((frames - at) * 1000 + rate - 1) / rate);
}

// A sound that cannot be loaded ends the run.
[[noreturn]] void OpenSoundFailed(const VbError& e, const std::string& strWaveFile) {
  ShowMouse();
  if (!e.detail().empty()) std::fprintf(stderr, "varnok-saver: %s\n", e.detail().c_str());
  if (e.number() == kErrFileNotFound) {
    MsgBox(kMissingSoundText, kMbSystemModal | kMbIconError, kErrorBoxTitle);
  } else {
    MsgBox(OpenSoundReport(e.number(), SRef, strWaveFile), kMbSystemModal | kMbIconError,
           kErrorBoxTitle);
    MsgBox(kDisableSoundHint, kMbOk, kAppTitle);
  }
  EndRun(1);
}

}  // namespace

clsSound::clsSound() = default;
clsSound::~clsSound() = default;

void clsSound::OpenSound(const std::string& strWaveFile, int16_t iCount) {
  SRef = 1;
  try {
    if (Prefs().Settings.SoundEnabled == 0) return;
    SRef = 2;
    copyCount_ = iCount;
    SRef = 3;
    if (copyCount_ < 1) RaiseError(kErrSubscriptOutOfRange);
    buffers_.assign(copyCount_, nullptr);
    SRef = 4;
    if (!SoundDevice) RaiseError(kErrObjectNotSet);
    buffers_[0] =
        SoundDevice->CreateSoundBufferFromFile(Prefs().InstallPath + strWaveFile + ".wav");
    SRef = 5;
    for (int i = 1; i < copyCount_; ++i) {
      buffers_[i] = SoundDevice->DuplicateSoundBuffer(*buffers_[0]);
    }
    SRef = 6;
  } catch (const VbError& e) {
    OpenSoundFailed(e, strWaveFile);
  }
}

SoundBuffer* clsSound::NextBuffer() {
  SoundBuffer* b = buffers_[currentCopy_].get();
  // The copy chosen last is reused as soon as it has finished.
  if (!(b->GetStatus() & kDsbStatusPlaying)) return b;
  if (copyCount_ <= 0) return b;
  ++currentCopy_;
  if (currentCopy_ >= copyCount_) currentCopy_ = 0;
  b = buffers_[currentCopy_].get();
  const int32_t status = b->GetStatus();
  if (status & kDsbStatusPlaying) {
    // Every copy sounds: the oldest is cut off and starts again.
    b->Stop();
    b->SetCurrentPosition(0);
  }
  if (status & kDsbStatusBufferLost) b->Restore();
  return b;
}

bool clsSound::Play(int32_t dwFlags) {
  if (Prefs().Settings.SoundEnabled == 0) return false;
  // A sound that was never loaded plays nothing, wherever it is called from.
  if (buffers_.empty()) return false;
  SoundBuffer* b = NextBuffer();
  b->SetVolume(Prefs().BackgroundVolume);
  b->Play(0, 0, dwFlags);
  playing_ = b;
  return true;
}

void clsSound::WaitForEnd() {
  if (!playing_) return;
  // No messages are processed until the sound has finished. The thread sleeps until the sound is
  // due to end and then looks again, so a wait of a second wakes it a few times, not hundreds.
  while (playing_->GetStatus() & kDsbStatusPlaying) {
    Sleep(std::max(kHoldPollMs, MillisecondsLeft(*playing_)));
  }
}

void clsSound::StopBuffer() {
  for (int i = 0; i < copyCount_ && i < static_cast<int>(buffers_.size()); ++i) {
    if (buffers_[i]) buffers_[i]->Stop();
  }
}

void clsSound::Reset() {
  buffers_.clear();
  copyCount_ = 0;
  currentCopy_ = 0;
  playing_ = nullptr;
}

SoundBuffer* clsSound::Copy(int i) const {
  if (i < 0 || i >= static_cast<int>(buffers_.size())) return nullptr;
  return buffers_[i].get();
}

}  // namespace varnok
