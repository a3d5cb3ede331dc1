#include "platform/pulse/pulse_output.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/dsound/audio_output.h"
#include "platform/errors.h"

namespace varnok {

namespace {

std::atomic<uint64_t> g_underruns{0};

// A server that has not answered after this long is treated as held by someone else.
constexpr pa_usec_t kOpenTimeoutUs = 5 * PA_USEC_PER_SEC;
// While the server is gone, sounds run their course silently at this step, and the output
// tries to reach the server again every few steps.
constexpr pa_usec_t kDiscardStepUs = 200 * PA_USEC_PER_MSEC;
constexpr int kStepsPerRetry = 5;
// The server is asked where it is in the stream at once when the stream starts, then less and less
// often up to every four seconds; every 50 ms while it has not started playing the stream. In
// between, what is heard moves on with this machine's clock, from which a sound device's clock
// typically drifts by less than a millisecond in four seconds.
constexpr pa_usec_t kFirstTimingStepUs = 20 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kLastTimingStepUs = 4 * PA_USEC_PER_SEC;
constexpr pa_usec_t kWaitingTimingStepUs = 50 * PA_USEC_PER_MSEC;

class PulseOutput : public AudioOutput {
 public:
  PulseOutput() = default;
  ~PulseOutput() override;

  int32_t Open(OutputFormat& format) override;
  void Start(std::shared_ptr<Mixer> mixer) override;

 private:
  enum class Phase { kIdle, kConnecting, kQueryingSink, kStreamConnecting, kReady, kFailed };

  // Everything below runs with the main loop's lock held.
  void BeginConnect();
  void ContextStateChanged();
  void SinkFound(const pa_sample_spec* sinkFormat);
  void BeginStream();
  void StreamStateChanged();
  void Failed(int32_t error);
  int32_t ConnectionFailure();
  void Close();
  void Fill();
  void Rewrite();
  void NotePosition();
  void RanDry();
  void Timer();
  void RestartTimer(pa_usec_t after);
  void RestartTimer(pa_time_event* event, pa_usec_t after);
  void AskTiming();
  void Discard();
  // On the program's thread, without the lock.
  uint64_t ChangePoint();

