/*
 * Converts words between the 8-bit code pages of the languages and UTF-8, with iconv doing the
 * character mapping. Decoding looks each byte up in a table that is filled on the first use of its
 * code page and shared by later calls. Encoding passes pure ASCII through and hands other text to
 * iconv as a whole. A separate byte scan, which needs no iconv, judges whether text is UTF-8
 * already.
 */
#include "base/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <mutex>

namespace zg {

// Index 0 and every index outside 1 to 5 end in the default, CP1251.
CodePage CodePageOfLanguage(int languageIndex) {
  switch (languageIndex) {
    case 1: return CodePage::Cp1252;
    case 2: return CodePage::Cp1257;
    case 3: return CodePage::Pt154;
    case 4: return CodePage::Cp1254;
    case 5: return CodePage::Pt154;
    default: return CodePage::Cp1251;
  }
}

const char* CodePageName(CodePage cp) {
  switch (cp) {
    case CodePage::Cp1251: return "CP1251";
    case CodePage::Cp1252: return "CP1252";
    case CodePage::Cp1257: return "CP1257";
    case CodePage::Pt154: return "PT154";
    case CodePage::Cp1254: return "CP1254";
  }
  return "CP1251";
}

namespace {

// Lets iconv move both pointers and both counts, so after an error the loop resumes exactly where
// iconv stopped.
std::string Convert(std::string_view in, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.resize(in.size() * 4 + 4);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (r != static_cast<size_t>(-1)) break;
    // The output is full. Growing may move the string's memory, so outPtr is rebuilt from the
    // count of bytes written.
    if (errno == E2BIG) {
      size_t used = static_cast<size_t>(outPtr - out.data());
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // An invalid or unconvertible sequence: skip one input byte and write a question mark.
    if (outLeft == 0) {
      size_t used = static_cast<size_t>(outPtr - out.data());
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = out.size() - used;
    }
    *outPtr++ = '?';
    --outLeft;
    ++inPtr;
    --inLeft;
    if (errno == EILSEQ && std::string_view(from) == "UTF-8") {
      // Skip the continuation bytes of the bad character too.
      while (inLeft > 0 && (static_cast<unsigned char>(*inPtr) & 0xC0) == 0x80) {
        ++inPtr;
        --inLeft;
      }
    }
  }
  out.resize(static_cast<size_t>(outPtr - out.data()));
  iconv_close(cd);
  return out;
}

// Single-byte code pages decode through a 256-entry table made once with iconv.
struct DecodeTable {
  std::array<std::string, 256> utf8;
};

const DecodeTable& TableFor(CodePage cp) {
  // Indexed by the enum's value, so both arrays need one entry per CodePage. The once_flag lets
  // several threads ask for the same table while one fills it.
  static std::array<DecodeTable, 5> tables;
  static std::array<std::once_flag, 5> once;
  int i = static_cast<int>(cp);
  std::call_once(once[i], [&] {
    for (int b = 0; b < 256; ++b) {
      char c = static_cast<char>(b);
      std::string s = b < 128 ? std::string(1, c) : Convert(std::string_view(&c, 1), CodePageName(cp), "UTF-8");
      tables[i].utf8[b] = s.empty() ? std::string("?") : s;
    }
  });
  return tables[i];
}

}  // namespace

std::string ToUtf8(std::string_view eightBit, CodePage cp) {
  const DecodeTable& t = TableFor(cp);
  std::string out;
  out.reserve(eightBit.size() * 2);
  for (unsigned char b : eightBit) out += t.utf8[b];
  return out;
}

std::string FromUtf8(std::string_view utf8, CodePage cp) {
  bool ascii = true;
  for (unsigned char b : utf8) {
    if (b >= 128) {
      ascii = false;
      break;
    }
  }
  if (ascii) return std::string(utf8);
  return Convert(utf8, "UTF-8", CodePageName(cp));
}

bool LooksLikeUtf8(std::string_view bytes) {
  bool multiByte = false;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only start overlong forms and F5 upward lies beyond U+10FFFF, so these are
    // refused as first bytes, as is a stray continuation byte.
    int length = 0;
    if (c >= 0xC2 && c <= 0xDF)
      length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
      length = 3;
    else if (c >= 0xF0 && c <= 0xF4)
      length = 4;
    else
      return false;
    for (int k = 1; k < length; ++k) {
      if (i + k >= bytes.size()) return false;  // cut short
      // CP1251 "Да" is C4 E0: C4 announces two bytes, but E0 is no continuation byte, so the text
      // counts as 8-bit.
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    multiByte = true;
    i += static_cast<size_t>(length);
  }
  return multiByte;
}

}  // namespace zg
