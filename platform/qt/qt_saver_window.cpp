// The saver run's window with Qt: a top-level widget drawn by the drawing component (straight to
// its X window where there is one), and black windows over the other screens.
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/desktop/desktop_saver_window.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/monitor_covers.h"
#include "platform/qt/qt_input.h"
#include "platform/qt/widget_present_target.h"

namespace varnok {

namespace {

class QtSaverWindow : public QWidget, public DesktopSaverWindow {
 public:
  QtSaverWindow(const std::string& caption, Events events)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        events_(std::move(events)) {
    setObjectName("frmScrnSavr");
    setWindowTitle(QString::fromStdString(caption));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }

  ~QtSaverWindow() override {
    for (const auto& c : appWatch_) disconnect(c);
    for (const auto& c : screenWatch_) disconnect(c);
  }

  void Place() override {
    home_ = QGuiApplication::primaryScreen();
    if (home_) {
      setScreen(home_);
      setGeometry(home_->geometry());
    }
    target_ = std::make_unique<WidgetPresentTarget>(this);
    auto* app = qGuiApp;
    auto changed = [this] { ScreensChanged(); };
    appWatch_.push_back(connect(app, &QGuiApplication::screenAdded, this, changed));
    appWatch_.push_back(connect(app, &QGuiApplication::screenRemoved, this, changed));
    appWatch_.push_back(connect(app, &QGuiApplication::primaryScreenChanged, this, changed));
  }

  void Show() override {
    shown_ = true;
    CoverScreens();
    showFullScreen();
    raise();
    activateWindow();
  }

  void MakeTopMost() override {
    for (auto& c : covers_) c->raise();
    raise();
  }

  void Hide() override {
    hidden_ = true;
    for (auto& c : covers_) c->hide();
    hide();
  }

  ddraw::WindowHandle Handle() override { return target_ ? target_->Handle() : 0; }
  ddraw::SurfaceAllocator* Allocator() override { return target_ ? target_->Allocator() : nullptr; }

 protected:
  QPaintEngine* paintEngine() const override {
    return target_ && target_->PaintsDirectly() ? nullptr : QWidget::paintEngine();
  }

  void paintEvent(QPaintEvent* e) override {
    if (!target_) return;
    if (target_->PaintsDirectly()) {
      target_->Redraw(e->region());
    } else {
      QPainter painter(this);
      target_->Paint(painter, e->region());
    }
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (PassKeyToFormOver(e)) return;
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (events_.keyDown) {
      events_.keyDown(VirtualKeyFromQt(e->key(), keypad), ShiftOf(e->modifiers()));
    }
  }

  void keyReleaseEvent(QKeyEvent* e) override {
    // A held key repeats as presses only: its release comes once, when it is let go.
    if (PassKeyToFormOver(e)) return;
    if (e->isAutoRepeat()) return;
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (events_.keyUp) events_.keyUp(VirtualKeyFromQt(e->key(), keypad), ShiftOf(e->modifiers()));
  }

  void mousePressEvent(QMouseEvent* e) override {
    if (ModalFormOver()) return;
    if (events_.mouseDown) {
      events_.mouseDown(ButtonsOf(e->button()), ShiftOf(e->modifiers()),
                        DevicePixels(e->position().x()), DevicePixels(e->position().y()));
    }
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    if (ModalFormOver()) return;
    if (events_.mouseMove) {
      events_.mouseMove(ButtonsOf(e->button()), ShiftOf(e->modifiers()),
                        DevicePixels(e->position().x()), DevicePixels(e->position().y()));
    }
  }

  void closeEvent(QCloseEvent* e) override {
    if (!hidden_) {
      hidden_ = true;
      if (events_.closing) events_.closing();
      for (auto& c : covers_) c->hide();
    }
    e->accept();
  }

