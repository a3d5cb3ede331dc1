/*
 * Implements the Qt forms backend. Every control gets a QtPeer that builds the matching widget,
 * marks it for the input filter and copies the control's properties onto it: all at once at first,
 * then one at a time as Changed reports them. A child's widget is made inside its parent control's
 * widget, found through WidgetOf; a form's window is a FormWidget whose owner, flags and modality
 * ApplyWindow sets. The layer, not Qt, moves focus, scrolls, ticks and presses; the widgets only
 * show the result. QtForms also measures and draws text, reads the palette and the screen, and
 * keeps a QtFormInput filter for as long as it lives.
 */
#include "platform/qt/qt_forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTextCursor>
#include <QWindow>

#include "platform/qt/qt_form_input.h"
#include "platform/qt/qt_form_widgets.h"
#include "platform/qt/qt_input.h"

namespace varnok {

namespace {

// A Wayland compositor keeps a client's other windows behind its full-screen one unless they
// belong to it (sway shows them over it then): a top-most form with no owner, shown while one of
// the program's windows fills a screen, is made that window's child. The compositor leaves the
// keyboard with the full-screen window, which passes keys on to the form; a modal form therefore
// does not block it, and it ignores its own pointer input while the form is up.
void KeepOverFullScreen(QWidget* form) {
  // Only Wayland platforms are handled; elsewhere the form is left as it is.
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  // Only a window that has no parent and asks to stay on top is tied to a full-screen window.
  if (form->parentWidget() != nullptr || !(form->windowFlags() & Qt::WindowStaysOnTopHint)) return;
  // Creates the native window; without it, windowHandle would be null.
  form->winId();
  QWindow* own = form->windowHandle();
  if (own == nullptr) return;
  // The first visible, full-screen top-level window that takes focus becomes the transient parent.
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    // The covers of the other screens take no focus; the window with the run does.
    if (w != own && w->isVisible() && (w->windowStates() & Qt::WindowFullScreen) &&
        !(w->flags() & Qt::WindowDoesNotAcceptFocus)) {
      own->setTransientParent(w);
      const bool modal = form->windowModality() != Qt::NonModal;
      // The form's own modality is recorded in the property before the modality is cleared; a form
      // that was not modal records false.
      form->setProperty(kModalOverFullScreen, modal);
      if (modal) form->setWindowModality(Qt::NonModal);
      return;
    }
  }
}

// A label: the text only; its input goes to the layer like any other widget's.
class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(QWidget* parent) : QLabel(parent) {
    // Plain text, so a caption is never read as rich text.
    setTextFormat(Qt::PlainText);
    // Qt drops a move with no button held at a widget without tracking; the layer decides where
    // it goes (the splash ends on any movement over it).
    setMouseTracking(true);
  }
};

// A horizontal scroll bar that shows a focus mark while it has the keyboard (the style's own
// scroll bars show none, and a keyboard user could not see where the keys go).
class ScrollBarWidget : public QScrollBar {
 public:
  ScrollBarWidget(Control& control, QWidget* parent)
      : QScrollBar(Qt::Horizontal, parent), control_(control) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    // The base bar is painted first, then a dotted rectangle one pixel inside its edge is drawn
    // over it.
    QScrollBar::paintEvent(e);
    if (!control_.HasFocus()) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }

 private:
  Control& control_;
};

// Maps Qt's slider actions to the layer's; SliderMove and every other action count as Track.
ScrollAction ToScrollAction(int qtAction) {
  switch (qtAction) {
    case QAbstractSlider::SliderSingleStepSub:
      return ScrollAction::SmallLess;
    case QAbstractSlider::SliderSingleStepAdd:
      return ScrollAction::SmallMore;
    case QAbstractSlider::SliderPageStepSub:
      return ScrollAction::LargeLess;
    case QAbstractSlider::SliderPageStepAdd:
      return ScrollAction::LargeMore;
    case QAbstractSlider::SliderToMinimum:
      return ScrollAction::ToMin;
    case QAbstractSlider::SliderToMaximum:
      return ScrollAction::ToMax;
    default:
      return ScrollAction::Track;
  }
}

