#include "platform/qt/qt_audio_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <vector>

#include "platform/errors.h"

namespace varnok {

namespace {

// How often the mixing thread tops up the device's queue.
constexpr int kFeedIntervalMs = 20;
// A sink that has not opened after this long is treated as held by someone else.
constexpr auto kOpenTimeout = std::chrono::seconds(5);

// Lives on the mixing thread: owns the sink and keeps its queue full.
class Feeder {
 public:
  Feeder(const QAudioDevice& device, const QAudioFormat& format)
      : device_(device), format_(format) {}
  ~Feeder() {
    delete timer_;
    if (sink_) sink_->stop();
    delete sink_;
  }

  int32_t Open() {
    sink_ = new QAudioSink(device_, format_);
    sink_->setBufferSize(format_.bytesForDuration(kAudioQueueMs * 1000));
    io_ = sink_->start();
    if (io_ && sink_->error() == QAudio::NoError) return 0;
    // The server went away between the device query and here, or refused the stream.
    return sink_->error() == QAudio::FatalError ? kDsErrNoDriver : kDsErrAllocated;
  }

  void Start(std::shared_ptr<Mixer> mixer) {
    mixer_ = std::move(mixer);
    const size_t maxFrames =
        std::max<qsizetype>(sink_->bufferSize(), 4096) / format_.bytesPerFrame();
    mix_.resize(maxFrames * format_.channelCount());
    pcm_.resize(mix_.size());
    timer_ = new QTimer;
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, [this] { Feed(); });
    timer_->start(kFeedIntervalMs);
    Feed();
  }

 private:
  void Feed() {
    if (sink_->state() == QAudio::StoppedState) {
      DiscardInRealTime();
      return;
    }
    const size_t frames = std::min<size_t>(sink_->bytesFree() / format_.bytesPerFrame(),
                                           mix_.size() / format_.channelCount());
    if (frames == 0) return;
    mixer_->Render(mix_.data(), frames);
    const size_t samples = frames * format_.channelCount();
    ConvertToS16(mix_.data(), pcm_.data(), samples);
    io_->write(reinterpret_cast<const char*>(pcm_.data()),
               static_cast<qint64>(samples * sizeof(int16_t)));
    lastFed_.start();
  }

  // The audio server has gone (it was stopped or restarted). Sounds still run their course at
  // the real pace, silently, so that nothing waits forever for a sound to end.
  void DiscardInRealTime() {
    if (!lostClock_.isValid()) {
      std::fputs("varnok-saver: the audio server has gone; sound continues silently\n", stderr);
      // Noticing can take a while (the sound system tries to reconnect); count from the last
      // time the device took sound.
      lostClock_ = lastFed_;
    }
    const auto due = static_cast<uint64_t>(lostClock_.elapsed()) * format_.sampleRate() / 1000;
    const size_t capacity = mix_.size() / format_.channelCount();
    while (discarded_ < due) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(capacity, due - discarded_));
      mixer_->Render(mix_.data(), n);
      discarded_ += n;
    }
  }

  QAudioDevice device_;
  QAudioFormat format_;
  QAudioSink* sink_ = nullptr;
  QIODevice* io_ = nullptr;
  QTimer* timer_ = nullptr;
  std::shared_ptr<Mixer> mixer_;
  std::vector<float> mix_;
  std::vector<int16_t> pcm_;
  QElapsedTimer lastFed_;
  QElapsedTimer lostClock_;
  uint64_t discarded_ = 0;
};

class QtAudioOutput : public AudioOutput {
 public:
  QtAudioOutput() = default;
  ~QtAudioOutput() override {
    if (!thread_) return;
    if (stuck_) return;  // the thread never came back from opening the sink: leave it be
    QMetaObject::invokeMethod(
        context_, [this] { feeder_.reset(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete context_;
    delete thread_;
  }

  int32_t Open(OutputFormat& format) override {
    // Asked on the program's thread, where Qt keeps its list of devices.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return kDsErrNoDriver;
    QAudioFormat qf = device.preferredFormat();
    qf.setSampleFormat(QAudioFormat::Int16);
    qf.setChannelCount(std::clamp(qf.channelCount(), 1, 2));
    if (qf.sampleRate() <= 0) qf.setSampleRate(44100);
    qf.setChannelConfig(QAudioFormat::defaultChannelConfigForChannelCount(qf.channelCount()));

    thread_ = new QThread;
    thread_->setObjectName("varnok-audio");
    context_ = new QObject;
    context_->moveToThread(thread_);
    thread_->start(QThread::HighestPriority);

    auto result = std::make_shared<std::promise<int32_t>>();
    std::future<int32_t> opened = result->get_future();
    QMetaObject::invokeMethod(context_, [this, device, qf, result] {
      feeder_ = std::make_unique<Feeder>(device, qf);
      result->set_value(feeder_->Open());
    });
    if (opened.wait_for(kOpenTimeout) != std::future_status::ready) {
      stuck_ = true;
      return kDsErrAllocated;
    }
    const int32_t rc = opened.get();
    if (rc == 0) format = {qf.sampleRate(), qf.channelCount()};
    return rc;
  }

  void Start(std::shared_ptr<Mixer> mixer) override {
    QMetaObject::invokeMethod(context_, [this, mixer] { feeder_->Start(mixer); });
  }

 private:
  QThread* thread_ = nullptr;
  QObject* context_ = nullptr;      // lives on thread_; what runs there is posted to it
  std::unique_ptr<Feeder> feeder_;  // used on thread_ only
  bool stuck_ = false;
};

}  // namespace

void InstallQtAudioOutput() {
  SetAudioOutputFactory([] { return std::make_unique<QtAudioOutput>(); });
}

}  // namespace varnok
