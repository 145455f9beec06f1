#pragma once
// Text at the edge between the core (8-bit code page, or UTF-8 messages) and Qt (QString).
#include <QString>
#include <string>
#include <string_view>

#include "base/codepage.h"

namespace zg {

// UTF-8 (our source files, the core's messages) to a QString.
inline QString Qs(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
// A core string in the language's code page to a QString.
inline QString FromCore(std::string_view eightBit, CodePage cp = CodePage::Cp1251) {
  return Qs(ToUtf8(eightBit, cp));
}
// A QString to a core string in the language's code page.
inline std::string ToCore(const QString& text, CodePage cp = CodePage::Cp1251) {
  return FromUtf8(text.toStdString(), cp);
}

}  // namespace zg
