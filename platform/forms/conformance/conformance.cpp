/*
 * Runs a case by building a fresh frmConformance, showing it through an InputDriver and turning
 * each step string into driver calls, with a settle after every step. The form's handlers append
 * named events to its log through Log, which joins entries with spaces and drops a repeat of the
 * last one. Steps name their controls through Parse. A "native" step compares what the driver
 * reads back from the window system with ControlView of the control. The returned log is what a
 * backend's test matches against the case's expected string.
 */
#include "platform/forms/conformance/conformance.h"

#include <map>
#include <sstream>

#include "platform/forms/input.h"
#include "platform/input_codes.h"

namespace varnok {

namespace {

void Log(std::string& log, const std::string& entry) {
  // A drag reports many moves where a window system sends many: one entry for a run of them.
  const size_t last = log.rfind(' ');
  // The last entry is the text after the last space, or the whole log when there is none. With
  // "picThumb.Down(1) picThumb.Move(1)", another "picThumb.Move(1)" is dropped and
  // "picThumb.Up(1)" is appended; on an empty log no non-empty entry matches.
  if (log.compare(last == std::string::npos ? 0 : last + 1, std::string::npos, entry) == 0) return;
  if (!log.empty()) log += ' ';
  log += entry;
}

// The names a "key:" step may use, mapped to key codes; a name not listed makes the at() call in
// RunConformanceCase throw std::out_of_range.
const std::map<std::string, int16_t>& KeyNames() {
  static const std::map<std::string, int16_t> names{
      {"Tab", kVkTab},     {"Return", kVkReturn}, {"Escape", kVkEscape}, {"Space", kVkSpace},
      {"Prior", kVkPrior}, {"Next", kVkNext},     {"End", kVkEnd},       {"Home", kVkHome},
      {"Left", kVkLeft},   {"Up", kVkUp},         {"Right", kVkRight},   {"Down", kVkDown},
      {"A", 'A'}};
  return names;
}

// Where a step points: "cmdOK" (its middle) or "picTrack+30+5" (a point of its inner area).
struct Target {
  Control* control = nullptr;
  float x = 0;
  float y = 0;
};

// Splits "picTrack+30+5" at the first '+' into the name and an offset, read as 30, the separator
// '+', then 5; the offset is added to the control's InnerOrigin. Without an offset the point is
// the middle of FormBounds, for example (182.5, 170.5) for bounds at 150,160 of 65 by 21.
Target Parse(Form& form, const std::string& text) {
  std::string name = text;
  float dx = 0, dy = 0;
  bool given = false;
  const size_t plus = text.find('+');
  if (plus != std::string::npos) {
    name = text.substr(0, plus);
    std::istringstream in(text.substr(plus + 1));
    char sep = 0;
    in >> dx >> sep >> dy;
    given = true;
  }
  Target t;
  t.control = name == "form" ? &form : form.Find(name);
  // An unknown name leaves control null and the point at 0,0; the pointer steps turn that into an
  // error string.
  if (t.control == nullptr) return t;
  if (given) {
    const FormPoint o = InnerOrigin(*t.control);
    t.x = o.x + dx;
    t.y = o.y + dy;
  } else {
    const Rect r = FormBounds(*t.control);
    t.x = static_cast<float>(r.left) + static_cast<float>(r.width) / 2;
    t.y = static_cast<float>(r.top) + static_cast<float>(r.height) / 2;
  }
  return t;
}

// What the window system shows against what the control holds: "ok", or what differs.
std::string Compare(const Control& c, const NativeView& v) {
  // The result lists every differing field by its short name, comma-separated in this order, such
  // as "rect,text".
  const NativeView e = ControlView(c);
  std::string out;
  auto check = [&out](bool same, const char* what) {
    if (!same) out += std::string(out.empty() ? "" : ",") + what;
  };
  check(v.rect == e.rect, "rect");
  check(v.visible == e.visible, "visible");
  check(v.enabled == e.enabled, "enabled");
  check(v.text == e.text, "text");
  check(v.value == e.value, "value");
  check(v.multiLine == e.multiLine, "multiline");
  check(v.locked == e.locked, "locked");
  check(v.fixedPitch == e.fixedPitch, "pitch");
  return out.empty() ? "ok" : out;
}

// A property changed after the control exists: "set:what:control".
void Set(frmConformance& f, const std::string& what, Control& c) {
  // Each change goes through the control's own setter, so any handler the setter raises logs its
  // entry before a later native read.
  if (what == "hide") {
    c.SetVisible(false);
  } else if (what == "disable") {
    c.SetEnabled(false);
  } else if (what == "move") {
    // For cmdOK at 150,160 of 65 by 21 this gives 170,60 of 75 by 25.
    c.Move(c.Left() + 20, c.Top() - 100, c.Width() + 10, c.Height() + 4);
  } else if (what == "caption" && c.Kind() == ControlKind::CommandButton) {
    static_cast<CommandButton&>(c).SetCaption("Done");
  } else if (what == "caption" && c.Kind() == ControlKind::Label) {
    static_cast<Label&>(c).SetCaption("Changed");
  } else if (what == "value" && c.Kind() == ControlKind::HScrollBar) {
    static_cast<HScrollBar&>(c).SetValue(45);
  } else if (what == "value" && c.Kind() == ControlKind::CheckBox) {
    static_cast<CheckBox&>(c).SetValue(1);
  } else if (what == "multiline") {
    static_cast<TextBox&>(c).SetMultiLine(true);
  } else if (what == "locked") {
    static_cast<TextBox&>(c).SetLocked(true);
  } else if (what == "lines") {
    static_cast<TextBox&>(c).SetText("first line\nsecond line\nthird line");
  } else if (what == "fixedfont") {
    Font font = c.GetFont();
    font.name = "Courier New";
    font.fixedPitch = true;
    c.SetFont(font);
  } else {
    // An unknown change is written into the log, so the case's expected string cannot match.
    f.log += " (unknown set:" + what + ")";
  }
}

}  // namespace

// Kinds not listed keep an empty text and a value of 0. The rect is the control's FormBounds, the
// same rect Parse centres pointer steps on.
NativeView ControlView(const Control& c) {
  NativeView v;
  v.rect = FormBounds(c);
  v.visible = c.Visible();
  v.enabled = c.Enabled();
  v.fixedPitch = c.GetFont().fixedPitch;
  switch (c.Kind()) {
    case ControlKind::Label:
      v.text = static_cast<const Label&>(c).Caption();
      break;
    case ControlKind::CommandButton:
      v.text = static_cast<const CommandButton&>(c).Caption();
      break;
    case ControlKind::CheckBox:
      v.value = static_cast<const CheckBox&>(c).Value();
      break;
    case ControlKind::HScrollBar:
      v.value = static_cast<const HScrollBar&>(c).Value();
      break;
    case ControlKind::TextBox: {
      const auto& box = static_cast<const TextBox&>(c);
      v.text = box.Text();
      v.multiLine = box.MultiLine();
      v.locked = box.Locked();
      break;
    }
    default:
      break;
  }
  return v;
}

// Lays out the controls, makes cmdOK the default and cmdCancel the cancel button, and hooks each
// handler to log an entry. picThumb sits at 0,0 inside picTrack and is brought to its front.
frmConformance::frmConformance() : Form("frmConformance") {
  SetCaption("Conformance");
  SetBorderStyle(BorderStyle::FixedDialog);
  SetClientSize(320, 200);
  lblCaption.Move(30, 10, 120, 17);
  lblCaption.SetCaption("Tick the box");
  lblPlain.Move(180, 10, 80, 17);
  lblPlain.SetCaption("Plain text");
  chkBox.Move(10, 12, 13, 13);
  scrlMinutes.Move(10, 40, 61, 17);
  scrlMinutes.SetMax(60);
  scrlMinutes.SetSmallChange(1);
  scrlMinutes.SetLargeChange(10);
  scrlMinutes.SetValue(30);
  txtField.Move(100, 40, 120, 21);
  picTrack.Move(10, 80, 105, 26);
  picTrack.SetBackColor(Rgb(192, 192, 192));
  picThumb.Move(0, 0, 11, 22);
  picThumb.SetBackColor(Rgb(128, 128, 128));
  picThumb.ZOrderFront();
  cmdOff.Move(70, 160, 65, 21);
  cmdOff.SetCaption("Off");
  cmdOff.SetEnabled(false);
  cmdOK.Move(150, 160, 65, 21);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdCancel.Move(230, 160, 65, 21);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  // Tab indexes run from 0 to 5 in this order. cmdOff is last and disabled, so Tab from cmdCancel
  // wraps to chkBox.
  Control* order[] = {&chkBox, &scrlMinutes, &txtField, &cmdOK, &cmdCancel, &cmdOff};
  for (int i = 0; i < 6; ++i) order[i]->SetTabIndex(i);

  // Formats the mouse handlers' first argument as it appears in the log, so 2 is written "(2)".
  auto button = [](int16_t b) { return "(" + std::to_string(b) + ")"; };
  lblCaption.OnClick = [this] {
    Log(log, "lblCaption.Click");
    // Toggles chkBox between 0 and 1; the expected logs show the box's own Click entry right after
    // this one.
    chkBox.SetValue(chkBox.Value() == 0 ? 1 : 0);
  };
  lblCaption.OnDblClick = [this] { Log(log, "lblCaption.DblClick"); };
  chkBox.OnClick = [this] { Log(log, "chkBox.Click=" + std::to_string(chkBox.Value())); };
  scrlMinutes.OnChange = [this] { Log(log, "scrlMinutes=" + std::to_string(scrlMinutes.Value())); };
  txtField.OnChange = [this] { Log(log, "txtField=" + txtField.Text()); };
  picTrack.OnMouseDown = [this, button](int16_t b, int16_t, float, float) {
    Log(log, "picTrack.Down" + button(b));
  };
  picTrack.OnMouseUp = [this, button](int16_t b, int16_t, float, float) {
    Log(log, "picTrack.Up" + button(b));
  };
  picTrack.OnClick = [this] { Log(log, "picTrack.Click"); };
  picThumb.OnMouseDown = [this, button](int16_t b, int16_t, float, float) {
    Log(log, "picThumb.Down" + button(b));
  };
  // Moves with no button held are not logged, so only drags appear.
  picThumb.OnMouseMove = [this, button](int16_t b, int16_t, float, float) {
    if (b != 0) Log(log, "picThumb.Move" + button(b));
  };
  picThumb.OnMouseUp = [this, button](int16_t b, int16_t, float, float) {
    Log(log, "picThumb.Up" + button(b));
  };
  OnMouseDown = [this, button](int16_t b, int16_t, float, float) {
    Log(log, "form.Down" + button(b));
  };
  OnClick = [this] { Log(log, "form.Click"); };
  OnDblClick = [this] { Log(log, "form.DblClick"); };
  // Only these five controls log focus changes; cmdOff, the labels and the picture boxes add
  // nothing.
  for (Control* c :
       std::initializer_list<Control*>{&chkBox, &scrlMinutes, &txtField, &cmdOK, &cmdCancel}) {
    c->OnGotFocus = [this, c] { Log(log, "focus:" + c->Name()); };
  }
  cmdOK.OnClick = [this] { Log(log, "cmdOK.Click"); };
  cmdCancel.OnClick = [this] { Log(log, "cmdCancel.Click"); };
  cmdOff.OnClick = [this] { Log(log, "cmdOff.Click"); };
}

std::string RunConformanceCase(InputDriver& d, const ConformanceCase& c) {
  frmConformance f;
  d.Show(f);
  d.Settle();
  // Events raised while showing, such as the first focus, are cleared here, so only the steps' own
  // events count.
  f.log.clear();
  for (const std::string& step : c.steps) {
    const size_t colon = step.find(':');
    const std::string verb = step.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : step.substr(colon + 1);
    if (verb == "key") {
      // "Shift+Tab" holds Shift down around the key's press and release, and the name after the
      // six-character prefix is looked up.
      const bool shift = arg.rfind("Shift+", 0) == 0;
      const int16_t code = KeyNames().at(shift ? arg.substr(6) : arg);
      if (shift) d.Key(kVkShift, true);
      d.Key(code, true);
      d.Key(code, false);
      if (shift) d.Key(kVkShift, false);
    } else if (verb == "type") {
      d.Type(arg);
    } else if (verb == "set") {
      // An argument such as "hide:chkBox" splits at its colon into the change and the control
      // name.
      const size_t at = arg.find(':');
      Set(f, arg.substr(0, at), *Parse(f, arg.substr(at + 1)).control);
    } else if (verb == "native") {
      // Settles first so that pending property changes reach the window system before it is read
      // back. The entry logged is, for example, "cmdOK:ok" or the names of the differing fields.
      d.Settle();
      Control& target = *Parse(f, arg).control;
      Log(f.log, arg + ":" + Compare(target, d.Native(target)));
    } else {
      const Target t = Parse(f, arg);
      // An unknown control ends the case with a message in place of the log.
      if (t.control == nullptr) return "(no control " + arg + ")";
      if (verb == "click") {
        d.MoveTo(f, t.x, t.y);
        // A click is a move to the point followed by a left press and release there.
        d.Button(f, t.x, t.y, kLeftButton, true);
        d.Button(f, t.x, t.y, kLeftButton, false);
      } else if (verb == "dblclick") {
        d.MoveTo(f, t.x, t.y);
        d.DoubleClick(f, t.x, t.y);
      } else if (verb == "press" || verb == "release") {
        d.MoveTo(f, t.x, t.y);
        d.Button(f, t.x, t.y, kLeftButton, verb == "press");
      } else if (verb == "press-right" || verb == "release-right") {
        d.MoveTo(f, t.x, t.y);
        d.Button(f, t.x, t.y, kRightButton, verb == "press-right");
      } else if (verb == "move") {
        d.MoveTo(f, t.x, t.y);
      } else {
        return "(unknown step " + step + ")";
      }
    }
    d.Settle();
  }
  // The form is hidden and settled before it goes out of scope at the end of this function.
  f.Hide();
  d.Settle();
  return f.log;
}

// Each byte that is not an ASCII letter or digit becomes '_', so "Shift Tab goes back" becomes
// "Shift_Tab_goes_back".
std::string ConformanceTestName(const ConformanceCase& c) {
  std::string name;
  for (char ch : c.name) {
    const bool word =
        (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    name += word ? ch : '_';
  }
  return name;
}

}  // namespace varnok
