// The exit password is never kept: only the number CalcPassnum gives for it is stored and compared.
#pragma once

#include <cstdint>
#include <string>

namespace varnok {

// The single-byte code of a character in the Western Windows code page (1252), as the stored
// numbers were computed; a character the code page lacks counts as "?" (63).
int AnsiCode(char32_t ch);

// Sum over the characters of `text` (UTF-8, as the text boxes hold it) of code * code * position
// (from 1), left to right, the running sum kept in 32 bits. The empty text gives 0, the same as "no
// password". Records itself in LastProcCalled. A text so long that the sum leaves 32 bits raises
// error 6; the password fields hold at most 20 characters, which stays below 13655251.
int32_t CalcPassnum(const std::string& text);

}  // namespace varnok
