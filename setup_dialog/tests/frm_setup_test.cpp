// The settings dialog in virtual time: layout, filling from the settings, the handlers and what
// OK and Cancel store.
#include "setup_dialog/frm_setup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/preferences.h"
#include "common/run_state.h"
#include "common/tests/dialog_testing.h"
#include "password/frm_password.h"
#include "platform/errors.h"
#include "platform/fresh_process.h"
#include "platform/store/ini_settings_store.h"
#include "settings/read_ini_file.h"
#include "settings/settings_table.h"
#include "setup_dialog/setup_dialog.h"

namespace varnok {
namespace {

// The stored values of an initialised store, as the settings reader takes them.
const std::map<std::string, std::string> kStored = {
    {"Path", "/data/"},    {"Volume", "3000"},     {"Thunder", "1"},     {"BackgroundNoise", "0"},
    {"IntroChord", "1"},   {"SoundEffects", "1"},  {"PWProtected", "0"}, {"Password", ""},
    {"SoundEnabled", "1"}, {"SceneMinutes", "10"}, {"FirstScene", "3"},
};

// A store whose writes fail, as a read-only settings file does.
class ReadOnlyStore : public MemoryStore {
 public:
  // Every single write raises error 75, the number the dialog's message box reports.
  void SaveSetting(const std::string&, const std::string&, const std::string&,
                   const std::string&) override {
    RaiseError(75, "settings file not writable");
  }
  void SaveSettings(const std::string&, const std::string&,
                    const std::vector<std::pair<std::string, std::string>>&) override {
    RaiseError(75, "settings file not writable");
  }
};

// The real settings file, whose n-th write fails as a full disk or a failed rename makes it fail.
class FailingWriteStore : public IniSettingsStore {
 public:
  // failAt counts SaveSettings calls from 1; the failAt-th call raises error 75 ahead of the real
  // write.
  explicit FailingWriteStore(int failAt) : failAt_(failAt) {}
  void SaveSettings(const std::string& app, const std::string& section,
                    const std::vector<std::pair<std::string, std::string>>& values) override {
    if (++writes_ == failAt_) RaiseError(75, "write made to fail");
    IniSettingsStore::SaveSettings(app, section, values);
  }

 private:
  int failAt_;
  int writes_ = 0;
};

// Reads the whole file as bytes, so a failed OK can be compared byte for byte. It is empty when
// the file cannot be opened.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class SetupDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each case starts from a fresh process state in configuration mode, with the store read as
    // the program reads it before the dialog.
    ResetToFreshProcess();
    TheRun().ConfigMode = true;
    Load({});
  }
  // Reads the store with these values changed, as the program does before the dialog.
  void Load(const std::map<std::string, std::string>& changes) {
    // The writes are cleared after the read, so a case sees only what the dialog itself writes.
    fp.store.values = kStored;
    for (const auto& [k, v] : changes) fp.store.values[k] = v;
    ReadINIFile();
    fp.store.writes.clear();
  }
  std::unique_ptr<frmSetup> Open() {
    auto d = std::make_unique<frmSetup>();
    // Filled from the settings before it is shown, in the same order RunSetupDialog uses.
    d->LoadSettings();
    d->Show();  // input reaches only a shown form
    return d;
  }
  // A click on the track at pixel x of the track.
  void ClickTrack(frmSetup& d, int x, int16_t button = kLeftButton) {
    // y 10 lies inside the 26-high track; a down and an up together make one click.
    fp.forms.MouseDown(d.picVolumeContainer, button, static_cast<float>(x), 10);
    fp.forms.MouseUp(d.picVolumeContainer, button, static_cast<float>(x), 10);
  }
  FormsPlatform fp;
};

