// The program's texts are UTF-8; the Windows API's wide functions take UTF-16.
#pragma once

#include <string>

namespace varnok {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

}  // namespace varnok
