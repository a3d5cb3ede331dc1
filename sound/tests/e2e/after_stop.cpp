// Measures how long a process's sound goes on after it is stopped (SIGSTOP, as a screensaver
// manager stops a saver while the screen is off), and how soon it comes back when the process
// goes on (SIGCONT). Records the monitor of the default sink, waits until sound is heard, stops
// the process, records on, then lets it go on and waits for the sound again.
//
// The recording asks the server for no latency of its own, so the sink renders as far ahead as
// the process's stream lets it, as it would for a device. A null sink renders a stretch of sound
// the moment what it rendered before has been played, and the stretch reaches the monitor at
// once: the first frame of each stretch plays when it arrives, and every frame after it one
// frame's time later. The stretch that arrived with the least delay gives the time at which any
// frame plays (no earlier than the true time, as a delay only makes it later).
//   varnok_after_stop PID      (needs a running audio server and a null sink; prints
//                               after_stop_ms=N rendered_ms=N sink_ms=N resumed_ms=N)
#include <pulse/pulseaudio.h>
#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint32_t kRate = 44100;
// A recorded sample above this is sound; the server's silence is exact zeros.
constexpr int16_t kThreshold = 16;

// One piece of the recording as it arrived.
struct Piece {
  Clock::time_point arrival;
  uint64_t first = 0;     // frame number of its first frame
  int64_t lastLoud = -1;  // frame number of its last frame of sound, or -1
};

struct Server {
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  std::mutex mutex;
  std::vector<Piece> pieces;
  uint64_t frames = 0;
  pa_usec_t sinkLatency = 0;
  bool sinkKnown = false;
};

void OnRead(pa_stream* s, size_t, void* user) {
  auto* server = static_cast<Server*>(user);
  const void* data = nullptr;
  size_t bytes = 0;
  while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
    const size_t n = bytes / sizeof(int16_t);
    std::lock_guard<std::mutex> lock(server->mutex);
    Piece piece{Clock::now(), server->frames};
    if (data) {
      const auto* v = static_cast<const int16_t*>(data);
      for (size_t i = n; i-- > 0;) {
        if (std::abs(v[i]) > kThreshold) {
          piece.lastLoud = static_cast<int64_t>(piece.first + i);
          break;
        }
      }
    }
    server->pieces.push_back(piece);
    server->frames += n;
    pa_stream_drop(s);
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
  if (pa_context_connect(server.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return false;
  }
  pa_threaded_mainloop_start(server.loop);
  pa_threaded_mainloop_lock(server.loop);
  pa_context_state_t state;
  while ((state = pa_context_get_state(server.context)) != PA_CONTEXT_READY &&
         PA_CONTEXT_IS_GOOD(state)) {
    pa_threaded_mainloop_wait(server.loop);
  }
  bool ok = state == PA_CONTEXT_READY;
  if (ok) {
    const pa_sample_spec format{PA_SAMPLE_S16NE, kRate, 1};
    server.stream = pa_stream_new(server.context, "monitor", &format, nullptr);
    pa_stream_set_read_callback(server.stream, OnRead, &server);
    // Without PA_STREAM_ADJUST_LATENCY the recording sets no latency on the sink.
    pa_buffer_attr attr{static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                        static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                        static_cast<uint32_t>(pa_usec_to_bytes(10 * PA_USEC_PER_MSEC, &format))};
    ok =
        pa_stream_connect_record(server.stream, "@DEFAULT_MONITOR@", &attr, PA_STREAM_NOFLAGS) == 0;
  }
  pa_threaded_mainloop_unlock(server.loop);
  return ok;
}

// The default sink's configured latency: how far ahead of its device it renders at most.
void AskSinkLatency(Server& server) {
  pa_threaded_mainloop_lock(server.loop);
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

// The first piece with sound that arrived after `since`, if any.
const Piece* FirstLoudAfter(const std::vector<Piece>& pieces, Clock::time_point since) {
  for (const Piece& p : pieces) {
    if (p.arrival > since && p.lastLoud >= 0) return &p;
  }
  return nullptr;
}

// Waits up to `limit` until sound has been arriving for `span` and still arrives.
bool WaitForSound(Server& server, milliseconds span, milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    {
      std::lock_guard<std::mutex> lock(server.mutex);
      const auto now = Clock::now();
      const Piece* first = FirstLoudAfter(server.pieces, now - span - milliseconds(100));
      const Piece* recent = FirstLoudAfter(server.pieces, now - milliseconds(100));
      if (first && recent && recent->arrival - first->arrival >= span - milliseconds(100)) {
        return true;
      }
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

long Ms(Clock::duration d) {
  return static_cast<long>(std::chrono::duration_cast<milliseconds>(d).count());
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
  if (!WaitForSound(server, milliseconds(1000), milliseconds(30000))) {
    std::fprintf(stderr, "no sound heard before the stop\n");
    return 1;
  }
  AskSinkLatency(server);
  const auto stopped = Clock::now();
  kill(pid, SIGSTOP);
  std::this_thread::sleep_for(milliseconds(3000));
  const auto resumed = Clock::now();
  kill(pid, SIGCONT);
  std::this_thread::sleep_for(milliseconds(2000));

  std::lock_guard<std::mutex> lock(server.mutex);
  // The sink's clock, from the stretch without changes to the mix: the last second before the
  // stop and the stop itself (a change makes the sink render part of the stream again). A piece
  // that arrives well after the one before it starts a stretch.
  const auto gap = std::chrono::microseconds(server.sinkLatency / 2);
  Clock::time_point firstPlayed = Clock::time_point::max();
  Clock::time_point before{};
  int64_t lastLoud = -1;
  Clock::time_point lastLoudArrival{};
  for (const Piece& p : server.pieces) {
    const bool starts = p.arrival - before > gap;
    before = p.arrival;
    if (p.arrival < stopped - milliseconds(1000) || p.arrival >= resumed) continue;
    if (starts) {
      const auto offset = std::chrono::microseconds(p.first * 1000000 / kRate);
      firstPlayed = std::min(firstPlayed, p.arrival - offset);
    }
    if (p.lastLoud >= 0) {
      lastLoud = p.lastLoud;
      lastLoudArrival = p.arrival;
    }
  }
  if (lastLoud < 0 || firstPlayed == Clock::time_point::max()) {
    std::fprintf(stderr, "no sound recorded around the stop\n");
    return 1;
  }
  const auto lastPlayed =
      firstPlayed + std::chrono::microseconds(static_cast<uint64_t>(lastLoud) * 1000000 / kRate);
  const Piece* back = FirstLoudAfter(server.pieces, resumed);
  std::printf("after_stop_ms=%ld rendered_ms=%ld sink_ms=%ld resumed_ms=%ld\n",
              Ms(lastPlayed - stopped), Ms(lastLoudArrival - stopped),
              static_cast<long>(server.sinkLatency / PA_USEC_PER_MSEC),
              back ? Ms(back->arrival - resumed) : -1);
  return server.sinkKnown ? 0 : 1;
}
