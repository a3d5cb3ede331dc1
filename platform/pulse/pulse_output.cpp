#include "platform/pulse/pulse_output.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/dsound/audio_output.h"
#include "platform/errors.h"

namespace varnok {

namespace {

std::atomic<uint64_t> g_underruns{0};

// A server that has not answered after this long is treated as held by someone else.
constexpr pa_usec_t kOpenTimeoutUs = 5 * PA_USEC_PER_SEC;
// While the server is gone, sounds run their course silently at this step.
constexpr pa_usec_t kDiscardStepUs = 200 * PA_USEC_PER_MSEC;
// Largest block rendered at once.
constexpr size_t kBlockFrames = 8192;

class PulseOutput : public AudioOutput {
 public:
  PulseOutput() = default;
  ~PulseOutput() override;

  int32_t Open(OutputFormat& format) override;
  void Start(std::shared_ptr<Mixer> mixer) override;

 private:
  // Everything below runs with the main loop's lock held.
  int32_t Connect();
  bool WaitUntil(const std::function<bool()>& done);
  void Fill();
  uint64_t ChangePoint();
  void StateChanged();
  void Timer();
  void Lost();
  void Discard();

  pa_threaded_mainloop* loop_ = nullptr;
  pa_mainloop_api* api_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_time_event* timer_ = nullptr;
  bool timedOut_ = false;
  pa_sample_spec spec_{};
  size_t frameBytes_ = 0;
  std::shared_ptr<Mixer> mixer_;
  uint64_t written_ = 0;  // end of what has been written, in frames from the stream's start
  std::vector<float> mix_;
  bool lost_ = false;
  pa_usec_t lostAt_ = 0;
  uint64_t discarded_ = 0;
};

PulseOutput::~PulseOutput() {
  if (mixer_) mixer_->SetHooks({});
  if (!loop_) return;
  pa_threaded_mainloop_stop(loop_);
  if (timer_) api_->time_free(timer_);
  if (stream_) {
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_threaded_mainloop_free(loop_);
}

int32_t PulseOutput::Open(OutputFormat& format) {
  loop_ = pa_threaded_mainloop_new();
  if (!loop_) return kDsErrNoDriver;
  api_ = pa_threaded_mainloop_get_api(loop_);
  if (pa_threaded_mainloop_start(loop_) < 0) return kDsErrNoDriver;
  pa_threaded_mainloop_lock(loop_);
  const int32_t result = Connect();
  pa_threaded_mainloop_unlock(loop_);
  if (result == 0) format = {static_cast<int>(spec_.rate), spec_.channels};
  return result;
}

// Waits on the main loop until `done` or the open time-out.
bool PulseOutput::WaitUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (timedOut_) return false;
    pa_threaded_mainloop_wait(loop_);
  }
  return true;
}

int32_t PulseOutput::Connect() {
  timer_ = api_->time_new(
      api_, nullptr,
      [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
        static_cast<PulseOutput*>(self)->Timer();
      },
      this);
  struct timeval deadline;
  pa_timeval_add(pa_gettimeofday(&deadline), kOpenTimeoutUs);
  api_->time_restart(timer_, &deadline);

  pa_proplist* props = pa_proplist_new();
  pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "The Unofficial Varnok II Screen Saver");
  pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "varnok-saver");
  pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "varnok-saver");
  context_ = pa_context_new_with_proplist(api_, nullptr, props);
  pa_proplist_free(props);
  if (!context_) return kDsErrNoDriver;
  pa_context_set_state_callback(
      context_,
      [](pa_context*, void* self) {
        pa_threaded_mainloop_signal(static_cast<PulseOutput*>(self)->loop_, 0);
      },
      this);
  // A screensaver does not start an audio server of its own: none running means no device.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return kDsErrNoDriver;
  }
  const bool answered = WaitUntil([&] {
    const pa_context_state_t s = pa_context_get_state(context_);
    return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
  });
  if (!answered) return kDsErrAllocated;
  if (pa_context_get_state(context_) != PA_CONTEXT_READY) return kDsErrNoDriver;

  // Play in the format of the default output, as few conversions as possible on the way.
  struct SinkQuery {
    PulseOutput* out;
    bool done = false;
    bool found = false;
    pa_sample_spec spec{};
  } query{this};
  pa_operation* op = pa_context_get_sink_info_by_name(
      context_, "@DEFAULT_SINK@",
      [](pa_context*, const pa_sink_info* info, int eol, void* q) {
        auto* query = static_cast<SinkQuery*>(q);
        if (info && !query->found) {
          query->found = true;
          query->spec = info->sample_spec;
        }
        if (eol) {
          query->done = true;
          pa_threaded_mainloop_signal(query->out->loop_, 0);
        }
      },
      &query);
  if (!op) return kDsErrNoDriver;
  const bool listed = WaitUntil([&] { return query.done; });
  if (!listed) {
    pa_operation_cancel(op);
    pa_operation_unref(op);
    return kDsErrAllocated;
  }
  pa_operation_unref(op);
  if (!query.found) return kDsErrNoDriver;

  const bool floatSink =
      query.spec.format == PA_SAMPLE_FLOAT32LE || query.spec.format == PA_SAMPLE_FLOAT32BE;
  spec_.format = floatSink ? PA_SAMPLE_FLOAT32NE : PA_SAMPLE_S16NE;
  spec_.rate = query.spec.rate > 0 ? query.spec.rate : 44100;
  spec_.channels = static_cast<uint8_t>(std::clamp<int>(query.spec.channels, 1, 2));
  frameBytes_ = pa_frame_size(&spec_);
  pa_channel_map map;
  pa_channel_map_init_auto(&map, spec_.channels, PA_CHANNEL_MAP_DEFAULT);

  props = pa_proplist_new();
  // Desktops duck or pause streams of this role while a call or a notification sounds; the
  // ambient sound of a screensaver is the kind of sound that should give way.
  pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
  stream_ = pa_stream_new_with_proplist(context_, "Scene sounds", &spec_, &map, props);
  pa_proplist_free(props);
  if (!stream_) return kDsErrAllocated;
  pa_stream_set_state_callback(
      stream_,
      [](pa_stream*, void* self) {
        pa_threaded_mainloop_signal(static_cast<PulseOutput*>(self)->loop_, 0);
      },
      this);

  pa_buffer_attr attr;
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kQueueMs * PA_USEC_PER_MSEC, &spec_));
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = static_cast<uint32_t>(pa_usec_to_bytes(kRequestMs * PA_USEC_PER_MSEC, &spec_));
  attr.fragsize = static_cast<uint32_t>(-1);
  // Timing updates keep the position of what is heard known between the server's requests.
  const auto flags =
      static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
  if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
    return kDsErrAllocated;
  }
  const bool connected = WaitUntil([&] {
    const pa_stream_state_t s = pa_stream_get_state(stream_);
    return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s);
  });
  if (!connected) return kDsErrAllocated;
  if (pa_stream_get_state(stream_) != PA_STREAM_READY) {
    // The server went away meanwhile, or it refused the stream (its device is held).
    return PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ? kDsErrAllocated : kDsErrNoDriver;
  }
  api_->time_restart(timer_, nullptr);
  return 0;
}

