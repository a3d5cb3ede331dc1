// Measures how long a process's sound goes on after it is stopped (SIGSTOP, as a screensaver
// manager stops a saver while the screen is off), and how soon it comes back when the process
// goes on (SIGCONT). Records the monitor of the default sink, waits until sound is heard, stops
// the process, records on, then lets it go on and waits for the sound again.
//
// The recording does not ask the server for a low latency, so the sink renders as far ahead as
// the process's own stream lets it. Sound reaches the monitor when the sink renders it, at most
// the sink's configured latency before a device would play it: the time after the stop is the
// arrival of the last sound plus that latency, an upper bound.
//   varnok_after_stop PID      (needs a running audio server; prints after_stop_ms=N
//                               rendered_ms=N sink_ms=N resumed_ms=N)
#include <pulse/pulseaudio.h>
#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A recorded sample above this is sound; the server's silence is exact zeros.
constexpr int16_t kThreshold = 16;

struct Recording {
  std::mutex mutex;
  Clock::time_point lastLoud{};  // arrival of the last chunk that held sound
  Clock::time_point firstLoud{};
  bool heard = false;
};

struct Server {
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  Recording recording;
  pa_usec_t sinkLatency = 0;
  bool sinkKnown = false;
};

void OnRead(pa_stream* s, size_t, void* user) {
  auto* server = static_cast<Server*>(user);
  const void* data = nullptr;
  size_t bytes = 0;
  while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
    bool loud = false;
    if (data) {
      const auto* v = static_cast<const int16_t*>(data);
      for (size_t i = 0; i < bytes / sizeof(int16_t) && !loud; ++i)
        loud = std::abs(v[i]) > kThreshold;
    }
    pa_stream_drop(s);
    if (!loud) continue;
    std::lock_guard<std::mutex> lock(server->recording.mutex);
    server->recording.lastLoud = Clock::now();
    if (!server->recording.heard) server->recording.firstLoud = server->recording.lastLoud;
    server->recording.heard = true;
  }
}

bool Connect(Server& server) {
  server.loop = pa_threaded_mainloop_new();
  server.context = pa_context_new(pa_threaded_mainloop_get_api(server.loop), "varnok_after_stop");
  pa_context_set_state_callback(
      server.context,
      [](pa_context*, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
      },
      server.loop);
  if (pa_context_connect(server.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return false;
  pa_threaded_mainloop_start(server.loop);
  pa_threaded_mainloop_lock(server.loop);
  pa_context_state_t state;
  while ((state = pa_context_get_state(server.context)) != PA_CONTEXT_READY &&
         PA_CONTEXT_IS_GOOD(state)) {
    pa_threaded_mainloop_wait(server.loop);
  }
  bool ok = state == PA_CONTEXT_READY;
  if (ok) {
    const pa_sample_spec format{PA_SAMPLE_S16NE, 44100, 1};
    server.stream = pa_stream_new(server.context, "monitor", &format, nullptr);
    pa_stream_set_read_callback(server.stream, OnRead, &server);
    // No PA_STREAM_ADJUST_LATENCY: the recording sets no latency of its own on the sink.
    pa_buffer_attr attr{static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                        static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                        static_cast<uint32_t>(pa_usec_to_bytes(10 * PA_USEC_PER_MSEC, &format))};
    ok =
        pa_stream_connect_record(server.stream, "@DEFAULT_MONITOR@", &attr, PA_STREAM_NOFLAGS) == 0;
  }
  pa_threaded_mainloop_unlock(server.loop);
  return ok;
}

// The default sink's configured latency: how far ahead of a device it renders at most.
void AskSinkLatency(Server& server) {
  pa_threaded_mainloop_lock(server.loop);
  server.sinkKnown = false;
  pa_operation* op = pa_context_get_sink_info_by_name(
      server.context, "@DEFAULT_SINK@",
      [](pa_context*, const pa_sink_info* info, int, void* user) {
        auto* s = static_cast<Server*>(user);
        if (info) {
          s->sinkLatency = info->configured_latency;
          s->sinkKnown = true;
        }
        pa_threaded_mainloop_signal(s->loop, 0);
      },
      &server);
  while (op && pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
    pa_threaded_mainloop_wait(server.loop);
  }
  if (op) pa_operation_unref(op);
  pa_threaded_mainloop_unlock(server.loop);
}

// Waits up to `limit` for sound that arrives after `since` and has been heard for `span`.
bool WaitForSound(Server& server, Clock::time_point since, milliseconds span, milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    {
      std::lock_guard<std::mutex> lock(server.recording.mutex);
      const Recording& r = server.recording;
      if (r.heard && r.lastLoud > since && r.lastLoud - r.firstLoud >= span &&
          Clock::now() - r.lastLoud < milliseconds(100)) {
        return true;
      }
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: varnok_after_stop PID\n");
    return 2;
  }
  const pid_t pid = static_cast<pid_t>(std::atoi(argv[1]));
  Server server;
  if (!Connect(server)) {
    std::fprintf(stderr, "cannot record the default sink's monitor\n");
    return 1;
  }
  if (!WaitForSound(server, Clock::time_point{}, milliseconds(1000), milliseconds(30000))) {
    std::fprintf(stderr, "no sound heard before the stop\n");
    return 1;
  }
  AskSinkLatency(server);
  const auto stopped = Clock::now();
  kill(pid, SIGSTOP);
  std::this_thread::sleep_for(milliseconds(3000));
  Clock::time_point last;
  {
    std::lock_guard<std::mutex> lock(server.recording.mutex);
    last = server.recording.lastLoud;
    server.recording.heard = false;
  }
  const auto resumedAt = Clock::now();
  kill(pid, SIGCONT);
  const bool resumed = WaitForSound(server, resumedAt, milliseconds(0), milliseconds(5000));
  long resumedMs = -1;
  if (resumed) {
    std::lock_guard<std::mutex> lock(server.recording.mutex);
    resumedMs = static_cast<long>(
        std::chrono::duration_cast<milliseconds>(server.recording.firstLoud - resumedAt).count());
  }
  const long renderedMs =
      last > stopped
          ? static_cast<long>(std::chrono::duration_cast<milliseconds>(last - stopped).count())
          : 0;
  const long sinkMs = static_cast<long>(server.sinkLatency / PA_USEC_PER_MSEC);
  std::printf("after_stop_ms=%ld rendered_ms=%ld sink_ms=%ld resumed_ms=%ld\n", renderedMs + sinkMs,
              renderedMs, sinkMs, resumedMs);
  return server.sinkKnown ? 0 : 1;
}
