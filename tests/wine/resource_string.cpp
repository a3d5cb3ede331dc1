// Reads a string resource of a program file as Windows' own lists do (the screensaver list takes
// string 1 of a .scr): the file is loaded as data, never run. Prints the string in UTF-8.
//   resource_string.exe FILE [ID]
// Exit code 0, 2 when the file cannot be loaded, 3 when it has no such string.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const UINT id = argc > 2 ? static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)) : 1;
  HMODULE file = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!file) return 2;
  const wchar_t* text = nullptr;
  // A length of 0 asks for a pointer to the resource's own text.
  const int length = LoadStringW(file, id, reinterpret_cast<wchar_t*>(&text), 0);
  if (length <= 0) return 3;
  std::string utf8(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr), 0);
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                      nullptr);
  std::printf("%s\n", utf8.c_str());
  FreeLibrary(file);
  return 0;
}