Qt::Alignment ToQAlignment(const Label& label) {
  // Labels sit at the top or are centred vertically; Alignment::Left, and any value not listed,
  // gives left alignment.
  const Qt::Alignment vertical = label.CentredVertically() ? Qt::AlignVCenter : Qt::AlignTop;
  switch (label.GetAlignment()) {
    case Alignment::Right:
      return Qt::AlignRight | vertical;
    case Alignment::Center:
      return Qt::AlignHCenter | vertical;
    case Alignment::Left:
      break;
  }
  return Qt::AlignLeft | vertical;
}

QString RgbText(Colour c) {
  // A CSS colour for style sheets, such as rgb(255, 0, 0).
  return QStringLiteral("rgb(%1, %2, %3)").arg(Red(c)).arg(Green(c)).arg(Blue(c));
}

class QtPeer : public QObject, public ControlPeer {
 public:
  // The widget exists before any property is applied to it.
  explicit QtPeer(Control& control) : control_(control) {
    Build();
    ApplyAll();
  }
  // widget_ is a QPointer, so if Qt has already deleted the widget along with its parent, nothing
  // is deleted here.
  ~QtPeer() override { delete widget_.data(); }

  QWidget* Widget() const { return widget_; }

  void Changed(Property what) override {
    if (!widget_) return;
    // Only a Look change that flips a text box between single-line and multi-line rebuilds the
    // widget; every other change updates the existing one.
    if (what == Property::Look && control_.Kind() == ControlKind::TextBox &&
        static_cast<TextBox&>(control_).MultiLine() != multiLine_) {
      // A text box becomes multi-line before it is shown; it is made again as one.
      delete widget_.data();
      // The old widget is gone, and a widget of the other kind takes its place with every property
      // applied again.
      Build();
      ApplyAll();
      return;
    }
    Apply(what);
  }
  void SetFocus() override {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
  }
  void Activate() override {
    if (!widget_) return;
    widget_->raise();
    widget_->activateWindow();
  }
  Size OuterSize() const override {
    if (!widget_) return {};
    // frameGeometry includes a window's frame, so a bordered form's outer size is larger than its
    // client size.
    const QSize s = widget_->frameGeometry().size();
    return {s.width(), s.height()};
  }
  RgbImage Snapshot() override {
    // Returns an empty image when the widget is gone.
    return widget_ ? FromQImage(widget_->grab().toImage()) : RgbImage{};
  }
  uintptr_t NativeHandle() const override {
    // winId creates a native window for the widget if it has none; 0 when the widget is gone.
    return widget_ ? static_cast<uintptr_t>(widget_->winId()) : 0;
  }

 private:
  QWidget* ParentWidget() const {
    Container* parent = control_.Parent();
    // Null for a control without a parent, or whose parent has no Qt widget; the new widget is
    // then a top-level window.
    return parent != nullptr ? WidgetOf(*parent) : nullptr;
  }