 private:
  // A form of the program shown as this window's child (under Wayland, where the compositor keeps
  // the keyboard here while the form is up).
  QWidget* FormOver() const {
    QWindow* own = windowHandle();
    if (own == nullptr) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      QWindow* h = w->windowHandle();
      if (w != this && w->isVisible() && h != nullptr && h->transientParent() == own) return w;
    }
    return nullptr;
  }

  bool ModalFormOver() const {
    QWidget* form = FormOver();
    return form != nullptr && form->property(kModalOverFullScreen).toBool();
  }

  // The key goes to the form over this window, as if it had the keyboard.
  bool PassKeyToFormOver(QKeyEvent* e) {
    QWidget* form = FormOver();
    if (form == nullptr) return false;
    QWidget* to = form->focusWidget() != nullptr ? form->focusWidget() : form;
    QKeyEvent passed(e->type(), e->key(), e->modifiers(), e->nativeScanCode(),
                     e->nativeVirtualKey(), e->nativeModifiers(), e->text(), e->isAutoRepeat(),
                     e->count());
    QCoreApplication::sendEvent(to, &passed);
    return true;
  }

  float DevicePixels(qreal logical) const {
    return static_cast<float>(logical * devicePixelRatioF());
  }

  void ForwardFromCover(QEvent* e) {
    switch (e->type()) {
      case QEvent::KeyPress:
        keyPressEvent(static_cast<QKeyEvent*>(e));
        break;
      case QEvent::KeyRelease:
        keyReleaseEvent(static_cast<QKeyEvent*>(e));
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove: {
        // In this window's coordinates, so a move from one screen to another counts as one.
        auto* m = static_cast<QMouseEvent*>(e);
        QMouseEvent mapped(m->type(), mapFromGlobal(m->globalPosition()), m->globalPosition(),
                           m->button(), m->buttons(), m->modifiers());
        if (e->type() == QEvent::MouseMove) {
          mouseMoveEvent(&mapped);
        } else {
          mousePressEvent(&mapped);
        }
        break;
      }
      default:
        break;
    }
  }

  void ScreensChanged() {
    // Screens come and go in bursts; cover them once the burst has settled into the event queue.
    if (recoverPending_) return;
    recoverPending_ = true;
    QTimer::singleShot(0, this, [this] {
      recoverPending_ = false;
      CoverScreens();
    });
  }

  void CoverScreens() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!home_ || !screens.contains(home_.data())) home_ = QGuiApplication::primaryScreen();
    for (const auto& c : screenWatch_) disconnect(c);
    screenWatch_.clear();
    covers_.clear();
    if (!home_) return;
    // The frame keeps its size; a larger screen shows black beyond it, a smaller one clips it.
    setScreen(home_);
    setGeometry(home_->geometry());
    for (QScreen* s : screens) {
      screenWatch_.push_back(
          connect(s, &QScreen::geometryChanged, this, [this] { ScreensChanged(); }));
      if (s == home_) continue;
      auto cover = std::make_unique<MonitorCover>(s);
      cover->onInput = [this](QEvent* e) { ForwardFromCover(e); };
      if (shown_ && !hidden_) {
        cover->ShowOverScreen();
        cover->raise();
      }
      covers_.push_back(std::move(cover));
    }
    if (shown_ && !hidden_) {
      showFullScreen();
      raise();
    }
  }

  Events events_;
  std::unique_ptr<WidgetPresentTarget> target_;
  QPointer<QScreen> home_;
  std::vector<std::unique_ptr<MonitorCover>> covers_;
  std::vector<QMetaObject::Connection> appWatch_;     // screens added, removed, primary
  std::vector<QMetaObject::Connection> screenWatch_;  // each screen's geometry
  bool shown_ = false;
  bool hidden_ = false;
  bool recoverPending_ = false;
};

}  // namespace

std::unique_ptr<DesktopSaverWindow> DesktopSaverWindow::Create(const std::string& caption,
                                                               Events events) {
  return std::make_unique<QtSaverWindow>(caption, std::move(events));
}

}  // namespace varnok
