/*
 * Saves a puzzle grid with its definitions as JSON text, plus the words and paths of a fillword,
 * and reads such text back under strict limits. Writing goes from the grid and the list through
 * GridToJson to an atomic file write. Reading checks the size and the nesting depth, parses, and
 * lets ParseInto copy the values field after field, throwing a Fault at the first bad one.
 * GridFromJson catches it and replaces the caller's objects once the whole text has been accepted.
 * The type and the field size come first, because limits of later sections depend on them. Strings
 * are UTF-8 in the file and in the given code page in memory.
 */
#include "words/grid_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "base/textfile.h"

namespace zg {

namespace {

using nlohmann::json;

// The type names a file may carry; ParseInto refuses a name that is not in this table, so a new
// grid type has to be added here before its files can be read.
constexpr std::array<const char*, 10> kTypes = {
    gridtype::kCross,     gridtype::kCrossTwo, gridtype::kScan,     gridtype::kCyclo4,
    gridtype::kCyclo6,    gridtype::kCircular, gridtype::kEstonian, gridtype::kLine,
    gridtype::kLineClass, gridtype::kFillword};
// Cells of the file lie in the field; the margins of the matrices stay neutral.
constexpr int kFirstCell = 1;
// Upper limit for rows, for the field size and, except in a circular grid, for columns.
constexpr int kLastCell = kFieldMax;
// A circular grid keeps its words in the matrix encoding, where ray 1 runs from column 55 to
// column 54 + L: with the longest rays (13) that is two columns past the field.
constexpr int kCircularLastColumn = 54 + 13;
// Keeps at least three matrix columns free past the last circular column, 67; the build stops if
// the matrices become too narrow for that.
static_assert(kCircularLastColumn + 3 <= kCellMax);

// Reader and writer both take their column limit from here, so a circular grid's columns past the
// field are saved and are accepted again on reading.
int LastColumn(const std::string& gridType) {
  return gridType == gridtype::kCircular ? kCircularLastColumn : kLastCell;
}
constexpr size_t kMaxCellEntries = static_cast<size_t>(kFieldMax) * kFieldMax;
// The fillword section nests deepest: root, section, "paths", one path, one [x, y] pair, which
// makes five levels. Eight leaves some room above that.
constexpr int kMaxGridFileDepth = 8;

// The deepest nesting of lists and objects in a JSON text, brackets inside strings not counted;
// it stops counting once past `limit`. One linear pass, before the parser builds anything.
int NestingDepth(std::string_view text, int limit) {
  // For {"a":[1,2]} the result is 2. A stray closing bracket can take depth below zero and hide
  // later nesting, but json::parse stops with an error at that same bracket, so what follows it is
  // not built.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets behind it are still taken as text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Cells may hold a space or a zero byte for "no letter"; GridToJson treats both alike when it
// decides whether a cell can be left out.
bool Blank(char c) {
  return c == ' ' || c == '\0';
}

// A zero byte is written as an empty string, which OneLetter reads back as a space, so an empty
// cell may change from zero to space over a save and a load.
std::string Letter(char c, CodePage cp) {
  return c == '\0' ? std::string() : ToUtf8(std::string_view(&c, 1), cp);
}

// Whatever is not 'G' or 'H' is written as a space, because DirectionField accepts just these
// three values on reading.
std::string Direction(char d) {
  return std::string(1, d == 'G' || d == 'H' ? d : ' ');
}

// What is wrong with the file, in Russian; thrown while parsing and turned into the message.
struct Fault {
  // Shown to the user through the error string of GridFromJson, so it should name the place in the
  // file as well as the problem.
  std::string what;
};

// Returns a reference into the parsed document, valid while that document lives. The where text is
// put in front of the message and is empty for fields of the root.
const json& Field(const json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) throw Fault{where + "нет поля \"" + key + "\""};
  return *it;
}

// Both limits are inclusive. A number written with a fraction, even 5.0, is a float to the parser
// and is refused.
int Integer(const json& object, const char* key, int low, int high, const std::string& where) {
  const json& v = Field(object, key, where);
  if (!v.is_number_integer()) throw Fault{where + "поле \"" + key + "\" должно быть целым числом"};
  // Read unsigned numbers as such: above 2^63 a signed read would wrap into the range.
  bool inRange = false;
  if (v.is_number_unsigned()) {
    const unsigned long long n = v.get<unsigned long long>();
    // A negative low cast to unsigned would become huge and refuse everything, so low <= 0 skips
    // that comparison. The cast of high has no such guard: callers must pass a high that is not
    // negative.
    inRange = (low <= 0 || n >= static_cast<unsigned long long>(low)) &&
              n <= static_cast<unsigned long long>(high);
  } else {
    // The parser stores negative numbers as signed, so -1 arrives here and fails against a low of
    // 0.
    const long long n = v.get<long long>();
    inRange = n >= low && n <= high;
  }
  if (!inRange)
    throw Fault{where + "поле \"" + key + "\" = " + v.dump() + " вне допустимых пределов " +
                std::to_string(low) + ".." + std::to_string(high)};
  // The value is now known to lie between two int limits, so the narrowing loses nothing.
  return static_cast<int>(v.get<long long>());
}

// A text field converted to the code page, at most maxChars characters.
std::string Text(const json& object, const char* key, size_t maxChars, CodePage cp,
                 const std::string& where) {
  const json& v = Field(object, key, where);
  if (!v.is_string()) throw Fault{where + "поле \"" + key + "\" должно быть строкой"};
  // The length is measured after the conversion, so a Cyrillic letter that takes two bytes in
  // UTF-8 is not counted as two.
  std::string s = FromUtf8(v.get_ref<const std::string&>(), cp);
  if (s.size() > maxChars)
    throw Fault{where + "поле \"" + key + "\" длиннее " + std::to_string(maxChars) + " знаков"};
  return s;
}

char OneLetter(const json& object, const char* key, CodePage cp, const std::string& where) {
  const json& v = Field(object, key, where);
  // A value that is not a string leaves s empty, so the test below must ask for the type again;
  // otherwise a number would pass as an empty cell.
  std::string s = v.is_string() ? FromUtf8(v.get_ref<const std::string&>(), cp) : std::string();
  if (!v.is_string() || s.size() > 1)
    throw Fault{where + "поле \"" + key + "\" должно содержать одну букву или быть пустым"};
  return s.empty() ? ' ' : s[0];
}

char DirectionField(const json& object, const std::string& where) {
  const json& v = Field(object, "dir", where);
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "G" || s == "H" || s == " ") return s[0];
  }
  throw Fault{where + "поле \"dir\" должно быть \"G\", \"H\" или \" \""};
}

