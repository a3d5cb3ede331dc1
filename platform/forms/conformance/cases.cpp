// The cases every forms backend must pass: what a click or a key means, and properties set after
// a control exists reaching the window system. The form starts with the check box focused (first
// in tab order), the scroll bar at 30 of 0..60 (steps 1 and 10), cmdOK the default button,
// cmdCancel the cancel button and cmdOff disabled.
#include "platform/forms/conformance/conformance.h"

namespace varnok {

// Each expected log follows from the form's starting state. Tab from chkBox visits scrlMinutes,
// txtField, cmdOK and cmdCancel, skips the disabled cmdOff and wraps to chkBox; Shift+Tab from
// chkBox goes to cmdCancel. The scroll bar keys move 30 by the small change of 1 to 29 or 31, or
// by the large change of 10 to 20 or 40, and Home and End jump to 0 and 60.
const std::vector<ConformanceCase>& ConformanceCases() {
  // The pointer cases lean on the form's layout. form+16+18 falls within chkBox at 10,12 of 13 by
  // 13, so hiding the box hands that click to the form. picThumb is 11 wide, so a move to
  // picTrack+60+5 leaves it, yet the expected log keeps the move and release on the thumb. A
  // double click on the check box toggles it twice, 1 then 0, while one on the caption toggles it
  // once before its DblClick. A run of identical moves shows as a single log entry.
  static const std::vector<ConformanceCase> cases{
      // The pointer.
      {"caption click ticks its box", {"click:lblCaption"}, "lblCaption.Click chkBox.Click=1"},
      {"caption double click ticks it once",
       {"dblclick:lblCaption"},
       "lblCaption.Click chkBox.Click=1 lblCaption.DblClick"},
      {"check box click", {"click:chkBox"}, "chkBox.Click=1"},
      {"check box double click is two clicks",
       {"dblclick:chkBox"},
       "chkBox.Click=1 chkBox.Click=0"},
      {"button click takes the focus", {"click:cmdOK"}, "focus:cmdOK cmdOK.Click"},
      {"button let go elsewhere does not click",
       {"press:cmdOK", "move:lblPlain", "release:lblPlain"},
       "focus:cmdOK"},
      {"press elsewhere let go on a button does not click it",
       {"press:form+240+120", "move:cmdOK", "release:cmdOK"},
       "form.Down(1)"},
      {"right click on a button does nothing", {"press-right:cmdOK", "release-right:cmdOK"}, ""},
      {"disabled button takes no click", {"click:cmdOff"}, ""},
      {"label without handlers is seen through", {"click:lblPlain"}, "form.Down(1) form.Click"},
      {"form double click", {"dblclick:form+240+120"}, "form.Down(1) form.Click form.DblClick"},
      {"left press with the right button held",
       {"press-right:picTrack+80+5", "press:picTrack+80+5", "release:picTrack+80+5",
        "release-right:picTrack+80+5"},
       "picTrack.Down(2) picTrack.Down(3) picTrack.Up(1) picTrack.Click picTrack.Up(2)"},
      {"a dragged thumb keeps the pointer",
       {"press:picThumb+5+5", "move:picTrack+60+5", "release:picTrack+60+5"},
       "picThumb.Down(1) picThumb.Move(1) picThumb.Up(1)"},
      {"a track press keeps the pointer from the thumb",
       {"press:picTrack+80+5", "move:picThumb+5+5", "release:picThumb+5+5"},
       "picTrack.Down(1) picTrack.Up(1)"},
      {"a hidden control is not there",
       {"set:hide:chkBox", "click:form+16+18"},
       "form.Down(1) form.Click"},
      {"a moved control is clicked where it is now",
       {"set:move:cmdOK", "click:cmdOK"},
       "focus:cmdOK cmdOK.Click"},
      // The keyboard.
      {"Tab follows the tab order past a disabled button",
       {"key:Tab", "key:Tab", "key:Tab", "key:Tab", "key:Tab"},
       "focus:scrlMinutes focus:txtField focus:cmdOK focus:cmdCancel focus:chkBox"},
      {"Shift Tab goes back", {"key:Shift+Tab"}, "focus:cmdCancel"},
      {"Enter presses the default button", {"key:Return"}, "cmdOK.Click"},
      {"Enter presses a focused button", {"key:Shift+Tab", "key:Return"},
       "focus:cmdCancel cmdCancel.Click"},
      {"Esc presses the cancel button", {"key:Escape"}, "cmdCancel.Click"},
      {"Space ticks a focused box", {"key:Space"}, "chkBox.Click=1"},
      {"Space presses a focused button", {"key:Shift+Tab", "key:Space"},
       "focus:cmdCancel cmdCancel.Click"},
      {"scroll bar Up", {"key:Tab", "key:Up"}, "focus:scrlMinutes scrlMinutes=29"},
      {"scroll bar Down", {"key:Tab", "key:Down"}, "focus:scrlMinutes scrlMinutes=31"},
      {"scroll bar Left", {"key:Tab", "key:Left"}, "focus:scrlMinutes scrlMinutes=29"},
      {"scroll bar Right", {"key:Tab", "key:Right"}, "focus:scrlMinutes scrlMinutes=31"},
      {"scroll bar Page Up", {"key:Tab", "key:Prior"}, "focus:scrlMinutes scrlMinutes=20"},
      {"scroll bar Page Down", {"key:Tab", "key:Next"}, "focus:scrlMinutes scrlMinutes=40"},
      {"scroll bar Home", {"key:Tab", "key:Home"}, "focus:scrlMinutes scrlMinutes=0"},
      {"scroll bar End", {"key:Tab", "key:End"}, "focus:scrlMinutes scrlMinutes=60"},
      {"typing fills a text box",
       {"key:Tab", "key:Tab", "type:ab"},
       "focus:scrlMinutes focus:txtField txtField=a txtField=ab"},
      {"a focused box that is disabled takes no keys", {"set:disable:chkBox", "key:Space"}, ""},
      // Properties set once the control exists reach the window system.
      {"caption", {"set:caption:cmdOK", "native:cmdOK"}, "cmdOK:ok"},
      {"label caption", {"set:caption:lblCaption", "native:lblCaption"}, "lblCaption:ok"},
      {"value",
       {"set:value:scrlMinutes", "set:value:chkBox", "native:scrlMinutes", "native:chkBox"},
       "scrlMinutes=45 chkBox.Click=1 scrlMinutes:ok chkBox:ok"},
      {"visible", {"set:hide:cmdOK", "native:cmdOK"}, "cmdOK:ok"},
      {"enabled", {"set:disable:cmdCancel", "native:cmdCancel"}, "cmdCancel:ok"},
      {"position and size", {"set:move:txtField", "native:txtField"}, "txtField:ok"},
      {"multi-line with its lines",
       {"set:multiline:txtField", "set:lines:txtField", "native:txtField"},
       "txtField=first line\nsecond line\nthird line txtField:ok"},
      {"locked", {"set:locked:txtField", "native:txtField"}, "txtField:ok"},
      {"fixed-pitch font", {"set:fixedfont:txtField", "native:txtField"}, "txtField:ok"},
  };
  // The table is built on the first call and shared by every later one. The "native" cases expect
  // "ok", meaning the read-back view matched ControlView in every field. The value case also
  // expects each setter's own handler entry, scrlMinutes=45 then chkBox.Click=1, before the reads.
  return cases;
}

}  // namespace varnok