void PulseOutput::Start(std::shared_ptr<Mixer> mixer) {
  pa_threaded_mainloop_lock(loop_);
  mixer_ = std::move(mixer);
  mix_.resize(kBlockFrames * spec_.channels);
  pa_stream_set_write_callback(
      stream_, [](pa_stream*, size_t, void* self) { static_cast<PulseOutput*>(self)->Fill(); },
      this);
  pa_stream_set_underflow_callback(
      stream_,
      [](pa_stream*, void*) {
        const uint64_t n = ++g_underruns;
        std::fprintf(stderr, "varnok-saver: the sound output ran dry (%llu)\n",
                     static_cast<unsigned long long>(n));
      },
      nullptr);
  // From here on a failure of the server means the sound goes on silently.
  pa_stream_set_state_callback(
      stream_, [](pa_stream*, void* self) { static_cast<PulseOutput*>(self)->StateChanged(); },
      this);
  pa_context_set_state_callback(
      context_, [](pa_context*, void* self) { static_cast<PulseOutput*>(self)->StateChanged(); },
      this);
  Fill();
  pa_threaded_mainloop_unlock(loop_);

  Mixer::Hooks hooks;
  hooks.changePoint = [this] {
    pa_threaded_mainloop_lock(loop_);
    const uint64_t at = ChangePoint();
    pa_threaded_mainloop_unlock(loop_);
    return at;
  };
  hooks.changed = [this] {
    pa_threaded_mainloop_lock(loop_);
    Fill();
    pa_threaded_mainloop_unlock(loop_);
  };
  mixer_->SetHooks(std::move(hooks));
}