// The message names the key without its section, since the lookup is made with an empty where
// text.
const json& Array(const json& root, const char* key) {
  const json& v = Field(root, key, "");
  if (!v.is_array()) throw Fault{"поле \"" + std::string(key) + "\" должно быть списком"};
  return v;
}

// Counts from 1 for the reader of the message: index 0 of "cells" gives "cells, элемент 1: ".
std::string Where(const char* list, size_t index) {
  return std::string(list) + ", элемент " + std::to_string(index + 1) + ": ";
}

// The layout of a circular grid: its rays, their length, the band offset and the numbers of
// the word starts, so the disc is drawn as it was filled whatever the settings are.
void ReadDisc(const json& disc, Grid& g) {
  if (!disc.is_object()) throw Fault{"поле \"disc\" должно быть объектом"};
  const std::string where = "disc: ";
  g.RayCount = static_cast<uint8_t>(Integer(disc, "rays", 7, 24, where));
  // Rays, length and offset must be read in this order, as each value limits the next. With 7 rays
  // the length can only be 4, and the offset is then 1 or 2; the upper limits therefore never fall
  // below the lower ones.
  g.RayLength = static_cast<uint8_t>(Integer(disc, "length", 4, g.RayCount - 3, where));
  g.BandOffset =
      static_cast<uint8_t>(Integer(disc, "offset", 1, g.RayCount - g.RayLength - 1, where));
  const json& numbers = Array(disc, "numbers");
  // Numbers are stored from index 1 and element 0 is left alone, so the array takes one number
  // fewer than its size.
  if (numbers.size() > g.CircularNumber.size() - 1) throw Fault{where + "слишком много номеров"};
  for (size_t i = 0; i < numbers.size(); ++i) {
    // The upper limit is twice the ray count, at most 48, so the value fits the byte it is stored
    // in. An unsigned number of 2^63 or more turns negative in this read and is refused by the
    // first comparison.
    if (!numbers[i].is_number_integer() || numbers[i].get<long long>() < 0 ||
        numbers[i].get<long long>() > 2 * g.RayCount)
      throw Fault{where + "номер " + std::to_string(i + 1) + " вне пределов"};
    g.CircularNumber[i + 1] = static_cast<uint8_t>(numbers[i].get<int>());
  }
  // Replaces the count ParseInto made from the cell kinds, so this has to run after that count.
  // Example: 7 rays of length 4 give 56 letter cells.
  g.LetterCellCount = 2 * g.RayCount * g.RayLength;
}