TEST_F(SetupDialog, EveryControlAtItsPlace) {
  auto d = Open();
  EXPECT_EQ(d->Caption(), "Ostrel Unofficial Varnok II Screen Saver");
  EXPECT_EQ((Size{d->Width(), d->Height()}), (Size{339, 382}));
  struct Place {
    const char* name;
    Rect rect;
  };
  const Place places[] = {
      {"chkPassword", {36, 126, 13, 13}},
      {"Label3", {56, 126, 125, 17}},
      {"cmdPassword", {192, 124, 113, 21}},
      {"chkSoundEnabled", {44, 172, 13, 13}},
      {"Label13", {64, 168, 53, 33}},
      {"picControlContainer", {140, 168, 169, 37}},
      {"Label15", {8, 224, 205, 17}},
      {"scrlSceneMinutes", {220, 224, 61, 17}},
      {"lblSceneMinutes", {284, 224, 33, 17}},
      {"Label6", {8, 248, 205, 17}},
      {"scrlFirstScene", {220, 248, 61, 17}},
      {"lblFirstScene", {284, 248, 33, 17}},
      {"chkForce800x600", {80, 280, 14, 13}},
      {"Label12", {100, 280, 153, 17}},
      {"cmdOK", {16, 336, 65, 21}},
      {"cmdCancel", {96, 336, 65, 21}},
      {"cmdOrderInfo", {176, 336, 65, 21}},
      {"cmdAbout", {256, 336, 65, 21}},
      {"chkBackgroundNoise", {12, 28, 13, 13}},
      {"chkThunder", {12, 48, 13, 13}},
      {"chkSoundEffects", {12, 68, 13, 13}},
      {"Label9", {32, 28, 113, 17}},
      {"Label10", {32, 48, 109, 17}},
      {"Label11", {32, 64, 109, 17}},
  };
  // Each listed control is a direct child of the form, at exactly the given left, top, width and
  // height.
  for (const Place& p : places) {
    Control* c = d->Find(p.name);
    ASSERT_NE(c, nullptr) << p.name;
    EXPECT_EQ(c->Parent(), d.get()) << p.name;
    EXPECT_EQ(c->Bounds(), p.rect) << p.name;
  }
  // The three sound checkboxes and their captions exist but stay hidden.
  for (Control* hidden :
       std::initializer_list<Control*>{&d->chkBackgroundNoise, &d->chkThunder, &d->chkSoundEffects,
                                       &d->Label9, &d->Label10, &d->Label11}) {
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  }
  // The slider inside its framed box (1-pixel border): the track made 26 high, the thumb 11 x 22
  // at its start.
  EXPECT_EQ(d->picVolumeContainer.Parent(), &d->picControlContainer);
  const int border = d->picControlContainer.BorderWidth();
  const Rect track = d->picVolumeContainer.Bounds();
  // The track's bounds are measured inside the framed box's border, so the border is added back
  // before comparing with its place in the box.
  EXPECT_EQ((Rect{track.left + border, track.top + border, track.width, track.height}),
            (Rect{57, 5, 105, 26}));
  EXPECT_EQ(d->picVolumeHandle.Parent(), &d->picVolumeContainer);
  // 11 x 22 is the pointed horizontal thumb's shape.
  EXPECT_EQ((Size{d->picVolumeHandle.Width(), d->picVolumeHandle.Height()}), (Size{11, 22}));
  EXPECT_EQ(d->lblVolume1.Caption(), "Volume");
  EXPECT_EQ(d->lblVolume2.Caption(), "");
  EXPECT_TRUE(d->cmdOK.Default());
  EXPECT_EQ(d->Label8.Caption(), "The Unofficial");
  EXPECT_EQ(d->Label1.Caption(), "Varnok II Screensaver");
  // Each title label must fit within the dialog's 339 pixels.
  for (Label* l : {&d->Label8, &d->Label1, &d->Label2, &d->Label4, &d->Label5}) {
    EXPECT_GE(l->Left(), 0);
    EXPECT_LE(l->Left() + l->Width(), 339) << l->Caption() << " fits the dialog";
  }
}

TEST_F(SetupDialog, ControlsShowTheStoredValues) {
  auto d = Open();
  EXPECT_EQ(d->chkSoundEnabled.Value(), 1);
  EXPECT_EQ(d->chkBackgroundNoise.Value(), 0);
  EXPECT_EQ(d->chkThunder.Value(), 1);
  EXPECT_EQ(d->chkForce800x600.Value(), 0);
  EXPECT_EQ(d->scrlSceneMinutes.Value(), 10);
  EXPECT_EQ(d->lblSceneMinutes.Caption(), "10");
  EXPECT_EQ(d->scrlFirstScene.Max(), 5);
  EXPECT_EQ(d->scrlFirstScene.Value(), 3);
  EXPECT_EQ(d->lblFirstScene.Caption(), "3");
  // Volume 3000 puts the thumb at 74 of its 0 to 94 travel.
  EXPECT_EQ(d->picVolumeHandle.Left(), 74) << "Volume 3000";
  EXPECT_EQ(d->chkPassword.Value(), 0);
  EXPECT_FALSE(d->cmdPassword.Enabled());
  EXPECT_TRUE(d->picVolumeContainer.Enabled());
}

