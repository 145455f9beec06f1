#pragma once
// The converter of delimited text files into dictionary files. A source line is
//   [level s1] [sections s4] word s2 definition1 s3 definition2 s3 ...
// (the bracketed parts only when the structure has them); every definition becomes one
// dictionary line "level TAB sections TAB word TAB definition", and the lines are written in
// letter groups in alphabet order, each group in source order.
#include <functional>
#include <string>
#include <vector>

#include "base/codepage.h"  // LooksLikeUtf8
#include "model/alphabet.h"

namespace zg {

inline constexpr int kMaxSeparatorLength = 3;

struct LineStructure {
  bool hasLevel = true;      // CheckBox1: the lines begin with a level
  bool hasSections = false;  // the sections field follows the level
  std::string s1 = "\t";     // after the level
  std::string s4 = "\t";     // after the sections
  std::string s2 = "\t";     // after the word
  std::string s3 = "\t";     // between definitions
  int defaultLevel = 0;      // Edit5, 1..5, for lines without a level
};

// The separators as the window prepares them: TAB where "Табулятор" is checked, the typed text
// otherwise; s1 is TAB when the lines have no level. Empty when the structure can be used,
// otherwise the message ("Установите уровень" when a level is needed and none is set).
std::string CheckStructure(const LineStructure& structure);

// A structure from a template of the command-line tool: the fields {level}, {sections}, {word}
// and {definitions} in this order, the first two optional, the separators between them as
// literal text ("\t" for a TAB); {definitions} may be followed by "..." and the separator that
// stands between two definitions, e.g. "{level}|{word} - {definitions}...; ". Empty error on
// success.
LineStructure StructureFromTemplate(const std::string& text, int defaultLevel, std::string& error);

enum class SourceEncoding { Detect, Utf8, Cp1251 };

struct ConvertOptions {
  SourceEncoding encoding = SourceEncoding::Detect;
  std::function<void(int percent)> progress;
};

struct ConvertResult {
  bool ok = false;
  std::string error;                  // UTF-8
  bool utf8 = false;                  // the source was read as UTF-8
  long linesProcessed = 0;            // source lines read ("Обработано строк")
  long entriesWritten = 0;            // dictionary lines written
  std::vector<std::string> rejected;  // "line N: text" of the lines not converted, UTF-8
};

ConvertResult ConvertTextToDictionary(const std::string& sourcePath, const std::string& targetPath,
                                      const LineStructure& structure, const Alphabet& alphabet,
                                      const ConvertOptions& options = {});

}  // namespace zg