// Words and definitions of the fillword section; the viewer's list takes whatever the user
// picked, so only absurd lengths are refused.
constexpr size_t kMaxFillwordText = 4096;
constexpr size_t kMaxChosenWords = kMaxCellEntries;

// True when the word count and both lists agree in size. FillwordSection relies on this before it
// indexes WordPath by word number, and a section without it holds just the chosen words.
bool Laid(const FillwordState& f) {
  return f.FillwordCount > 0 && f.FillwordCount <= kMaxSlots &&
         static_cast<size_t>(f.FillwordCount) == f.lines.size() &&
         f.FillwordWords.size() == f.lines.size();
}

// Cuts at the first TAB, so further TABs stay in the definition; a line without one is a word with
// an empty definition. ReadFillword joins the two parts the same way and refuses a TAB inside a
// word, which keeps the cut unambiguous.
std::pair<std::string, std::string> SplitLine(const std::string& line) {
  const size_t tab = line.find('\t');
  if (tab == std::string::npos) return {line, std::string()};
  return {line.substr(0, tab), line.substr(tab + 1)};
}

json FillwordSection(const FillwordState& f, CodePage cp) {
  json chosen = json::array();
  for (const ChosenWord& w : f.chosen)
    chosen.push_back({{"word", ToUtf8(w.word, cp)}, {"definition", ToUtf8(w.definition, cp)}});
  json section = {{"chosen", chosen}};
  if (!Laid(f)) return section;
  json words = json::array(), paths = json::array();
  for (const std::string& line : f.lines) {
    const auto [word, definition] = SplitLine(line);
    words.push_back({{"word", ToUtf8(word, cp)}, {"definition", ToUtf8(definition, cp)}});
  }
  for (int w = 1; w <= f.FillwordCount; ++w) {
    json path = json::array();
    // Field coordinates start at 1, so x == 0 marks an unused path cell. Such cells are skipped,
    // and the length of the written path is the number of used ones.
    for (int i = 1; i <= kMaxWordLength; ++i)
      if (const PathCell c = f.WordPath[w][i]; c.x != 0) path.push_back({c.x, c.y});
    paths.push_back(std::move(path));
  }
  section["words"] = std::move(words);
  section["paths"] = std::move(paths);
  return section;
}