uint64_t PulseOutput::ChangePoint() {
  pa_usec_t heard = 0;
  if (lost_ || pa_stream_get_time(stream_, &heard) < 0) {
    return std::numeric_limits<uint64_t>::max();  // the end of what has been rendered
  }
  return (heard + kChangeLeadMs * PA_USEC_PER_MSEC) * spec_.rate / PA_USEC_PER_SEC;
}

// Writes what the server asks for, and writes again from where the mix has changed.
void PulseOutput::Fill() {
  if (!mixer_ || lost_ || pa_stream_get_state(stream_) != PA_STREAM_READY) return;
  const size_t writable = pa_stream_writable_size(stream_);
  if (writable == static_cast<size_t>(-1)) return;
  const uint64_t end = written_ + writable / frameBytes_;
  const uint64_t start = std::min(mixer_->NextRenderStart(), written_);
  int64_t seek = (static_cast<int64_t>(start) - static_cast<int64_t>(written_)) *
                 static_cast<int64_t>(frameBytes_);
  uint64_t at = start;
  while (at < end) {
    size_t bytes = std::min<uint64_t>(end - at, kBlockFrames) * frameBytes_;
    void* data = nullptr;
    if (pa_stream_begin_write(stream_, &data, &bytes) < 0 || bytes < frameBytes_) break;
    const size_t frames = bytes / frameBytes_;
    mixer_->Render(mix_.data(), frames);
    const size_t samples = frames * spec_.channels;
    if (spec_.format == PA_SAMPLE_FLOAT32NE) {
      std::memcpy(data, mix_.data(), samples * sizeof(float));
    } else {
      ConvertToS16(mix_.data(), static_cast<int16_t*>(data), samples);
    }
    if (pa_stream_write(stream_, data, frames * frameBytes_, nullptr, seek, PA_SEEK_RELATIVE) < 0) {
      break;
    }
    seek = 0;
    at += frames;
  }
  written_ = at;
}

// The open time-out while opening; the pace of silent sound once the server has gone.
void PulseOutput::Timer() {
  if (lost_) {
    Discard();
    return;
  }
  timedOut_ = true;
  pa_threaded_mainloop_signal(loop_, 0);
}

void PulseOutput::StateChanged() {
  if (lost_) return;
  if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)) ||
      !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) {
    Lost();
  }
}

// The server has gone (stopped or restarted). Sounds still run their course at the real pace,
// silently, so that nothing waits forever for a sound to end.
void PulseOutput::Lost() {
  lost_ = true;
  std::fputs("varnok-saver: the audio server has gone; sound continues silently\n", stderr);
  lostAt_ = pa_rtclock_now();
  discarded_ = 0;
  pa_context_rttime_restart(context_, timer_, lostAt_ + kDiscardStepUs);
}

void PulseOutput::Discard() {
  const uint64_t due = (pa_rtclock_now() - lostAt_) * spec_.rate / PA_USEC_PER_SEC;
  while (discarded_ < due) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(due - discarded_, 1u << 20));
    mixer_->Skip(n);
    discarded_ += n;
  }
  pa_context_rttime_restart(context_, timer_, pa_rtclock_now() + kDiscardStepUs);
}

}  // namespace

uint64_t PulseAudioUnderruns() {
  return g_underruns.load();
}

void InstallPulseAudioOutput() {
  SetAudioOutputFactory([] { return std::make_unique<PulseOutput>(); });
}

}  // namespace varnok