  pa_threaded_mainloop* loop_ = nullptr;
  pa_mainloop_api* api_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_time_event* timer_ = nullptr;
  pa_time_event* timingTimer_ = nullptr;  // asks the server where it is in the stream
  pa_defer_event* rewrite_ = nullptr;     // writes again from where the mix has changed
  pa_usec_t timingStep_ = 0;
  Phase phase_ = Phase::kIdle;
  int32_t error_ = 0;    // why the last connection failed, as a device error
  int unanswered_ = 0;   // the library's error when no server answered, or 0
  bool opened_ = false;  // Open has succeeded: failures from here on leave the sound silent
  bool timedOut_ = false;
  pa_sample_spec streamFormat_{};
  size_t frameBytes_ = 0;
  std::shared_ptr<Mixer> mixer_;
  uint64_t base_ = 0;     // mixer frame at which the current stream started
  uint64_t written_ = 0;  // mixer frame at the end of what has been written
  std::vector<float> mix_;
  std::vector<int16_t> pcm_;
  // Where the server was in the stream when last asked, for the program's thread: it must not
  // take the main loop's lock to learn it, as it asks without pause while it waits for a sound
  // to end, and would keep the main loop from feeding the server.
  struct Position {
    bool known = false;
    uint64_t base = 0;    // base_ then
    int64_t heard = 0;    // stream time being heard (µs), negative before the stream is heard
    pa_usec_t at = 0;     // when
    bool moving = false;  // the server was playing the stream, so what is heard moves on
  };
  std::mutex positionMutex_;
  Position position_;
  bool silent_ = false;  // no server: sounds move on at the real pace, unheard
  pa_usec_t silentSince_ = 0;
  uint64_t discarded_ = 0;
  int steps_ = 0;
};

PulseOutput::~PulseOutput() {
  if (mixer_) mixer_->SetHooks({});
  if (!loop_) return;
  pa_threaded_mainloop_stop(loop_);
  Close();
  if (timer_) api_->time_free(timer_);
  if (timingTimer_) api_->time_free(timingTimer_);
  if (rewrite_) api_->defer_free(rewrite_);
  pa_threaded_mainloop_free(loop_);
}

int32_t PulseOutput::Open(OutputFormat& format) {
  loop_ = pa_threaded_mainloop_new();
  if (!loop_) return kDsErrNoDriver;
  api_ = pa_threaded_mainloop_get_api(loop_);
  if (pa_threaded_mainloop_start(loop_) < 0) return kDsErrNoDriver;

  pa_threaded_mainloop_lock(loop_);
  timer_ = api_->time_new(
      api_, nullptr,
      [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
        static_cast<PulseOutput*>(self)->Timer();
      },
      this);
  timingTimer_ = api_->time_new(
      api_, nullptr,
      [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
        static_cast<PulseOutput*>(self)->AskTiming();
      },
      this);
  api_->time_restart(timingTimer_, nullptr);
  rewrite_ = api_->defer_new(
      api_,
      [](pa_mainloop_api*, pa_defer_event*, void* self) {
        static_cast<PulseOutput*>(self)->Rewrite();
      },
      this);
  api_->defer_enable(rewrite_, 0);
  RestartTimer(kOpenTimeoutUs);
  BeginConnect();
  while (phase_ != Phase::kReady && phase_ != Phase::kFailed && !timedOut_) {
    pa_threaded_mainloop_wait(loop_);
  }
  int32_t result = 0;
  if (phase_ == Phase::kFailed) {
    result = error_;
  } else if (phase_ != Phase::kReady) {
    result = kDsErrAllocated;  // no answer in time: the server is there but busy
    unanswered_ = PA_ERR_TIMEOUT;
  }
  if (result != 0 && unanswered_ != 0) {
    std::fprintf(stderr, "varnok-saver: no audio server answers (%s); no sound this run\n",
                 pa_strerror(unanswered_));
  }
  if (result == 0) {
    opened_ = true;
    api_->time_restart(timer_, nullptr);
    format = {static_cast<int>(streamFormat_.rate), streamFormat_.channels};
  } else {
    Close();
  }
  pa_threaded_mainloop_unlock(loop_);
  return result;
}

void PulseOutput::BeginConnect() {
  Close();
  phase_ = Phase::kConnecting;
  pa_proplist* props = pa_proplist_new();
  pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "The Unofficial Varnok II Screen Saver");
  pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "varnok-saver");
  pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "varnok-saver");
  context_ = pa_context_new_with_proplist(api_, nullptr, props);
  pa_proplist_free(props);
  if (!context_) return Failed(kDsErrNoDriver);
  pa_context_set_state_callback(
      context_,
      [](pa_context*, void* self) { static_cast<PulseOutput*>(self)->ContextStateChanged(); },
      this);
  // A screensaver does not start an audio server of its own.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    Failed(ConnectionFailure());
  }
}

void PulseOutput::ContextStateChanged() {
  const pa_context_state_t state = pa_context_get_state(context_);
  if (!PA_CONTEXT_IS_GOOD(state)) return Failed(ConnectionFailure());
  if (state != PA_CONTEXT_READY || phase_ != Phase::kConnecting) return;
  if (opened_) return BeginStream();  // again after a loss: keep the format the mix has
  // Play in the format of the default output, with as few conversions on the way as possible.
  phase_ = Phase::kQueryingSink;
  pa_operation* op = pa_context_get_sink_info_by_name(
      context_, "@DEFAULT_SINK@",
      [](pa_context*, const pa_sink_info* info, int eol, void* self) {
        auto* out = static_cast<PulseOutput*>(self);
        if (out->phase_ != Phase::kQueryingSink) return;
        if (info) {
          out->SinkFound(&info->sample_spec);
        } else if (eol) {
          out->SinkFound(nullptr);
        }
      },
      this);
  if (!op) return Failed(kDsErrNoDriver);
  pa_operation_unref(op);
}

void PulseOutput::SinkFound(const pa_sample_spec* sinkFormat) {
  if (!sinkFormat) return Failed(kDsErrNoDriver);  // a server without an output device
  // Mono 16-bit samples at no more than 48 kHz, so that a block of the connection's memory pool
  // holds what the server renders ahead (see kServerAheadMs); the sounds themselves are 16-bit.
  streamFormat_.format = PA_SAMPLE_S16NE;
  streamFormat_.rate =
      sinkFormat->rate > 0 ? std::min<uint32_t>(sinkFormat->rate, kMaxRateHz) : 44100;
  streamFormat_.channels = kStreamChannels;
  frameBytes_ = pa_frame_size(&streamFormat_);
  BeginStream();
}