// The fillword section: the viewer's chosen words and, once laid, the word list in alphabetical
// order with the path of every word in the order laid (the show-by-words colours follow it).
void ReadFillword(const json& section, const Grid& g, FillwordState& f, CodePage cp) {
  // Expects a fresh state, since the lists are appended to, and a grid whose FieldSize has already
  // been read, since the path cells are checked against it.
  if (!section.is_object()) throw Fault{"поле \"fillword\" должно быть объектом"};
  const json& chosen = Array(section, "chosen");
  if (chosen.size() > kMaxChosenWords) throw Fault{"fillword: слишком много выбранных слов"};
  for (size_t i = 0; i < chosen.size(); ++i) {
    const std::string where = Where("fillword.chosen", i);
    if (!chosen[i].is_object()) throw Fault{where + "это не описание слова"};
    ChosenWord w{Text(chosen[i], "word", kMaxFillwordText, cp, where),
                 Text(chosen[i], "definition", kMaxFillwordText, cp, where)};
    // The fill joins word and definition with a TAB.
    if (w.word.find('\t') != std::string::npos) throw Fault{where + "слово с табуляцией"};
    f.chosen.push_back(std::move(w));
  }
  // Having one list without the other is an error; having neither is a fillword with chosen words
  // that has not been laid yet, and the return below leaves its word count untouched.
  if (section.contains("words") != section.contains("paths"))
    throw Fault{"fillword: списки \"words\" и \"paths\" бывают только вместе"};
  if (!section.contains("words")) return;
  const json& words = Array(section, "words");
  const json& paths = Array(section, "paths");
  if (words.size() > static_cast<size_t>(kMaxSlots))
    throw Fault{"fillword: слишком много слов: " + std::to_string(words.size()) +
                ", в филлворде их не больше " + std::to_string(kMaxSlots)};
  if (paths.size() != words.size())
    throw Fault{"fillword: путей " + std::to_string(paths.size()) + ", а слов " +
                std::to_string(words.size())};
  std::vector<size_t> wordLengths, pathLengths;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string where = Where("fillword.words", i);
    if (!words[i].is_object()) throw Fault{where + "это не описание слова"};
    std::string word = Text(words[i], "word", kMaxWordLength, cp, where);
    if (word.empty() || word.find('\t') != std::string::npos)
      throw Fault{where + "слово пустое или с табуляцией"};
    const std::string definition = Text(words[i], "definition", kMaxFillwordText, cp, where);
    wordLengths.push_back(word.size());
    // lines and FillwordWords grow together, so the same index means the same word in both, and
    // Laid can compare their sizes.
    f.lines.push_back(word + '\t' + definition);
    f.FillwordWords.push_back(std::move(word));
  }
  for (size_t w = 0; w < paths.size(); ++w) {
    const std::string where = Where("fillword.paths", w);
    const json& path = paths[w];
    if (!path.is_array() || path.empty() || path.size() > static_cast<size_t>(kMaxWordLength))
      throw Fault{where + "путь должен быть списком из 1.." + std::to_string(kMaxWordLength) +
                  " клеток"};
    for (size_t i = 0; i < path.size(); ++i) {
      const json& c = path[i];
      // The limit is the field size of this grid and not the largest possible field. The type test
      // comes first, because get on a value that is not a number would throw the library's own
      // exception with a vaguer message.
      const auto inField = [&g](const json& v) {
        return v.is_number_integer() && v.get<long long>() >= 1 &&
               v.get<long long>() <= g.FieldSize;
      };
      if (!c.is_array() || c.size() != 2 || !inField(c[0]) || !inField(c[1]))
        throw Fault{where + "клетка " + std::to_string(i + 1) +
                    " должна быть парой [x, y] в поле 1.." + std::to_string(g.FieldSize)};
      // Words and path cells both count from 1 in WordPath. Cells after the end of a path are not
      // written and keep the x == 0 of a fresh state.
      f.WordPath[w + 1][i + 1] = {static_cast<uint8_t>(c[0].get<int>()),
                                  static_cast<uint8_t>(c[1].get<int>())};
    }
    pathLengths.push_back(path.size());
  }
  // The paths are in the order laid, the words in alphabetical order: the lengths must agree.
  std::sort(wordLengths.begin(), wordLengths.end());
  // Both length lists are sorted, so the order of the words does not matter: words of 3, 5, 4
  // letters fit paths of 5, 4, 3 cells, while 5, 5, 2 against 4, 4, 4 is refused although both
  // cover 12 cells.
  std::sort(pathLengths.begin(), pathLengths.end());
  if (wordLengths != pathLengths) throw Fault{"fillword: длины путей не совпадают с длинами слов"};
  // Set last, once words and paths are known to match; for an empty word list it is 0 and Laid is
  // false.
  f.FillwordCount = static_cast<int>(words.size());
}