TEST_F(SetupDialog, StoredEdgesShowAsTheDialogMeansThem) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> stored;
    std::function<void(frmSetup&)> check;
  };
  // Each case reloads the store with its changes and opens its own dialog. The last case also
  // presses OK, which the checks after the loop read.
  const Case cases[] = {
      {"random first scene shows R",
       {{"FirstScene", "0"}},
       [](frmSetup& d) { EXPECT_EQ(d.lblFirstScene.Caption(), "R"); }},
      {"no timed changes shows 0",
       {{"SceneMinutes", "0"}},
       [](frmSetup& d) { EXPECT_EQ(d.lblSceneMinutes.Caption(), "0"); }},
      {"60 minutes, the scroll bar's own start",
       {{"SceneMinutes", "60"}},
       [](frmSetup& d) { EXPECT_EQ(d.lblSceneMinutes.Caption(), "60"); }},
      {"first scene 1, the scroll bar's own start",
       {{"FirstScene", "1"}},
       [](frmSetup& d) { EXPECT_EQ(d.lblFirstScene.Caption(), "1"); }},
      {"protected",
       {{"PWProtected", "1"}},
       [](frmSetup& d) {
         EXPECT_EQ(d.chkPassword.Value(), 1);
         EXPECT_TRUE(d.cmdPassword.Enabled());
       }},
      {"protected by a 2 shows unchecked",
       {{"PWProtected", "2"}},
       [](frmSetup& d) {
         // A stored 1 shows ticked, while 2, protection for one run, shows unchecked and keeps Set
         // Password disabled.
         EXPECT_EQ(d.chkPassword.Value(), 0);
         EXPECT_FALSE(d.cmdPassword.Enabled());
       }},
      {"sound off greys and locks the slider",
       {{"SoundEnabled", "0"}},
       [](frmSetup& d) {
         EXPECT_FALSE(d.picVolumeContainer.Enabled());
         EXPECT_FALSE(d.picVolumeHandle.Enabled());
         EXPECT_EQ(d.lblVolume1.ForeColor(), Rgb(128, 128, 128));
       }},
      {"garbage and out-of-range values open clamped",
       {{"Volume", "9e9"},
        {"SceneMinutes", "-7"},
        {"FirstScene", "junk"},
        {"SoundEnabled", "yes"},
        {"Force800x600", "44444444444"},
        {"Thunder", " 1e400"}},
       [](frmSetup& d) {
         // Volume 9e9 is held at the top of the range: the thumb sits at the far end, 94, and OK
         // stores 4000.
         EXPECT_EQ(d.picVolumeHandle.Left(), 94);
         EXPECT_EQ(d.lblSceneMinutes.Caption(), "0");
         EXPECT_EQ(d.lblFirstScene.Caption(), "R");
         EXPECT_EQ(d.chkSoundEnabled.Value(), 0);
         EXPECT_EQ(d.chkForce800x600.Value(), 1);
         d.cmdOK_Click();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Load(k.stored);
    auto d = Open();
    k.check(*d);
  }
  // The garbage case ended with OK: every value written is a plain number in range.
  EXPECT_EQ(fp.store.values["Volume"], "4000");
  EXPECT_EQ(fp.store.values["SceneMinutes"], "0");
  EXPECT_EQ(fp.store.values["FirstScene"], "0");
  EXPECT_EQ(fp.store.values["SoundEnabled"], "0");
  EXPECT_EQ(fp.store.values["Force800x600"], "1");
}

TEST_F(SetupDialog, OkWritesEverythingButAnUnchangedProtectionSwitch) {
  auto d = Open();
  d->cmdOK_Click();
  EXPECT_TRUE(d->Unloaded());
  // Eight writes, one per setting, in this order. PWProtected is not among them because it was not
  // changed.
  EXPECT_EQ(fp.store.writes,
            (std::vector<std::string>{"BackgroundNoise=0", "Thunder=1", "SoundEffects=1",
                                      "Volume=3000", "Force800x600=0", "SoundEnabled=1",
                                      "SceneMinutes=10", "FirstScene=3"}));
}

TEST_F(SetupDialog, OkWritesTheProtectionSwitchFirstWhenChanged) {
  Load({{"PWProtected", "2"}});  // protected for a run, shown unchecked
  auto d = Open();
  // Both scroll bars at 0 show R and 0, and both are stored as 0.
  d->scrlFirstScene.SetValue(0);
  EXPECT_EQ(d->lblFirstScene.Caption(), "R");
  d->scrlSceneMinutes.SetValue(0);
  EXPECT_EQ(d->lblSceneMinutes.Caption(), "0");
  d->cmdOK_Click();
  // Nine writes: the changed switch comes first, then the eight of a plain OK, the last two
  // carrying the scroll bars' 0.
  ASSERT_EQ(fp.store.writes.size(), 9u);
  EXPECT_EQ(fp.store.writes.front(), "PWProtected=0");
  EXPECT_EQ(fp.store.writes[7], "SceneMinutes=0");
  EXPECT_EQ(fp.store.writes[8], "FirstScene=0");
  // The in-memory preferences follow the write.
  EXPECT_EQ(Prefs().Settings.PWProtected, 0);
}

TEST_F(SetupDialog, CancelWritesNothingAfterSliderMoves) {
  auto d = Open();
  ClickTrack(*d, 0);
  // Stored Volume is BackgroundVolume + 4000. The far-left click gives -4000 at once, yet nothing
  // is stored.
  EXPECT_EQ(Prefs().BackgroundVolume, -4000);
  // Sound is toggled off as well, and Cancel still writes nothing.
  fp.forms.Click(d->Label13);
  d->cmdCancel_Click();
  EXPECT_TRUE(d->Unloaded());
  EXPECT_TRUE(fp.store.writes.empty());
}

TEST_F(SetupDialog, TrackClicksSetTheVolume) {
  auto d = Open();
  struct Case {
    const char* what;
    int x;
    int16_t button;
    int thumbLeft, backgroundVolume;
  };
  // A click puts the thumb's centre line under x: 52 - 5 = 47, which gives Volume 2000. 104 gives
  // 99, held at 94, and 0 gives -5, held at 0. Only the left button on its own moves the thumb.
  const Case cases[] = {
      {"far right", 104, kLeftButton, 94, 0},
      {"right button does nothing", 0, kRightButton, 94, 0},
      {"middle button does nothing", 0, kMiddleButton, 94, 0},
      {"left with right held does nothing", 0, kLeftButton | kRightButton, 94, 0},
      {"far left", 0, kLeftButton, 0, -4000},
      {"middle", 52, kLeftButton, 47, -2000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ClickTrack(*d, k.x, k.button);
    EXPECT_EQ(d->picVolumeHandle.Left(), k.thumbLeft);
    EXPECT_EQ(Prefs().BackgroundVolume, k.backgroundVolume);
  }
  d->cmdOK_Click();
  // The last case left the thumb at 47, so OK stores 2000.
  EXPECT_NE(std::find(fp.store.writes.begin(), fp.store.writes.end(), "Volume=2000"),
            fp.store.writes.end());
}

TEST_F(SetupDialog, DraggingTheThumbWithTheLeftButtonOnly) {
  auto d = Open();  // thumb at 74
  // Relative to the thumb: 15 is 10 right of its centre.
  d->picVolumeHandle_MouseMove(1, 15, 3);
  // 74 + (15 - 5) = 84, and 84 / 94 x 4000 = 3574.47, which becomes 3574.
  EXPECT_EQ(d->picVolumeHandle.Left(), 84);
  EXPECT_EQ(Prefs().BackgroundVolume, 3574 - 4000);
  // Moves with both buttons held, or with none, are ignored.
  d->picVolumeHandle_MouseMove(3, -40, 3);  // both buttons
  d->picVolumeHandle_MouseMove(0, -40, 3);  // none
  EXPECT_EQ(d->picVolumeHandle.Left(), 84);
  // A pointer far to the left of the track stops the thumb at 0.
  d->picVolumeHandle_MouseMove(1, -400, 3);
  EXPECT_EQ(d->picVolumeHandle.Left(), 0);
  EXPECT_EQ(Prefs().BackgroundVolume, -4000);
}

TEST_F(SetupDialog, SoundOffLocksTheSliderAndOkKeepsTheVolume) {
  Load({{"SoundEnabled", "0"}});
  auto d = Open();
  // The greyed slider takes no clicks: the thumb stays at 74 and the volume at -1000.
  ClickTrack(*d, 0);
  EXPECT_EQ(d->picVolumeHandle.Left(), 74);
  EXPECT_EQ(Prefs().BackgroundVolume, -1000);
  // Back on through the label: the slider takes clicks again.
  fp.forms.Click(d->Label13);
  EXPECT_EQ(d->chkSoundEnabled.Value(), 1);
  EXPECT_TRUE(d->picVolumeContainer.Enabled());
  // With sound back on, the caption returns from grey 128 to the desktop's dark shadow.
  EXPECT_EQ(d->lblVolume1.ForeColor(), Slider::SystemColours().darkShadow);
  // With sound off again, OK keeps the volume the thumb shows, 3000.
  fp.forms.Click(d->Label13);
  d->cmdOK_Click();
  EXPECT_NE(std::find(fp.store.writes.begin(), fp.store.writes.end(), "Volume=3000"),
            fp.store.writes.end());
}

TEST_F(SetupDialog, VolumeCaptionOnIsPlainlyDarkerThanGreyedOff) {
  struct Case {
    const char* desktop;
    Colour darkShadow, captionOn;
  };
  // In these cases, a dark shadow near grey 128 gives a caption of grey 64 instead, so the on and
  // off captions stay apart; otherwise the caption is the dark shadow itself.
  const Case cases[] = {
      {"classic scheme", Rgb(64, 64, 64), Rgb(64, 64, 64)},
      {"a style whose dark shadow is near grey 128", Rgb(118, 118, 118), Rgb(64, 64, 64)},
      {"a style with a darker one of its own", Rgb(20, 24, 30), Rgb(20, 24, 30)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.desktop);
    // Set before the dialog is made, so its captions take their colour from it.
    fp.forms.systemColours[SystemColour::DarkShadow3D] = k.darkShadow;
    auto d = Open();
    EXPECT_EQ(d->lblVolume1.ForeColor(), k.captionOn);
    fp.forms.Click(d->Label13);
    EXPECT_EQ(d->lblVolume1.ForeColor(), Rgb(128, 128, 128)) << "sound off";
  }
}

TEST_F(SetupDialog, TabReachesEveryControlAndArrowsMoveTheScrollBars) {
  auto d = Open();
  ASSERT_EQ(fp.forms.Focused(), &d->cmdOK);
  std::vector<std::string> visited;
  // Ten tabs go round the whole order and back to OK, passing over the disabled Set Password
  // button and the hidden boxes.
  for (int i = 0; i < 10; ++i) {
    fp.forms.PressKey(kVkTab);
    visited.push_back(fp.forms.Focused()->Name());
  }
  // "Set Password..." is disabled until "Password Protected" is ticked.
  EXPECT_EQ(visited,
            (std::vector<std::string>{"cmdCancel", "cmdOrderInfo", "cmdAbout", "chkPassword",
                                      "chkSoundEnabled", "picVolumeContainer", "scrlSceneMinutes",
                                      "scrlFirstScene", "chkForce800x600", "cmdOK"}));
  // Turning protection on through its caption enables Set Password, which then follows chkPassword
  // in the order.
  fp.forms.Click(d->Label3);
  d->chkPassword.SetFocus();
  fp.forms.PressKey(kVkTab);
  EXPECT_EQ(fp.forms.Focused(), &d->cmdPassword);
  fp.forms.PressKey(kVkTab);
  // Three more tabs move through sound and the volume track to the scene-minutes bar.
  fp.forms.PressKey(kVkTab);
  fp.forms.PressKey(kVkTab);
  ASSERT_EQ(fp.forms.Focused(), &d->scrlSceneMinutes);
  // From 10, Left then PageDown lead to 19.
  fp.forms.PressKey(kVkLeft);
  fp.forms.PressKey(kVkNext);
  EXPECT_EQ(d->lblSceneMinutes.Caption(), "19");
  fp.forms.PressKey(kVkTab);
  // First scene goes down from 3 to 0 and stays there.
  fp.forms.PressKey(kVkLeft);
  fp.forms.PressKey(kVkLeft);
  fp.forms.PressKey(kVkLeft);
  fp.forms.PressKey(kVkLeft);
  EXPECT_EQ(d->lblFirstScene.Caption(), "R") << "held at 0";
  // Enter on a scroll bar presses the default OK.
  fp.forms.PressKey(kVkReturn);
  EXPECT_TRUE(d->Unloaded());
  EXPECT_EQ(fp.store.values["SceneMinutes"], "19");
  EXPECT_EQ(fp.store.values["FirstScene"], "0");
}

TEST_F(SetupDialog, ClickedCaptionsToggleTheirBoxes) {
  auto d = Open();
  // Password Protected twice: both the box and the button back where they were.
  fp.forms.Click(d->Label3);
  EXPECT_EQ(d->chkPassword.Value(), 1);
  EXPECT_TRUE(d->cmdPassword.Enabled());
  fp.forms.Click(d->Label3);
  EXPECT_EQ(d->chkPassword.Value(), 0);
  EXPECT_FALSE(d->cmdPassword.Enabled());

  for (auto [label, box] :
       {std::pair{&d->Label12, &d->chkForce800x600}, std::pair{&d->Label13, &d->chkSoundEnabled}}) {
    SCOPED_TRACE(label->Name());
    const int16_t before = box->Value();
    fp.forms.Click(*label);
    EXPECT_EQ(box->Value(), 1 - before);
    // A double click is a click and a double click: the box changes once.
    fp.forms.DoubleClick(*label);
    EXPECT_EQ(box->Value(), before);
  }
  // The hidden captions take no clicks; their procedures still toggle the hidden boxes.
  struct Hidden {
    Label* label;
    void (frmSetup::*click)();
    CheckBox* box;
  };
  const Hidden hidden[] = {{&d->Label9, &frmSetup::Label9_Click, &d->chkBackgroundNoise},
                           {&d->Label10, &frmSetup::Label10_Click, &d->chkThunder},
                           {&d->Label11, &frmSetup::Label11_Click, &d->chkSoundEffects}};
  for (const Hidden& k : hidden) {
    SCOPED_TRACE(k.label->Name());
    const int16_t before = k.box->Value();
    // A click on a hidden label does nothing. Its handler, called directly through the member
    // pointer, still toggles its box.
    fp.forms.Click(*k.label);
    EXPECT_EQ(k.box->Value(), before);
    ((*d).*k.click)();
    EXPECT_EQ(k.box->Value(), 1 - before);
  }
}

TEST_F(SetupDialog, TheVolumeSliderTakesTheKeyboardAndShowsIt) {
  auto d = Open();  // thumb at 74
  d->chkSoundEnabled.SetFocus();
  fp.forms.PressKey(kVkTab);
  ASSERT_EQ(fp.forms.Focused(), &d->picVolumeContainer);
  // The focus mark: dotted, one pixel outside the track, on the box around it.
  const RgbImage& around = d->picControlContainer.Drawing();
  const int left = d->picVolumeContainer.Left() - 1, top = d->picVolumeContainer.Top() - 1;
  // The mark is dotted: the corner pixel is black and its neighbour is not.
  EXPECT_EQ(around.Pixel(left, top), Rgb(0, 0, 0));
  EXPECT_NE(around.Pixel(left + 1, top), Rgb(0, 0, 0));
  struct Step {
    int16_t key;
    int thumb;
  };
  // Left and Up move the thumb 6 pixels toward the low end, and Right and Down move it back.
  // PageUp and PageDown move it 24. End and Home go to 94 and 0.
  for (const Step& s :
       {Step{kVkLeft, 68}, Step{kVkUp, 62}, Step{kVkRight, 68}, Step{kVkDown, 74},
        Step{kVkPrior, 50}, Step{kVkNext, 74}, Step{kVkEnd, 94}, Step{kVkHome, 0}}) {
    fp.forms.PressKey(s.key);
    EXPECT_EQ(d->picVolumeHandle.Left(), s.thumb) << "key " << s.key;
  }
  // Home left the thumb at 0, which gives BackgroundVolume -4000 and a stored Volume of 0.
  EXPECT_EQ(Prefs().BackgroundVolume, -4000);
  fp.forms.PressKey(kVkTab);
  EXPECT_EQ(around.Pixel(left, top), d->picControlContainer.BackColor()) << "the mark goes";
  fp.forms.PressKey(kVkReturn);
  EXPECT_EQ(fp.store.values["Volume"], "0");
}

// Keys typed in a burst: the slider lets waiting events run while it moves, so Enter may be
// handled inside the arrow key's move. OK then stores the volume the move gave, as after a pause.
TEST_F(SetupDialog, EnterRightAfterAnArrowOnTheSliderStoresTheMovedVolume) {
  std::string stored[2];
  for (const bool burst : {false, true}) {
    auto d = Open();
    d->chkSoundEnabled.SetFocus();
    fp.forms.PressKey(kVkTab);
    ASSERT_EQ(fp.forms.Focused(), &d->picVolumeContainer);
    // Queued at the present virtual time, this Enter runs while the slider lets waiting events run
    // inside the Left key's move.
    if (burst) fp.pump.At(fp.pump.Elapsed(), [&] { fp.forms.PressKey(kVkReturn); });
    fp.forms.PressKey(kVkLeft);
    if (!burst) fp.forms.PressKey(kVkReturn);
    // Indexed by the bool: 0 for the round with a pause, 1 for the burst.
    stored[burst] = fp.store.values["Volume"];
    // Resets the store for the next round.
    Load({});
  }
  EXPECT_EQ(stored[1], stored[0]);
  // Left moved the thumb, so both rounds store a volume other than 3000.
  EXPECT_NE(stored[0], "3000");
}

TEST_F(SetupDialog, AFailedWriteReportsItsNumberAndKeepsTheDialog) {
  Load({{"PWProtected", "0"}});
  ReadOnlyStore readOnly;
  // It holds the same values as the normal store, so only the failing writes differ.
  readOnly.values = fp.store.values;
  Sys().store = &readOnly;
  auto d = Open();
  // Protection is turned on, so OK has the switch to write, and every write fails.
  fp.forms.Click(d->Label3);
  d->cmdOK_Click();
  // The failure keeps the dialog open and shows one message box with the error number and the
  // program's title.
  EXPECT_FALSE(d->Unloaded());
  ASSERT_EQ(fp.boxes.shown.size(), 1u);
  EXPECT_NE(fp.boxes.shown[0].text.find("Error Number: 75"), std::string::npos);
  EXPECT_EQ(fp.boxes.shown[0].title, "The Unofficial Varnok Screensaver");
  EXPECT_EQ(Prefs().Settings.PWProtected, 0) << "not stored, so not taken as stored";
  // Writable again: OK stores the switch after all.
  Sys().store = &fp.store;
  // With the store writable again, the same dialog's OK succeeds and writes the switch first.
  d->cmdOK_Click();
  EXPECT_TRUE(d->Unloaded());
  EXPECT_EQ(fp.store.writes.front(), "PWProtected=1");
}

// OK is one write: whichever write fails, the file holds all of the dialog's values or is exactly
// as before, and a Cancel after a failed OK leaves it so (protection stays on).
TEST_F(SetupDialog, OkStoresAllOfTheDialogOrNothing) {
  // The ini store's file is looked up after XDG_CONFIG_HOME points at a fresh temporary directory;
  // the old value is put back at the end.
  char dirTemplate[] = "/tmp/varnok-setup-XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const char* savedConfig = getenv("XDG_CONFIG_HOME");
  const std::string saved = savedConfig ? savedConfig : "";
  setenv("XDG_CONFIG_HOME", dirTemplate, 1);
  const std::filesystem::path file = IniSettingsStore::FileFor(kAppName);
  std::vector<std::pair<std::string, std::string>> stored(kStored.begin(), kStored.end());
  // The file starts with protection on, so turning it off is a change OK must write.
  for (auto& [key, value] : stored) {
    if (key == "PWProtected") value = "1";
  }
  const std::map<std::string, std::string> chosen = {{"PWProtected", "0"},  {"Force800x600", "1"},
                                                     {"SoundEnabled", "0"}, {"SceneMinutes", "25"},
                                                     {"FirstScene", "0"},   {"Volume", "3000"}};
  // Each write from the 1st to the 10th is made to fail in turn; a round whose failing write never
  // comes takes the success branch.
  for (int failAt = 1; failAt <= 10; ++failAt) {
    SCOPED_TRACE("write " + std::to_string(failAt) + " fails");
    // Each round starts from the same freshly written file, whose text is kept for comparison.
    std::filesystem::remove(file);
    IniSettingsStore().SaveSettings(kAppName, kSection, stored);
    const std::string before = FileText(file);
    FailingWriteStore store(failAt);
    Sys().store = &store;
    fp.boxes.shown.clear();
    ReadINIFile();
    frmSetup d;
    d.LoadSettings();
    // The file must have been read, so protection shows ticked.
    ASSERT_EQ(d.chkPassword.Value(), 1);
    d.Label3_Click();  // protection off
    d.Label12_Click();
    d.Label13_Click();
    d.scrlSceneMinutes.SetValue(25);
    d.scrlFirstScene.SetValue(0);
    d.cmdOK_Click();
    // Still loaded means a write failed: one message box, then Cancel must leave the file byte for
    // byte as before and protection still on.
    if (!d.Unloaded()) {
      ASSERT_EQ(fp.boxes.shown.size(), 1u);
      d.cmdCancel_Click();
      EXPECT_EQ(FileText(file), before) << "part of the dialog was stored";
      EXPECT_EQ(Prefs().Settings.PWProtected, 1);
    } else {
      // Otherwise a fresh store reads every chosen value back from the file.
      IniSettingsStore after;
      for (const auto& [key, value] : chosen) {
        EXPECT_EQ(after.GetSetting(kAppName, kSection, key), value) << key;
      }
    }
  }
  // Puts back the shared store and the environment for later cases.
  Sys().store = &fp.store;
  if (savedConfig) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::filesystem::remove_all(dirTemplate);
}

// The dialog as the program shows it: modal, with keys.
class ShownSetupDialog : public SetupDialog {
 protected:
  // Runs `step` at the given virtual time with the dialog open.
  void At(uint64_t ms, std::function<void(frmSetup&)> step) {
    // The step finds the shown settings form. An ASSERT inside the lambda ends only that step.
    fp.pump.At(ms, [this, step] {
      auto* d = fp.Shown<frmSetup>("frmSetup");
      ASSERT_NE(d, nullptr);
      step(*d);
    });
  }
};

TEST_F(ShownSetupDialog, FocusOnOkEnterIsOkEscIsAbout) {
  At(100, [this](frmSetup& d) {
    EXPECT_EQ(fp.forms.Focused(), &d.cmdOK);
    // Esc on the settings opens the about box instead of cancelling.
    fp.forms.PressKey(kVkEscape);
  });
  At(200, [this](frmSetup& d) {
    Form* about = fp.forms.FindForm("frmAboutBox");
    ASSERT_NE(about, nullptr) << "Esc opens the about box";
    EXPECT_EQ(about->Caption(), "About...");
    EXPECT_TRUE(d.Visible()) << "and leaves the settings open";
    // Enter closes the about box.
    fp.forms.PressKey(kVkReturn);
  });
  At(300, [this](frmSetup& d) {
    EXPECT_EQ(fp.forms.FindForm("frmAboutBox"), nullptr);
    d.scrlSceneMinutes.SetFocus();
    // Right adds one, taking 10 to 11.
    fp.forms.PressKey(kVkRight);
    EXPECT_EQ(d.scrlSceneMinutes.Value(), 11) << "right is more";
    // Enter on a control that is not a button presses the default button.
    fp.forms.PressKey(kVkReturn);
  });
  // Runs modally until the 300 ms step's Enter closes the dialog, so the virtual clock then reads
  // 300.
  RunSetupDialog();
  EXPECT_EQ(fp.pump.Elapsed(), 300u);
  // The about box from Esc is recorded as opened from the dialog.
  EXPECT_TRUE(TheRun().AboutFromDialog);
  EXPECT_EQ(fp.store.values["SceneMinutes"], "11");
}

TEST_F(ShownSetupDialog, ANewPasswordStaysStoredWhenTheSettingsAreCancelled) {
  At(100, [this](frmSetup& d) {
    // Protection on enables Set Password, whose click opens the password form.
    d.Label3_Click();
    fp.forms.Click(d.cmdPassword);
  });
  // The password form is found by its own name. The same text goes into both fields, and its OK
  // stores the password at once.
  fp.pump.At(200, [this] {
    auto* p = fp.Shown<frmPassword>("frmPassword");
    ASSERT_NE(p, nullptr);
    fp.forms.Click(p->txtNew);
    fp.forms.Type("Brolt 7");
    fp.forms.Click(p->txtRetype);
    fp.forms.Type("Brolt 7");
    fp.forms.Click(p->cmdOK);
  });
  At(300, [this](frmSetup& d) {
    // Closing the password form puts the focus back on OK.
    EXPECT_EQ(fp.forms.Focused(), &d.cmdOK) << "back on OK";
    fp.forms.Click(d.cmdCancel);
  });
  RunSetupDialog();
  // The password write, made by the password form, is the only one; Cancel adds none, not even the
  // protection switch.
  EXPECT_EQ(fp.store.writes, (std::vector<std::string>{"Password=208566"}));
}

}  // namespace
}  // namespace varnok