void PulseOutput::BeginStream() {
  phase_ = Phase::kStreamConnecting;
  pa_channel_map map;
  pa_channel_map_init_auto(&map, streamFormat_.channels, PA_CHANNEL_MAP_DEFAULT);
  pa_proplist* props = pa_proplist_new();
  // Desktops lower or pause streams of this role while a call or an alert sounds (PulseAudio's
  // role modules, and PipeWire's policy, where it is "Music"): the ambient sound of a
  // screensaver is exactly the kind that should give way.
  pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
  stream_ = pa_stream_new_with_proplist(context_, "Scene sounds", &streamFormat_, &map, props);
  pa_proplist_free(props);
  if (!stream_) return Failed(kDsErrAllocated);
  pa_stream_set_state_callback(
      stream_,
      [](pa_stream*, void* self) { static_cast<PulseOutput*>(self)->StreamStateChanged(); }, this);
  pa_stream_set_write_callback(
      stream_, [](pa_stream*, size_t, void* self) { static_cast<PulseOutput*>(self)->Fill(); },
      this);
  pa_stream_set_latency_update_callback(
      stream_, [](pa_stream*, void* self) { static_cast<PulseOutput*>(self)->NotePosition(); },
      this);
  pa_stream_set_underflow_callback(
      stream_, [](pa_stream*, void* self) { static_cast<PulseOutput*>(self)->RanDry(); }, this);

  // Without the server's latency adjustment, the server renders kQueueMs - 2 * kRequestMs ahead
  // for its device and keeps kQueueMs in the stream's queue, which a rewrite can overwrite
  // without the server running short meanwhile.
  pa_buffer_attr attr;
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength =
      static_cast<uint32_t>(pa_usec_to_bytes(kQueueMs * PA_USEC_PER_MSEC, &streamFormat_));
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq =
      static_cast<uint32_t>(pa_usec_to_bytes(kRequestMs * PA_USEC_PER_MSEC, &streamFormat_));
  attr.fragsize = static_cast<uint32_t>(-1);
  // The position of what is heard is kept known by AskTiming, on a schedule of our own that
  // settles at every four seconds, rather than by the library's automatic timing updates.
  if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) <
      0) {
    Failed(kDsErrAllocated);
  }
}

void PulseOutput::StreamStateChanged() {
  const pa_stream_state_t state = pa_stream_get_state(stream_);
  if (!PA_STREAM_IS_GOOD(state)) {
    // The server went away meanwhile, or it refused the stream (its device is held).
    const bool serverThere = PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
    return Failed(serverThere ? kDsErrAllocated : ConnectionFailure());
  }
  if (state != PA_STREAM_READY || phase_ != Phase::kStreamConnecting) return;
  phase_ = Phase::kReady;
  if (silent_) {
    std::fputs("varnok-saver: the audio server is back; sound again\n", stderr);
    silent_ = false;
  }
  base_ = mixer_ ? mixer_->NextRenderStart() : 0;
  written_ = base_;
  Fill();
  timingStep_ = kFirstTimingStepUs;
  AskTiming();
  pa_threaded_mainloop_signal(loop_, 0);
}

void PulseOutput::Failed(int32_t error) {
  if (phase_ == Phase::kFailed) return;
  const bool wasReady = phase_ == Phase::kReady;
  phase_ = Phase::kFailed;
  error_ = error;
  NotePosition();
  pa_threaded_mainloop_signal(loop_, 0);
  if (!opened_ || silent_) return;
  // The server has gone (stopped, or restarted).
  // Sounds still run their course at the real pace, silently, so that nothing waits forever
  // for a sound to end; the output reaches for the server again now and then.
  if (wasReady)
    std::fputs("varnok-saver: the audio server has gone; sound continues silently\n", stderr);
  silent_ = true;
  silentSince_ = pa_rtclock_now();
  discarded_ = 0;
  steps_ = 0;
  RestartTimer(kDiscardStepUs);
}

