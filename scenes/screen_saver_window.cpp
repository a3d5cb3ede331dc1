#include "scenes/screen_saver_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>

#include "common/build_config.h"
#include "platform/ddraw/device.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/terminate_signal.h"
#include "platform/system_calls.h"
#include "scenes/scene_api.h"
#include "scenes/scene_handlers.h"

namespace varnok {

namespace {

int16_t ShiftState(Qt::KeyboardModifiers m) {
  return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                              (m & Qt::AltModifier ? 4 : 0));
}

int16_t ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// Handlers run from Qt's event dispatch, which no error may cross. What a handler leaves
// unhandled ends the run with the report Main would give.
template <typename F>
void Guarded(F&& handler) {
  try {
    handler();
  } catch (const VbError& e) {
    ReportAndEnd(e, " in Main sub", true);
  }
}

}  // namespace

ScreenSaverWindow::ScreenSaverWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmScrnSavr");
  setWindowTitle(QString::fromUtf8(kSaverCaption));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

ScreenSaverWindow::~ScreenSaverWindow() {
  for (const auto& c : appWatch_) disconnect(c);
  for (const auto& c : screenWatch_) disconnect(c);
  ddraw::SetSurfaceAllocator(nullptr);
}

void ScreenSaverWindow::Load() {
  if (loaded_) return;
  loaded_ = true;
  home_ = QGuiApplication::primaryScreen();
  if (home_) {
    setScreen(home_);
    setGeometry(home_->geometry());
  }
  target_ = std::make_unique<WidgetPresentTarget>(this);
  ddraw::SetSurfaceAllocator(target_->Allocator());
  if (SaverWindowHandlers().Load) SaverWindowHandlers().Load();

  // A screensaver manager stops its saver with SIGTERM: the window closes and the run ends.
  OnTerminateSignal([] {
    UnloadSaverWindow();
    EndProcess(0);
  });
  auto* app = qGuiApp;
  auto changed = [this] { ScreensChanged(); };
  appWatch_.push_back(connect(app, &QGuiApplication::screenAdded, this, changed));
  appWatch_.push_back(connect(app, &QGuiApplication::screenRemoved, this, changed));
  appWatch_.push_back(connect(app, &QGuiApplication::primaryScreenChanged, this, changed));
}

void ScreenSaverWindow::Show() {
  if (!loaded_) Load();
  shown_ = true;
  CoverScreens();
  showFullScreen();
  raise();
  activateWindow();
}

void ScreenSaverWindow::MakeTopMost() {
  for (auto& c : covers_) c->raise();
  raise();
}

void ScreenSaverWindow::Unload() {
  if (unloading_) return;
  unloading_ = true;
  SaverWindow_QueryUnload();
  for (auto& c : covers_) c->hide();
  hide();
}

ddraw::WindowHandle ScreenSaverWindow::hWnd() {
  return target_ ? target_->Handle() : 0;
}

QPaintEngine* ScreenSaverWindow::paintEngine() const {
  return target_ && target_->PaintsDirectly() ? nullptr : QWidget::paintEngine();
}

void ScreenSaverWindow::paintEvent(QPaintEvent* e) {
  if (!target_) return;
  if (target_->PaintsDirectly()) {
    target_->Redraw(e->region());
  } else {
    QPainter painter(this);
    target_->Paint(painter, e->region());
  }
}

float ScreenSaverWindow::Twips(qreal logical) const {
  // Positions in device pixels, 15 twips each, as the handlers measure the mouse.
  return static_cast<float>(logical * devicePixelRatioF() * 15.0);
}

void ScreenSaverWindow::keyPressEvent(QKeyEvent* e) {
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  const auto& on = SaverWindowHandlers().KeyDown;
  if (on) Guarded([&] { on(VirtualKeyFromQt(e->key(), keypad), ShiftState(e->modifiers())); });
}

void ScreenSaverWindow::keyReleaseEvent(QKeyEvent* e) {
  // A held key repeats as presses only: its release comes once, when it is let go.
  if (e->isAutoRepeat()) return;
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  const auto& on = SaverWindowHandlers().KeyUp;
  if (on) Guarded([&] { on(VirtualKeyFromQt(e->key(), keypad), ShiftState(e->modifiers())); });
}

void ScreenSaverWindow::mousePressEvent(QMouseEvent* e) {
  const QPointF p = e->position();
  const auto& on = SaverWindowHandlers().MouseDown;
  if (on) {
    Guarded(
        [&] { on(ButtonOf(e->button()), ShiftState(e->modifiers()), Twips(p.x()), Twips(p.y())); });
  }
}

void ScreenSaverWindow::mouseMoveEvent(QMouseEvent* e) {
  const QPointF p = e->position();
  const auto& on = SaverWindowHandlers().MouseMove;
  if (on) {
    Guarded(
        [&] { on(ButtonOf(e->button()), ShiftState(e->modifiers()), Twips(p.x()), Twips(p.y())); });
  }
}

void ScreenSaverWindow::closeEvent(QCloseEvent* e) {
  if (!unloading_) {
    unloading_ = true;
    Guarded([] { SaverWindow_QueryUnload(); });
    for (auto& c : covers_) c->hide();
  }
  e->accept();
}

void ScreenSaverWindow::ForwardFromCover(QEvent* e) {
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

void ScreenSaverWindow::ScreensChanged() {
  // Screens come and go in bursts; cover them once the burst has settled into the event queue.
  if (recoverPending_) return;
  recoverPending_ = true;
  QTimer::singleShot(0, this, [this] {
    recoverPending_ = false;
    CoverScreens();
  });
}

void ScreenSaverWindow::CoverScreens() {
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
    auto cover = std::make_unique<BlackWindow>(s);
    cover->onInput = [this](QEvent* e) { ForwardFromCover(e); };
    if (shown_ && !unloading_) {
      cover->show();
      cover->raise();
    }
    covers_.push_back(std::move(cover));
  }
  if (shown_ && !unloading_) {
    showFullScreen();
    raise();
  }
}

}  // namespace varnok
