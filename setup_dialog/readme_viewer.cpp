#include "setup_dialog/readme_viewer.h"

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "setup_dialog/readme_file.h"

namespace varnok {

namespace {

// The first piece fills the first screen many times over; later pieces come one per timer tick,
// so that the windows answer between them.
constexpr size_t kFirstPiece = 16 * 1024;
constexpr size_t kLaterPiece = 64 * 1024;

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class frmReadme : public Form {
 public:
  frmReadme(const std::string& path, Form* owner) : Form("frmReadme"), readme_(path) {
    SetCaption(FileName(path));
    SetBorderStyle(BorderStyle::Sizable);
    SetOwner(owner);
    SetClientSize(620, 460);
    txtReadme.SetMultiLine(true);
    txtReadme.SetLocked(true);
    // Columns in the readme line up only in a font of one width for every character.
    Font fixed{"Courier New", 9, false};
    fixed.fixedPitch = true;
    txtReadme.SetFont(fixed);
    Form_Resize();
    OnResize = [this] { Form_Resize(); };
    OnUnload = [this] { Form_Unload(); };
    if (!readme_.Opened()) {
      txtReadme.SetText("The readme could not be read:\n" + path + "\n\n" + readme_.Error());
      return;
    }
    txtReadme.SetText(readme_.NextPiece(kFirstPiece));
    tmrLoad.SetHandler([this] { tmrLoad_Timer(); });
    tmrLoad.SetEnabled(!readme_.AtEnd());
  }

  TextBox txtReadme{*this, "txtReadme"};
  Timer tmrLoad{1};

 private:
  void Form_Resize() { txtReadme.Move(0, 0, ScaleWidth(), ScaleHeight()); }

  void tmrLoad_Timer() {
    txtReadme.AppendText(readme_.NextPiece(kLaterPiece));
    if (readme_.AtEnd()) tmrLoad.SetEnabled(false);
  }

  // Closing the window ends the reading.
  void Form_Unload() {
    tmrLoad.SetEnabled(false);
    readme_.Close();
  }

  ReadmeFile readme_;
};

// The last readme window made. Kept after it closes until the next Help makes a new one (it may
// close from inside its own handlers), and never taken down at exit.
frmReadme*& LastWindow() {
  static frmReadme* window = nullptr;
  return window;
}

}  // namespace

Form* OpenReadmeWindow() {
  frmReadme* w = LastWindow();
  return w && !w->Unloaded() ? w : nullptr;
}

void DropReadmeWindow() {
  delete LastWindow();
  LastWindow() = nullptr;
}

void OpenReadme(const std::string& path, Form* owner) {
  if (Form* open = OpenReadmeWindow()) {
    open->Activate();
    return;
  }
  // Only a regular file goes to another program: one that read a FIFO would wait for ever.
  if (IsRegularFile(path) && Sys().viewer && Sys().viewer->OpenPlainText(path)) return;
  DropReadmeWindow();
  LastWindow() = new frmReadme(path, owner);
  LastWindow()->Show();
  LastWindow()->Activate();
}

}  // namespace varnok
