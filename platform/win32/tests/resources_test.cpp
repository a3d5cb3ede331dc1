// The resources every build of the program carries, as Windows reads them from the running
// program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/win_api.h"

namespace varnok {
namespace {

// Reads a string from this running program's own version record. It queries the size, fetches the
// record, then looks the name up under a fixed string-table block. A missing record or a missing
// name gives an empty string. The value points into info, so it is copied into the returned
// wstring before info is freed.
std::wstring VersionText(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  DWORD ignored = 0;
  std::vector<BYTE> info(GetFileVersionInfoSizeW(self, &ignored));
  if (info.empty() || !GetFileVersionInfoW(self, 0, static_cast<DWORD>(info.size()), info.data())) {
    return {};
  }
  void* value = nullptr;
  UINT length = 0;
  // Only this one language block is searched; a record whose strings sit under another block reads
  // as empty.
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length)) return {};
  return static_cast<const wchar_t*>(value);
}

TEST(ProgramResources, VersionRecordNamesTheProgram) {
  EXPECT_EQ(VersionText(L"ProductName"), L"The Unofficial Varnok II Screen Saver");
  EXPECT_EQ(VersionText(L"OriginalFilename"), L"varnok-saver.scr");
  EXPECT_FALSE(VersionText(L"ProductVersion").empty());
}

// The screensaver list shows string 1 as the saver's name.
TEST(ProgramResources, StringOneIsTheTitle) {
  const wchar_t* text = nullptr;
  // With a buffer length of 0, LoadStringW stores a pointer to the read-only resource text in text
  // and returns its length. The text is not null-terminated, so the length bounds the copy.
  const int length =
      LoadStringW(GetModuleHandleW(nullptr), 1, reinterpret_cast<wchar_t*>(&text), 0);
  ASSERT_GT(length, 0) << "no string 1";
  EXPECT_EQ(std::wstring(text, static_cast<size_t>(length)),
            L"The Unofficial Varnok II Screen Saver");
}

TEST(ProgramResources, IconComesInTheSizesWindowsAsksFor) {
  // For each size, the width of the colour bitmap must equal the size asked for; an icon stretched
  // from another size fails that check.
  for (int size : {16, 32, 48, 256}) {
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, size) << "a picture of its own, not a scaled one";
    // GetIconInfo hands back bitmaps the caller must delete, in addition to destroying the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST(ProgramResources, ManifestAsksForCommonControls6AndPerMonitorDpiAwareness) {
  // Resource type 24 is the manifest type, and id 1 is the manifest the loader reads for the
  // program.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr) << "no manifest";
  const auto* text = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  // Resource data is not null-terminated, so SizeofResource bounds the string.
  const std::string manifest(text, SizeofResource(nullptr, found));
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  // Wine reports every program as aware of each monitor's DPI, so the request is read here.
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);

  // The system honours it: the common controls come from their version 6 assembly.
  HMODULE comctl = LoadLibraryW(L"comctl32.dll");
  ASSERT_NE(comctl, nullptr);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(comctl, path, MAX_PATH);
  // The loaded comctl32 must come from the side-by-side folder of the version-6 assembly the
  // manifest names, not the system copy.
  EXPECT_NE(std::wstring(path).find(L"common-controls_6595b64144ccf1df_6.0."), std::wstring::npos)
      << path;
}

}  // namespace
}  // namespace varnok