// Writes straight into its arguments and may throw halfway, so the caller must pass fresh objects
// and drop them on failure. Cells and entries the file does not mention keep their initial values.
// f may be null, and the fillword section is then ignored.
void ParseInto(std::string_view text, Grid& g, DefinitionList& d, CodePage cp, FillwordState* f) {
  // Repeated here although ReadGridText limits the size too, because GridFromJson also takes text
  // that did not come through that function.
  if (text.size() > kMaxGridFileBytes)
    throw Fault{"файл больше " + std::to_string(kMaxGridFileBytes >> 20) +
                " МБ, таких сеток не бывает"};
  // The grid nests three levels deep; a deeper file is refused before it is parsed, so its
  // values take no memory and no recursive walk over them runs out of stack. (A callback of the
  // parser would cost a call per value: minutes for a large file.)
  if (NestingDepth(text, kMaxGridFileDepth) > kMaxGridFileDepth)
    throw Fault{"слишком глубокая вложенность списков и полей"};
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw Fault{"это не JSON (ошибка в позиции " + std::to_string(e.byte) + ")"};
  }
  if (!root.is_object()) throw Fault{"это не описание сетки"};
  auto format = root.find("format");
  if (format == root.end() || !format->is_string() || *format != kGridFileFormat)
    throw Fault{"это не файл сетки (поле \"format\" не \"" + std::string(kGridFileFormat) + "\")"};
  // The range is wide on purpose of the message: a version above the supported one gets the "not
  // supported" text below instead of a complaint about limits.
  int version = Integer(root, "version", 1, 1'000'000, "");
  if (version > kGridFileVersion)
    throw Fault{"версия файла " + std::to_string(version) + " не поддерживается"};

  const json& type = Field(root, "type", "");
  if (!type.is_string() ||
      std::find(kTypes.begin(), kTypes.end(), type.get<std::string>()) == kTypes.end())
    throw Fault{"неизвестный тип сетки" +
                (type.is_string() ? " \"" + type.get<std::string>().substr(0, 40) + "\"" : "")};
  g.GridType = type.get<std::string>();
  g.FieldSize = static_cast<uint8_t>(Integer(root, "fieldSize", 1, kLastCell, ""));
  const json& filled = Field(root, "filled", "");
  if (!filled.is_boolean()) throw Fault{"поле \"filled\" должно быть true или false"};
  g.GridFilled = filled.get<bool>();

  // Needs the type read above: columns go up to 67 in a circular grid and to the field maximum in
  // the others.
  const int lastColumn = LastColumn(g.GridType);
  const json& cells = Array(root, "cells");
  if (cells.size() > kMaxCellEntries)
    throw Fault{"слишком много клеток: " + std::to_string(cells.size()) + ", в поле их не больше " +
                std::to_string(kMaxCellEntries)};
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string where = Where("cells", i);
    const json& c = cells[i];
    if (!c.is_object()) throw Fault{where + "это не описание клетки"};
    int x = Integer(c, "x", kFirstCell, lastColumn, where);
    int y = Integer(c, "y", kFirstCell, kLastCell, where);
    // Cells may come in any order; if the same x and y appear twice, the later entry overwrites
    // the earlier one.
    g.CellKind(x, y) = Integer(c, "kind", 0, 1'000'000, where);
    g.CellLetter(x, y) = OneLetter(c, "letter", cp, where);
    g.CellLetter2(x, y) = c.contains("letter2") ? OneLetter(c, "letter2", cp, where) : ' ';
    g.ArrowCode(x, y) = c.contains("arrow") ? Integer(c, "arrow", 0, 14, where) : 0;
  }

  const json& slots = Array(root, "slots");
  if (slots.size() > static_cast<size_t>(kMaxSlots))
    throw Fault{"слишком много слов: " + std::to_string(slots.size()) + ", в сетке их не больше " +
                std::to_string(kMaxSlots)};
  for (size_t i = 0; i < slots.size(); ++i) {
    const std::string where = Where("slots", i);
    const json& s = slots[i];
    if (!s.is_object()) throw Fault{where + "это не описание слова"};
    // List index 0 becomes slot 1; slots are numbered from 1 throughout the grid.
    Slot& slot = g.WordSlot[i + 1];
    slot.x = static_cast<uint8_t>(Integer(s, "x", 0, lastColumn, where));
    slot.y = static_cast<uint8_t>(Integer(s, "y", 0, kLastCell, where));
    slot.direction = DirectionField(s, where);
    slot.length = static_cast<uint8_t>(Integer(s, "length", 0, kMaxWordLength, where));
    slot.word = Text(s, "word", kMaxWordLength, cp, where);
    // The fills and the definitions walk a slot's cells without bounds checks.
    const int last = (slot.direction == 'G' ? slot.x : slot.y) + slot.length - 1;
    const int lastCell = slot.direction == 'G' ? lastColumn : kLastCell;
    if (slot.direction != ' ' && last > lastCell)
      throw Fault{where + "слово длины " + std::to_string(slot.length) + " выходит за поле (до " +
                  std::to_string(lastCell) + ")"};
    // The rotation is optional and counts as 1 when the file has none.
    g.SlotRotation[i + 1] =
        static_cast<uint8_t>(s.contains("rotation") ? Integer(s, "rotation", 1, 255, where) : 1);
  }
  g.SlotCount = static_cast<int>(slots.size());

  // Counts cells with a positive kind inside the field square. A circular grid gets its own count
  // from ReadDisc, which is why the disc is read afterwards.
  int letters = 0;
  for (int y = 1; y <= g.FieldSize; ++y)
    for (int x = 1; x <= g.FieldSize; ++x)
      if (g.CellKind(x, y) > 0) ++letters;
  g.LetterCellCount = letters;
  if (root.contains("disc")) ReadDisc(root["disc"], g);

  const json& defs = Array(root, "definitions");
  if (defs.size() > static_cast<size_t>(kMaxDefinitions))
    throw Fault{"слишком много определений: " + std::to_string(defs.size()) +
                ", список вмещает не больше " + std::to_string(kMaxDefinitions)};
  for (size_t i = 0; i < defs.size(); ++i) {
    const std::string where = Where("definitions", i);
    const json& e = defs[i];
    if (!e.is_object()) throw Fault{where + "это не описание определения"};
    DefinitionEntry& entry = d.entries[i + 1];
    entry.number = Integer(e, "number", 0, 1'000'000, where);
    entry.direction = DirectionField(e, where);
    // An anagram answer carries its partner: "Word (partner)".
    entry.answer = Text(e, "word", 2 * kMaxWordLength + 8, cp, where);
    entry.definition = Text(e, "definition", kMaxDefinitionLength, cp, where);
    entry.level = e.contains("level") ? Integer(e, "level", 0, 7, where) : 0;
    // Files written before clues could be edited have no mark: their clues came from the dictionary.
    if (e.contains("edited")) {
      if (!e["edited"].is_boolean()) throw Fault{where + "поле \"edited\" должно быть true или false"};
      entry.edited = e["edited"].get<bool>();
    }
    // A scanword's entry names its question cell and arrow; its "dir" is the answer's direction,
    // while the list keeps every scanword entry in its one group.
    if (e.contains("arrow")) {
      // An entry with an arrow must have both question coordinates. The range 1..14 also keeps the
      // kArrows lookup below inside its table.
      entry.arrow = Integer(e, "arrow", 1, 14, where);
      entry.questionX = Integer(e, "questionX", kFirstCell, kLastCell, where);
      entry.questionY = Integer(e, "questionY", kFirstCell, kLastCell, where);
      // Must be compared before the next statement, which replaces the direction of a scanword
      // entry with 'G'. The writer stores the arrow's direction in "dir", so its own files pass.
      if (entry.direction != kArrows[entry.arrow].direction)
        throw Fault{where + "поле \"dir\" не совпадает с направлением стрелки " +
                    std::to_string(entry.arrow)};
      if (g.GridType == gridtype::kScan) entry.direction = 'G';
    }
  }
  d.EntryCount = static_cast<int>(defs.size());
  // Counts the unbroken run of 'G' entries at the front: G, G, H, G gives 2. Scanword entries with
  // an arrow were all set to 'G' above and so fall into this one group.
  int across = 0;
  while (across < d.EntryCount && d.entries[across + 1].direction == 'G') ++across;
  d.AcrossCount = across;
  d.ClashFlag = false;
  if (root.contains("levelTotal")) {
    const json& level = root["levelTotal"];
    if (!level.is_number()) throw Fault{"поле \"levelTotal\" должно быть числом"};
    d.LevelTotal = level.get<double>();
  }
  // Other types ignore the section, as readers from before it ignore it altogether.
  if (f && g.GridType == gridtype::kFillword && root.contains("fillword"))
    ReadFillword(root["fillword"], g, *f, cp);
}

}  // namespace

