#pragma once
// 8-bit code pages of the six languages and their conversion to and from UTF-8. Inside the core
// every word is an 8-bit string in its language's code page; UTF-8 lives only at the edges.
#include <string>
#include <string_view>

namespace zg {

enum class CodePage { Cp1251, Cp1252, Cp1257, Pt154, Cp1254 };

// The code page of language index 0..5 (Russian, English, Lithuanian, Uzbek Cyrillic,
// Uzbek Latin, Kyrgyz), as language.dat stores its letters.
CodePage CodePageOfLanguage(int languageIndex);
const char* CodePageName(CodePage cp);  // the iconv name, e.g. "CP1251"

// Conversions never fail: a byte or character that has no counterpart becomes '?'.
std::string ToUtf8(std::string_view eightBit, CodePage cp = CodePage::Cp1251);
std::string FromUtf8(std::string_view utf8, CodePage cp = CodePage::Cp1251);

// Whether bytes read as an 8-bit file are in fact UTF-8: they hold at least one multi-byte
// sequence and every byte above 127 belongs to a well-formed one (ASCII alone reads the same
// either way). 8-bit Cyrillic or Latin text practically never passes.
bool LooksLikeUtf8(std::string_view bytes);

// Shorthand for Russian text written in UTF-8 source files.
inline std::string Cp(std::string_view utf8) { return FromUtf8(utf8, CodePage::Cp1251); }

}  // namespace zg