  void Build() {
    QWidget* parent = ParentWidget();
    switch (control_.Kind()) {
      case ControlKind::Form: {
        auto& form = static_cast<Form&>(control_);
        // Made without an owner; ApplyWindow later sets the owner, flags and modality from the
        // form's properties.
        auto* w = new FormWidget(form, nullptr);
        w->setWindowIcon(ProgramQIcon());
        widget_ = w;
        break;
      }
      case ControlKind::Label:
        widget_ = new LabelWidget(parent);
        break;
      case ControlKind::CheckBox:
        // Ticked by the layer (a click or Space); the box only shows it.
        widget_ = new QCheckBox(parent);
        break;
      case ControlKind::CommandButton: {
        auto* button = new QPushButton(parent);
        // Not an auto default, so the button does not take the default role when it gets focus;
        // the default comes only from the Buttons property.
        button->setAutoDefault(false);
        widget_ = button;
        break;
      }
      case ControlKind::HScrollBar: {
        auto* bar = new ScrollBarWidget(control_, parent);
        // The arrows, the track and the thumb are the bar's own; what they ask for is the
        // layer's to do (the value shown is always the control's).
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
          auto& control = static_cast<HScrollBar&>(control_);
          control.UserScrolls(ToScrollAction(action), bar->sliderPosition());
          bar->setSliderPosition(control.Value());
        });
        widget_ = bar;
        break;
      }
      case ControlKind::TextBox:
        widget_ = MakeTextWidget(parent);
        break;
      case ControlKind::PictureBox:
      case ControlKind::Image:
        widget_ = new PictureWidget(control_, parent);
        break;
    }
    // Whatever its kind, every widget is named after its control, marked for the filter, kept off
    // Qt's focus chain and tracks the mouse with no button held.
    widget_->setObjectName(QString::fromStdString(control_.Name()));
    MarkWidget(widget_, control_);
    // The layer moves the keyboard (Tab, clicks); Qt's own focus chain never does.
    widget_->setFocusPolicy(Qt::NoFocus);
    widget_->setMouseTracking(true);
  }

  QWidget* MakeTextWidget(QWidget* parent) {
    auto& box = static_cast<TextBox&>(control_);
    multiLine_ = box.MultiLine();
    if (multiLine_) {
      auto* edit = new QPlainTextEdit(parent);
      // textChanged also fires on programmatic changes, but Apply blocks the widget's signals
      // while it sets text, so only user edits reach UserSetsText.
      connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
        static_cast<TextBox&>(control_).UserSetsText(edit->toPlainText().toStdString());
      });
      return edit;
    }
    auto* edit = new QLineEdit(parent);
    // textEdited fires only for user edits, not for setText.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
      static_cast<TextBox&>(control_).UserSetsText(text.toStdString());
    });
    return edit;
  }

  void ApplyAll() {
    // Applies every property in kPropertiesOfANewPeer, in that list's order.
    for (Property p : kPropertiesOfANewPeer) Apply(p);
  }

  void Apply(Property what) {
    // Signals stay blocked while a property is applied, so the widget's change signals do not
    // report the layer's own changes back to it as user input.
    const QSignalBlocker quiet(widget_);
    switch (what) {
      case Property::Geometry:
        ApplyGeometry();
        break;
      case Property::Visible:
        ApplyVisible();
        break;
      case Property::Enabled:
        widget_->setEnabled(control_.Enabled());
        // A picture box's rendering is fetched again after a change of enabled state, and likewise
        // after a change of colours.
        if (control_.Kind() == ControlKind::PictureBox) ApplyPicture();
        break;
      case Property::Font:
        widget_->setFont(ToQFont(control_.GetFont()));
        break;
      case Property::Colours:
        ApplyColours();
        if (control_.Kind() == ControlKind::PictureBox) ApplyPicture();
        break;
      case Property::Caption:
        ApplyCaption();
        break;
      case Property::Value:
        ApplyValue();
        break;
      case Property::Look:
        ApplyLook();
        break;
      case Property::Picture:
        ApplyPicture();
        break;
      case Property::TabOrder:
        break;  // the layer's
      case Property::Buttons:
        if (control_.Kind() == ControlKind::CommandButton) {
          static_cast<QPushButton*>(widget_.data())
              ->setDefault(static_cast<CommandButton&>(control_).Default());
        }
        break;
      case Property::ZOrder:
        widget_->raise();
        break;
      case Property::Window:
        ApplyWindow();
        break;
      case Property::Appended:
        ApplyAppended();
        break;
      case Property::Pressed:
        // Only button widgets show a pressed state; other kinds ignore it.
        if (auto* button = qobject_cast<QAbstractButton*>(widget_)) {
          button->setDown(control_.Pressed());
        }
        break;
      case Property::Focus:
        widget_->update();
        break;
    }
  }

  // Only the added text is laid out, so a long text loaded a piece at a time stays quick.
  void ApplyAppended() {
    if (control_.Kind() != ControlKind::TextBox) return;
    auto& box = static_cast<TextBox&>(control_);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_)) {
      // The added text is the last Appended() bytes of Text(): with "abcdef" and 2 appended, "ef"
      // is inserted at the end of the document. The count must not exceed the text's size.
      const std::string& all = box.Text();
      QTextCursor end(plain->document());
      end.movePosition(QTextCursor::End);
      end.insertText(QString::fromUtf8(all.data() + all.size() - box.Appended(),
                                       static_cast<qsizetype>(box.Appended())));
    } else {
      // A single-line box is given its whole text again.
      ApplyCaption();
    }
  }

  void ApplyGeometry() {
    const Rect r = control_.Bounds();
    if (control_.Kind() == ControlKind::Form) {
      widget_->move(r.left, r.top);
      // A sizable form first drops any fixed size set earlier, so the user can resize it again;
      // any other form gets a fixed size.
      if (static_cast<Form&>(control_).GetBorderStyle() == BorderStyle::Sizable) {
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget_->resize(r.width, r.height);
      } else {
        widget_->setFixedSize(r.width, r.height);
      }
      return;
    }
    // A child's bounds lie inside its parent's border: with a border of 2, a control at left 10 is
    // placed at x 12. The parent must be set for every control except a form.
    const int b = control_.Parent()->BorderWidth();
    widget_->setGeometry(r.left + b, r.top + b, r.width, r.height);
    // A picture box's rendering is fetched again after its bounds change.
    if (control_.Kind() == ControlKind::PictureBox) ApplyPicture();
  }

  void ApplyVisible() {
    if (control_.Kind() != ControlKind::Form) {
      widget_->setVisible(control_.Visible());
      return;
    }
    if (!control_.Visible()) {
      widget_->hide();
      return;
    }
    // Each time a form is shown, it is first tied to a full-screen window where that applies.
    KeepOverFullScreen(widget_);
    widget_->show();
  }

  void ApplyColours() {
    QPalette pal = widget_->palette();
    switch (control_.Kind()) {
      case ControlKind::Form:
        pal.setColor(QPalette::Window, ToQColor(control_.BackColor()));
        break;
      case ControlKind::Label: {
        auto& label = static_cast<Label&>(control_);
        pal.setColor(QPalette::Window, ToQColor(label.BackColor()));
        pal.setColor(QPalette::WindowText, ToQColor(label.ForeColor()));
        pal.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(label.DisabledForeColor()));
        break;
      }
      case ControlKind::TextBox:
        // A text box's colours go through ApplyLook, which sets them by style sheet for a password
        // box and by palette otherwise.
        ApplyLook();
        return;
      default:
        return;  // the style's own colours
    }
    widget_->setPalette(pal);
  }

  void ApplyCaption() {
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    switch (control_.Kind()) {
      case ControlKind::Form:
        widget_->setWindowTitle(text(static_cast<Form&>(control_).Caption()));
        break;
      case ControlKind::Label:
        static_cast<QLabel*>(widget_.data())
            ->setText(text(static_cast<Label&>(control_).Caption()));
        break;
      case ControlKind::CheckBox:
        static_cast<QCheckBox*>(widget_.data())
            ->setText(text(static_cast<CheckBox&>(control_).Caption()));
        break;
      case ControlKind::CommandButton:
        static_cast<QPushButton*>(widget_.data())
            ->setText(text(static_cast<CommandButton&>(control_).Caption()));
        break;
      case ControlKind::TextBox: {
        const QString t = text(static_cast<TextBox&>(control_).Text());
        if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
          // Equal text is not set again, because setText and setPlainText reset the cursor and
          // clear the undo history.
          if (line->text() != t) line->setText(t);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_)) {
          if (plain->toPlainText() != t) plain->setPlainText(t);
        }
        break;
      }
      default:
        break;
    }
  }

  void ApplyValue() {
    switch (control_.Kind()) {
      case ControlKind::CheckBox:
        static_cast<QCheckBox*>(widget_.data())
            ->setChecked(static_cast<CheckBox&>(control_).Value() != 0);
        break;
      case ControlKind::HScrollBar: {
        auto& bar = static_cast<HScrollBar&>(control_);
        auto* w = static_cast<QScrollBar*>(widget_.data());
        // The range and steps are set before the value, so the value is clamped to the new range
        // rather than the old one.
        w->setRange(bar.Min(), bar.Max());
        w->setSingleStep(bar.SmallChange());
        w->setPageStep(bar.LargeChange());
        w->setValue(bar.Value());
        break;
      }
      case ControlKind::TextBox:
        // For a text box, the Value property means selecting all of its text.
        if (auto* line = qobject_cast<QLineEdit*>(widget_)) line->selectAll();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_)) plain->selectAll();
        break;
      default:
        break;
    }
  }

  void ApplyLook() {
    if (control_.Kind() == ControlKind::Label) {
      auto& label = static_cast<Label&>(control_);
      auto* w = static_cast<QLabel*>(widget_.data());
      w->setAlignment(ToQAlignment(label));
      w->setWordWrap(label.WordWrap());
      w->setAutoFillBackground(label.Opaque());
      return;
    }
    if (control_.Kind() != ControlKind::TextBox) return;
    auto& box = static_cast<TextBox&>(control_);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_)) {
      plain->setReadOnly(box.Locked());
      QPalette pal = plain->palette();
      pal.setColor(QPalette::Base, ToQColor(box.BackColor()));
      pal.setColor(QPalette::Text, ToQColor(box.ForeColor()));
      plain->setPalette(pal);
      return;
    }
    auto* line = static_cast<QLineEdit*>(widget_.data());
    line->setReadOnly(box.Locked());
    // A MaxLength of 0 puts no limit of the control's own, and is given to Qt as 32767.
    line->setMaxLength(box.MaxLength() > 0 ? box.MaxLength() : 32767);
    if (box.PasswordChar() != 0) {
      // The password character goes into the style sheet as its unsigned byte value, so '*'
      // becomes 42 and a byte above 127 stays positive.
      line->setEchoMode(QLineEdit::Password);
      // The given character whatever the style's own; no context menu and no input method, so
      // nothing offers the typed text to another program (or takes a run's input grab away).
      line->setStyleSheet(
          QStringLiteral("QLineEdit { background: %1; color: %2; "
                         "lineedit-password-character: %3; }"
                         "QLineEdit:disabled { background: rgb(192, 192, 192); }")
              .arg(RgbText(box.BackColor()), RgbText(box.ForeColor()))
              .arg(static_cast<int>(static_cast<unsigned char>(box.PasswordChar()))));
      line->setContextMenuPolicy(Qt::NoContextMenu);
      line->setAttribute(Qt::WA_InputMethodEnabled, false);
    } else {
      // Without a password character, the style sheet is cleared and the colours go back to the
      // palette.
      line->setEchoMode(QLineEdit::Normal);
      line->setStyleSheet(QString());
      QPalette pal = line->palette();
      pal.setColor(QPalette::Base, ToQColor(box.BackColor()));
      pal.setColor(QPalette::Text, ToQColor(box.ForeColor()));
      line->setPalette(pal);
    }
  }

  void ApplyPicture() {
    switch (control_.Kind()) {
      case ControlKind::PictureBox:
        static_cast<PictureWidget*>(widget_.data())
            ->SetPicture(static_cast<PictureBox&>(control_).Rendered());
        break;
      case ControlKind::Image:
        static_cast<PictureWidget*>(widget_.data())
            ->SetPicture(static_cast<Image&>(control_).Picture());
        break;
      case ControlKind::Form:
        // A form's picture is painted by FormWidget, so only a repaint is requested.
        widget_->update();
        break;
      default:
        break;
    }
  }

  void ApplyWindow() {
    if (control_.Kind() != ControlKind::Form) return;
    auto& form = static_cast<Form&>(control_);
    // The flags are built afresh each time: a frameless dialog, or a title bar with a close button
    // only when the form has a control box, plus stay-on-top when the form is top-most.
    Qt::WindowFlags flags = Qt::Dialog;
    if (form.GetBorderStyle() == BorderStyle::None) {
      flags |= Qt::FramelessWindowHint;
    } else {
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (form.ControlBox()) flags |= Qt::WindowCloseButtonHint;
    }
    if (form.TopMost()) flags |= Qt::WindowStaysOnTopHint;
    QWidget* owner = form.Owner() != nullptr ? WidgetOf(*form.Owner()) : nullptr;
    const Qt::WindowModality modality = form.Modal() ? Qt::ApplicationModal : Qt::NonModal;
    // Nothing is done when the flags, owner and modality already match, since changing a shown
    // window's flags hides it.
    if (flags == widget_->windowFlags() && owner == widget_->parentWidget() &&
        modality == widget_->windowModality()) {
      return;
    }
    // Changing the flags of a shown window hides it; it comes back in the same place.
    const bool shown = widget_->isVisible();
    if (owner != widget_->parentWidget()) {
      // setParent takes the flags too, so the owner and the flags change in one call.
      widget_->setParent(owner, flags);
    } else {
      widget_->setWindowFlags(flags);
    }
    // Qt applies a modality change only to a hidden window, so a form that is shown keeps its old
    // modality.
    if (!shown) widget_->setWindowModality(modality);
    // The bounds are set again after the parent or flags change, and then a window that was shown
    // is shown again.
    ApplyGeometry();
    if (shown) widget_->show();
  }

  Control& control_;
  QPointer<QWidget> widget_;
  bool multiLine_ = false;
};

}  // namespace