// A negative slotCount means the grid's own SlotCount. The lists are put together by hand around
// the library's dump so that each cell, slot and definition gets its own line.
std::string GridToJson(const Grid& grid, const DefinitionList& definitions, CodePage cp,
                       int slotCount, const FillwordState* fillword) {
  json head = {{"format", kGridFileFormat}, {"version", kGridFileVersion},
               {"type", grid.GridType},     {"fieldSize", grid.FieldSize},
               {"filled", grid.GridFilled}, {"levelTotal", definitions.LevelTotal}};
  // Without rays there is no layout to save, and the reader treats "disc" as optional.
  if (grid.GridType == gridtype::kCircular && grid.RayCount > 0) {
    json numbers = json::array();
    for (int i = 1; i <= 2 * grid.RayCount; ++i) numbers.push_back(grid.CircularNumber[i]);
    head["disc"] = {{"rays", grid.RayCount},
                    {"length", grid.RayLength},
                    {"offset", grid.BandOffset},
                    {"numbers", numbers}};
  }
  std::string out = head.dump();
  out.pop_back();  // the closing brace: the lists follow, one item per line
  // Appends one list to the still open root object. The key is written unescaped, so it must be
  // plain text. An empty list comes out as [].
  auto list = [&out](const char* key, const std::vector<json>& items) {
    out += ",\r\n\"";
    out += key;
    out += "\":[";
    for (size_t i = 0; i < items.size(); ++i) {
      out += i ? ",\r\n " : "\r\n ";
      out += items[i].dump();
    }
    out += "]";
  };

  std::vector<json> cells;
  const int lastColumn = LastColumn(grid.GridType);
  for (int y = kFirstCell; y <= kLastCell; ++y) {
    for (int x = kFirstCell; x <= lastColumn; ++x) {
      char l = grid.CellLetter(x, y), l2 = grid.CellLetter2(x, y);
      // A cell is left out when kind, arrow and both letters are empty. A letter on a cell of kind
      // 0 is still saved.
      if (grid.CellKind(x, y) == 0 && grid.ArrowCode(x, y) == 0 && Blank(l) && Blank(l2)) continue;
      cells.push_back({{"x", x},
                       {"y", y},
                       {"kind", grid.CellKind(x, y)},
                       {"letter", Letter(l, cp)},
                       {"letter2", Letter(l2, cp)},
                       {"arrow", grid.ArrowCode(x, y)}});
    }
  }
  list("cells", cells);

  std::vector<json> slots;
  // Keeps the loop inside WordSlot and the list within the length ParseInto accepts.
  const int count = std::clamp(slotCount < 0 ? grid.SlotCount : slotCount, 0, kMaxSlots);
  for (int s = 1; s <= count; ++s) {
    const Slot& w = grid.WordSlot[s];
    slots.push_back({{"x", w.x},
                     {"y", w.y},
                     {"dir", Direction(w.direction)},
                     {"length", w.length},
                     {"word", ToUtf8(w.word, cp)},
                     {"rotation", grid.SlotRotation[s]}});
  }
  list("slots", slots);

  std::vector<json> defs;
  const int entries = std::clamp(definitions.EntryCount, 0, kMaxDefinitions);
  for (int i = 1; i <= entries; ++i) {
    const DefinitionEntry& e = definitions.entries[i];
    // Tells whether the entry belongs to a question cell, and also guards the kArrows index in the
    // next statement. Other entries are written without question coordinates or arrow, which the
    // reader takes as a plain entry.
    const bool question = e.arrow >= 1 && e.arrow <= 14;
    json item = {{"number", e.number},
                 {"dir", Direction(question ? kArrows[e.arrow].direction : e.direction)},
                 {"word", ToUtf8(e.answer, cp)},
                 {"definition", ToUtf8(e.definition, cp)},
                 {"level", e.level}};
    if (e.edited) item["edited"] = true;
    if (question) {
      item["questionX"] = e.questionX;
      item["questionY"] = e.questionY;
      item["arrow"] = e.arrow;
    }
    defs.push_back(std::move(item));
  }
  list("definitions", defs);
  // A fillword's puzzle is its word list and paths; a file without them stays as it was.
  if (fillword && grid.GridType == gridtype::kFillword &&
      (!fillword->chosen.empty() || Laid(*fillword))) {
    out += ",\r\n\"fillword\":";
    out += FillwordSection(*fillword, cp).dump();
  }
  // Puts back the closing brace taken off the head.
  out += "}\r\n";
  return out;
}