// Why the connection to the server failed, as a device error. No server there (none running
// yet, or one restarting) or none answering keeps the device from this run only, as a device
// another program holds; a server that answers and refuses us is as good as no device.
int32_t PulseOutput::ConnectionFailure() {
  const int error = pa_context_errno(context_);
  switch (error) {
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_CONNECTIONTERMINATED:
    case PA_ERR_TIMEOUT:
      unanswered_ = error;
      return kDsErrAllocated;
    default:
      if (!opened_) {
        std::fprintf(stderr, "varnok-saver: the audio server refused the connection (%s)\n",
                     pa_strerror(error));
      }
      return kDsErrNoDriver;
  }
}

void PulseOutput::Close() {
  if (timingTimer_) api_->time_restart(timingTimer_, nullptr);
  if (stream_) {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
    pa_stream_set_latency_update_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
}

void PulseOutput::Start(std::shared_ptr<Mixer> mixer) {
  pa_threaded_mainloop_lock(loop_);
  mixer_ = std::move(mixer);
  base_ = written_ = mixer_->NextRenderStart();
  Fill();
  pa_threaded_mainloop_unlock(loop_);

  Mixer::Hooks hooks;
  hooks.changePoint = [this] { return ChangePoint(); };
  // The rewrite itself is left to the main loop's thread, which sends it as soon as it is made:
  // made here, it could wait for that thread, while what it starts from goes by.
  hooks.changed = [this] {
    pa_threaded_mainloop_lock(loop_);
    api_->defer_enable(rewrite_, 1);
    pa_threaded_mainloop_unlock(loop_);
  };
  mixer_->SetHooks(std::move(hooks));
}

// Called on the program's thread, without the main loop's lock.
uint64_t PulseOutput::ChangePoint() {
  std::lock_guard<std::mutex> lock(positionMutex_);
  if (!position_.known) return std::numeric_limits<uint64_t>::max();  // the end of the render
  int64_t heard = position_.heard;
  if (position_.moving) heard += static_cast<int64_t>(pa_rtclock_now() - position_.at);
  const int64_t due = std::max<int64_t>(0, heard + kChangeLeadMs * PA_USEC_PER_MSEC);
  return position_.base + static_cast<uint64_t>(due) * streamFormat_.rate / PA_USEC_PER_SEC;
}

// Takes the position from the server's last report rather than from the library's smoothed
// clock: that one runs on before the server has started the stream (it may first play out what
// its device had queued), and then stands still or jumps.
void PulseOutput::NotePosition() {
  Position p;
  p.base = base_;
  p.at = pa_rtclock_now();
  const pa_timing_info* timing =
      phase_ == Phase::kReady ? pa_stream_get_timing_info(stream_) : nullptr;
  if (timing) {
    // What the server had taken from the stream, less what its device still held before it.
    const int64_t taken = timing->read_index > 0
                              ? static_cast<int64_t>(pa_bytes_to_usec(
                                    static_cast<uint64_t>(timing->read_index), &streamFormat_))
                              : 0;
    p.heard = taken + static_cast<int64_t>(timing->transport_usec) -
              static_cast<int64_t>(timing->sink_usec);
    p.moving = timing->playing && pa_stream_is_corked(stream_) == 0;
    if (p.moving) p.at -= std::min<pa_usec_t>(pa_timeval_age(&timing->timestamp), p.at);
    p.known = true;
  } else if (phase_ == Phase::kReady) {
    p.known = true;  // the server has not answered yet: the stream has only begun
  }
  std::lock_guard<std::mutex> lock(positionMutex_);
  position_ = p;
}

// Writes what the server asks for, and writes again from where the mix has changed. The whole
// stretch is rendered and converted before any of it is sent, so that its blocks leave back to
// back: the server plays a rewrite's first block as soon as it arrives and must have the next
// before it is done.
void PulseOutput::Fill() {
  NotePosition();
  if (!mixer_ || phase_ != Phase::kReady) return;
  const size_t writable = pa_stream_writable_size(stream_);
  if (writable == static_cast<size_t>(-1)) return;
  const uint64_t end = written_ + writable / frameBytes_;
  const uint64_t start = std::clamp(mixer_->NextRenderStart(), base_, written_);
  if (start >= end) return;
  const size_t frames = static_cast<size_t>(end - start);
  const size_t channels = streamFormat_.channels;
  mix_.resize(frames * channels);
  mixer_->Render(mix_.data(), frames);
  pcm_.resize(mix_.size());
  ConvertToS16(mix_.data(), pcm_.data(), mix_.size());

  // A rewrite that comes late (this thread was held up since the change) starts no earlier than
  // the change point as it is now, rather than before what the server is playing: that would
  // leave the server nothing to play until the rest arrives. The sound then starts a little way
  // in, as it would have been heard.
  uint64_t from = start;
  if (start < written_) {
    const uint64_t due = ChangePoint();
    if (due != std::numeric_limits<uint64_t>::max()) from = std::clamp(due, start, written_);
  }
  if (from >= end) return;
  const int64_t seek = (static_cast<int64_t>(from) - static_cast<int64_t>(written_)) *
                       static_cast<int64_t>(frameBytes_);
  const size_t skip = static_cast<size_t>(from - start) * channels;
  if (pa_stream_write(stream_, pcm_.data() + skip, static_cast<size_t>(end - from) * frameBytes_,
                      nullptr, seek, PA_SEEK_RELATIVE) == 0) {
    written_ = end;
  }
}

// The queue ran out (this process was held up, or stopped): everything written has been heard,
// and the stream waits until it is filled again. The last report would have what is heard run on
// from where it was; until the server answers again, it stands at the end of what was written.
void PulseOutput::RanDry() {
  const uint64_t n = ++g_underruns;
  std::fprintf(stderr, "varnok-saver: the sound output ran dry (%llu)\n",
               static_cast<unsigned long long>(n));
  {
    std::lock_guard<std::mutex> lock(positionMutex_);
    position_.known = true;
    position_.base = base_;
    position_.heard =
        static_cast<int64_t>((written_ - base_) * PA_USEC_PER_SEC / streamFormat_.rate);
    position_.at = pa_rtclock_now();
    position_.moving = false;
  }
  timingStep_ = kFirstTimingStepUs;
  AskTiming();
}

void PulseOutput::Rewrite() {
  api_->defer_enable(rewrite_, 0);
  Fill();
}

// The open time-out while opening; the pace of the silent sound once the server has gone.
void PulseOutput::Timer() {
  if (!opened_) {
    timedOut_ = true;
    pa_threaded_mainloop_signal(loop_, 0);
    return;
  }
  if (!silent_) return;
  Discard();
  if (++steps_ % kStepsPerRetry == 0 && phase_ == Phase::kFailed) BeginConnect();
  RestartTimer(kDiscardStepUs);
}

// Asks the server where it is in the stream; its answer reaches NotePosition.
void PulseOutput::AskTiming() {
  if (phase_ != Phase::kReady) return;
  if (pa_operation* op = pa_stream_update_timing_info(stream_, nullptr, nullptr)) {
    pa_operation_unref(op);
  }
  const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
  if (timing && timing->playing) {
    const pa_usec_t step = timingStep_;
    timingStep_ = std::min(2 * timingStep_, kLastTimingStepUs);
    RestartTimer(timingTimer_, step);
  } else {
    RestartTimer(timingTimer_, kWaitingTimingStepUs);
  }
}

void PulseOutput::RestartTimer(pa_usec_t after) {
  RestartTimer(timer_, after);
}

void PulseOutput::RestartTimer(pa_time_event* event, pa_usec_t after) {
  struct timeval at;
  pa_timeval_add(pa_gettimeofday(&at), after);
  api_->time_restart(event, &at);
}

void PulseOutput::Discard() {
  if (!mixer_) return;
  const uint64_t due = (pa_rtclock_now() - silentSince_) * streamFormat_.rate / PA_USEC_PER_SEC;
  while (discarded_ < due) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(due - discarded_, 1u << 20));
    mixer_->Skip(n);
    discarded_ += n;
  }
}

}  // namespace

uint64_t PulseAudioUnderruns() {
  return g_underruns.load();
}

void InstallPulseAudioOutput() {
  SetAudioOutputFactory([] { return std::make_unique<PulseOutput>(); });
}

}  // namespace varnok