QWidget* WidgetOf(const Control& control) {
  // Null for a control with no peer, or with a peer of another kind.
  auto* peer = dynamic_cast<QtPeer*>(control.Peer());
  return peer != nullptr ? peer->Widget() : nullptr;
}

std::unique_ptr<ControlPeer> QtForms::CreatePeer(Control& control) {
  return std::make_unique<QtPeer>(control);
}

Size QtForms::TextSize(const Font& font, const std::string& text) {
  const QFontMetrics fm(ToQFont(font));
  // The width is the text's advance; the height is the font's line height, whatever the text.
  return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

void QtForms::DrawTextOn(RgbImage& to, int x, int y, const Font& font, Colour colour,
                         const std::string& text) {
  // Painted in place: the picture's pixels are QImage's RGB32 but for the unused top byte.
  QImage view(reinterpret_cast<uchar*>(to.Bits()), to.Width(), to.Height(), to.Width() * 4,
              QImage::Format_RGB32);
  {
    // The painter ends at the close of this block, before the view over the picture's pixels is
    // destroyed.
    QPainter painter(&view);
    painter.setFont(ToQFont(font));
    painter.setPen(ToQColor(colour));
    // y is the top of the text; adding the ascent gives the baseline that drawText expects.
    painter.drawText(x, y + painter.fontMetrics().ascent(), QString::fromStdString(text));
  }
}

Colour QtForms::GetSystemColour(SystemColour which) {
  // Read from the application palette on every call, so a palette change shows on the next one.
  const QPalette pal = QApplication::palette();
  QColor c;
  switch (which) {
    case SystemColour::ButtonFace:
      c = pal.color(QPalette::Button);
      break;
    case SystemColour::Highlight3D:
      c = pal.color(QPalette::Light);
      break;
    case SystemColour::ButtonShadow:
      c = pal.color(QPalette::Dark);
      break;
    case SystemColour::DarkShadow3D:
      c = pal.color(QPalette::Shadow);
      break;
  }
  return Rgb(c.red(), c.green(), c.blue());
}

Rect QtForms::ScreenArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Only the primary screen counts, in Qt's device-independent pixels; an empty rect when there is
  // none.
  if (screen == nullptr) return {};
  const QRect r = screen->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

uint32_t QtForms::DoubleClickTime() {
  return static_cast<uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void QtForms::SetWaitCursor(bool on) {
  if (on) {
    // Qt stacks override cursors, so each call with true needs one call with false to undo it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void InstallQtForms() {
  // One backend object for the whole run; a second call hands the layer the same one.
  static QtForms forms;
  UseFormsBackend(&forms);
}

// The input filter lives as long as the backend. It attaches itself only when a QApplication
// already exists, so the backend must be installed after the application is created.
QtForms::QtForms() : input_(std::make_unique<QtFormInput>()) {}

QtForms::~QtForms() = default;

}  // namespace varnok