// The parameter named json hides the library type inside this function. On failure error is set
// and grid, definitions and fillword stay as they were; on success error is not touched.
bool GridFromJson(std::string_view json, Grid& grid, DefinitionList& definitions, CodePage cp,
                  std::string& error, FillwordState* fillword) {
  auto g = std::make_unique<Grid>();
  auto d = std::make_unique<DefinitionList>();
  auto f = std::make_unique<FillwordState>();
  try {
    // Passing null when the caller wants no fillword state makes ParseInto skip that section
    // without checking it.
    ParseInto(json, *g, *d, cp, fillword ? f.get() : nullptr);
  } catch (const Fault& f) {
    error = f.what;
    return false;
  } catch (const std::exception&) {
    // Reached by exceptions other than Fault, such as a type error of the JSON library; their own
    // text is not shown.
    error = "содержимое файла не соответствует описанию сетки";
    return false;
  }
  // Has to precede the move, which overwrites the type the caller's grid had until now.
  g->PreviousGridType = grid.GridType;
  grid = std::move(*g);
  definitions = std::move(*d);
  // For a file of another type, or one without the section, this empties the caller's fillword
  // state, so words of the previous puzzle do not linger.
  if (fillword) *fillword = std::move(*f);
  return true;
}

// The complete text is built before the file is touched. Returns false after showing the write
// error to the user.
bool WriteGridFile(const std::string& path, const Grid& grid, const DefinitionList& definitions,
                   CodePage cp, Shell& shell, int slotCount, const FillwordState* fillword) {
  std::string error;
  if (WriteFileAtomic(path, GridToJson(grid, definitions, cp, slotCount, fillword), &error))
    return true;
  shell.message(MessageKind::Error, error);
  return false;
}

// Shows no message itself; it returns the reason in error, so ReadGridFile decides how to report
// it.
bool ReadGridText(const std::string& path, std::string& content, std::string& error) {
  // The size is checked before reading: a huge file is refused without taking memory.
  if (ReadFile(path, content, &error, kMaxGridFileBytes)) return true;
  // The cause reported by ReadFile is kept behind the general sentence.
  error = "Не удалось открыть файл сетки: " + error;
  return false;
}

// Each failure shows exactly one message: a file that cannot be opened gets the text of
// ReadGridText, a file with bad content gets its path and the reason from GridFromJson. The
// caller's objects change only when the result is true.
bool ReadGridFile(const std::string& path, Grid& grid, DefinitionList& definitions, CodePage cp,
                  Shell& shell, FillwordState* fillword) {
  std::string content, error;
  if (!ReadGridText(path, content, error)) {
    shell.message(MessageKind::Error, error);
    return false;
  }
  if (GridFromJson(content, grid, definitions, cp, error, fillword)) return true;
  shell.message(MessageKind::Error, "Файл «" + path + "» не прочитан: " + error);
  return false;
}

}  // namespace zg
