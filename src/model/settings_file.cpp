/*
 * Converts a Settings object to and from its line-based text files. Reading and writing both walk
 * the same line-to-field map built from the field table, so the order of lines is defined in one
 * place. A load parses the main file line by line through the Settings setters, then applies the
 * extra flags, and finally fills the start-up copy, which has to come last to see the loaded
 * values. Values out of range become warnings and reading goes on, while a missing or non-numeric
 * line ends the reading of the main file.
 */
#include "model/settings_file.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <string_view>

#include "base/textfile.h"

namespace zg {

namespace {

using K = SettingKind;

// A signed decimal at the start of the line (leading blanks allowed); the rest is skipped.
bool ParseLeadingInt(std::string_view line, int& value) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  // One sign only: the digits are read unsigned, so "--5" is no number and no negation can
  // overflow; -2147483648 is still an int.
  unsigned long long v = 0;
  // An unsigned from_chars accepts no sign of its own and reports a number too large for the type
  // through ec. For "-12 mm", i is 1, v becomes 12 and the rest of the line is left unread.
  auto [end, ec] = std::from_chars(line.data() + i, line.data() + line.size(), v);
  // The limit depends on the sign: 2147483648 passes only after a minus. On failure `value` is
  // left untouched.
  if (ec != std::errc() || end == line.data() + i || v > (negative ? 2147483648ULL : 2147483647ULL))
    return false;
  value = negative ? static_cast<int>(-static_cast<long long>(v)) : static_cast<int>(v);
  return true;
}

// On these lines a leading '.' stands for the home directory and is expanded on reading.
bool IsFileNameLine(int line) {
  return line >= 123 && line <= 125;
}

// The number the field writes on a line (the second line of a level range is its high end).
int NumberOf(const Settings& s, const Settings::Field& f, bool secondLine) {
  if (f.kind == K::Range) return secondLine ? s.range(f.key).high : s.range(f.key).low;
  return s.number(f.key);
}

struct LineSlot {
  const Settings::Field* field = nullptr;
  bool second = false;
};

// Inverts the field table into an array indexed by the 1-based file line; slot 0 stays unused.
// Callers dereference every slot from 1 to kSettingsFileLineCount without a null check, so the
// table must cover each of those lines, and a level range must not start on the last one.
std::vector<LineSlot> LinesInOrder() {
  std::vector<LineSlot> slots(kSettingsFileLineCount + 1);
  for (const Settings::Field& f : Settings::fields()) {
    if (f.line == 0) continue;
    slots[f.line] = {&f, false};
    if (f.kind == K::Range) slots[f.line + 1] = {&f, true};
  }
  return slots;
}

struct Caption {
  const char* key;
  const char* caption;
};
// Used for warnings only; a key without a row here is shown as the key itself.
constexpr Caption kCaptions[] = {
    {"SpinEdit1", "Классический: Высота"},
    {"SpinEdit2", "Классический: Ширина"},
    {"SpinEdit3", "Двойной: Высота"},
    {"SpinEdit4", "Двойной: Ширина"},
    {"SpinEdit5", "Сканворд: Высота"},
    {"SpinEdit6", "Сканворд: Ширина"},
    {"SpinEdit7", "Циклокроссворд - 4: Высота"},
    {"SpinEdit8", "Циклокроссворд - 4: Ширина"},
    {"SpinEdit9", "Циклокроссворд - 6: Высота"},
    {"SpinEdit10", "Циклокроссворд - 6: Ширина"},
    {"SpinEdit11", "Эстонский: Высота"},
    {"SpinEdit12", "Эстонский: Ширина"},
    {"SpinEdit13", "Круговой: Количество лучей"},
    {"SpinEdit14", "Круговой: Длина лучей"},
    {"SpinEdit15", "Линейный: Высота"},
    {"SpinEdit16", "Линейный: Ширина"},
    {"SpinEdit17", "Линейный классический: Длина"},
    {"SpinEdit18", "Толщина линий"},
    {"SpinEdit19", "Размер шрифта"},
    {"SpinEdit20", "Скругление клеток"},
    {"SpinEdit23", "Максимальное время генерации, мин"},
    {"SpinEdit24", "Стрелка 1: форма"},
    {"SpinEdit25", "Стрелка 1: форма"},
    {"SpinEdit26", "Стрелка 2: форма"},
    {"SpinEdit27", "Стрелка 2: форма"},
    {"SpinEdit28", "Стрелка 2: форма"},
    {"SpinEdit29", "Стрелка 3: форма"},
    {"SpinEdit30", "Стрелка 3: форма"},
    {"SpinEdit31", "Стрелка 3: форма"},
    {"SpinEdit36", "Максимальная длина слов в сканворде"},
    {"SpinEdit37", "Ширина поля"},
    {"TrackBar2", "Глубина поиска (эстонский и линейный кроссворд)"},
    {"TrackBar4", "Степень контроля"},
    {"TrackBar5", "Ограничить длину слов"},
};

// Settings the window leaves unbounded but whose file value must make sense: a generation time
// of no minutes ends every generation at once.
struct SaneRange {
  const char* key;
  int low;
  int high;
};
constexpr SaneRange kSaneRanges[] = {
    {"SpinEdit23", 1, 2147483647},
};

// An upper limit equal to the largest int is worded as "not less than low", since no int can
// exceed it.
std::string RangeText(int low, int high) {
  return high == 2147483647 ? "не меньше " + std::to_string(low)
                            : std::to_string(low) + ".." + std::to_string(high);
}

// A number outside its setting's range: the bounded ones are clamped, the others keep their
// default. Returns the warning, or nothing when the value is in range.
std::string CheckNumber(const Settings& s, const Settings::Field& f, int line, int value,
                        const std::string& fileName, int& stored) {
  // Set first, so that each early return below hands back the value as it was read.
  stored = value;
  if (f.kind != K::Number && f.kind != K::Position) return {};
  int low = 0, high = 0;
  bool sane = false;
  for (const SaneRange& r : kSaneRanges)
    if (std::string_view(r.key) == f.key) {
      low = r.low;
      high = r.high;
      sane = true;
    }
  // A row in kSaneRanges takes the place of the setting's own bounds. Without one, {0, 0} means
  // unbounded and low > high means empty, so there is nothing to check; returning here also keeps
  // std::clamp from getting reversed limits.
  if (!sane) {
    std::tie(low, high) = s.bounds(f.key);
    if (low > high || (low == 0 && high == 0)) return {};
  }
  if (value >= low && value <= high) return {};
  // With bounds 3..20 a value of 25 is stored as 20, whereas 0 for "SpinEdit23" gives the field's
  // default, not the nearest limit 1.
  stored = sane ? f.def : std::clamp(value, low, high);
  return "Файл параметров " + fileName + ", строка " + std::to_string(line) + ": «" +
         SettingCaption(f.key) + "» = " + std::to_string(value) + " вне пределов " +
         RangeText(low, high) + "; взято " + std::to_string(stored) +
         (sane ? " (по умолчанию)." : ".");
}

std::string DamageMessage(const std::string& fileName, int line, bool missing) {
  return "Файл параметров " + fileName + " повреждён в строке " + std::to_string(line) +
         (missing ? ": строка отсутствует." : ": ожидалось число.") +
         " Остальные параметры взяты по умолчанию.";
}

}  // namespace

std::string SettingCaption(std::string_view key) {
  for (const Caption& c : kCaptions)
    if (key == c.key) return c.caption;
  return std::string(key);
}

std::vector<std::string> SettingsFileLines(const Settings& s) {
  std::vector<std::string> out;
  const auto slots = LinesInOrder();
  for (int line = 1; line <= kSettingsFileLineCount; ++line) {
    const Settings::Field& f = *slots[line].field;
    if (f.kind == K::Text)
      out.push_back(s.text(f.key));
    else
      out.push_back(std::to_string(NumberOf(s, f, slots[line].second)));
  }
  return out;
}

// Fields are set as their lines are read, so after damage the earlier ones keep the file's values
// and the later ones keep whatever `s` held on entry.
SettingsLoadResult ReadSettingsLines(const std::vector<std::string>& lines,
                                     const std::string& homeDir, const std::string& fileName,
                                     Settings& s) {
  const auto slots = LinesInOrder();
  std::vector<std::string> warnings;
  int pendingLow = 0;
  for (int line = 1; line <= kSettingsFileLineCount; ++line) {
    const Settings::Field& f = *slots[line].field;
    const bool missing = line > static_cast<int>(lines.size());
    // Prepared before both damage exits, with a copy of the warnings gathered so far, so they are
    // not lost when reading stops early.
    SettingsLoadResult damaged{SettingsLoadStatus::Damaged, line,
                               DamageMessage(fileName, line, missing), warnings};
    if (missing) return damaged;
    const std::string& text = lines[line - 1];

    // "Edit4" is a text the file holds as a number: it is read back as one.
    if (f.kind == K::Text && std::string_view(f.key) != "Edit4") {
      // The settings hold the expanded name from here on, so a later save writes it out with the
      // home directory.
      if (IsFileNameLine(line) && !text.empty() && text[0] == '.')
        s.setText(f.key, homeDir + "\\" + text.substr(1));
      else
        s.setText(f.key, text);
      continue;
    }
    int value = 0;
    if (!ParseLeadingInt(text, value)) return damaged;
    switch (f.kind) {
      case K::Text:
        // Going through an int normalises the text: "007" is stored as "7".
        s.setText(f.key, std::to_string(value));
        break;
      case K::Flag:
        // Only 1 switches a flag on; any other number, such as 2 or -1, reads as off.
        s.setFlag(f.key, value == 1);
        break;
      case K::Range:
        // A range is set once both its lines are read, so a damaged high line keeps the default.
        if (!slots[line].second)
          pendingLow = value;
        else
          s.setRange(f.key, {pendingLow, value});
        break;
      // Numbers, positions, choices, radio groups and colours. CheckNumber tests only the first
      // two kinds, against the bounds in force at this line, which for `TrackBar6` depend on the
      // `SpinEdit13` and `SpinEdit14` values held by then.
      default: {
        int stored = value;
        std::string warning = CheckNumber(s, f, line, value, fileName, stored);
        if (!warning.empty()) warnings.push_back(std::move(warning));
        s.setNumber(f.key, stored);
        break;
      }
    }
  }
  SettingsLoadResult result;
  result.warnings = std::move(warnings);
  return result;
}

SettingsLoadResult LoadSettingsFile(const std::string& homeDir, Settings& settings,
                                    StartupCopy& startup) {
  const std::string path = JoinPath(homeDir, kSettingsFileName);
  std::vector<std::string> lines;
  SettingsLoadResult result;
  // Any failure to read counts as a missing file and leads to writing a new one from the current
  // settings.
  if (!ReadLines(path, lines)) {
    std::string error;
    result.status = SettingsLoadStatus::Created;
    if (SaveSettingsFile(homeDir, settings, &error)) {
      result.message = std::string("Файл параметров ") + kSettingsFileName +
                       " не найден. Создан новый файл с параметрами по умолчанию.";
    } else {
      result.status = SettingsLoadStatus::NotCreated;
      result.message =
          std::string("Файл параметров ") + kSettingsFileName +
          " не найден, параметры взяты по умолчанию. Создать файл не удалось: " + error;
    }
  } else {
    // A damaged file is reported but not rewritten here; the extra flags and the start-up copy are
    // still processed below.
    result = ReadSettingsLines(lines, homeDir, kSettingsFileName, settings);
  }
  std::vector<std::string> extra;
  if (ReadLines(JoinPath(homeDir, kExtraSettingsFileName), extra))
    ReadExtraSettingsLines(extra, settings);
  startup = MakeStartupCopy(settings);
  return result;
}

std::vector<std::string> ExtraSettingsLines(const Settings& settings) {
  std::vector<std::string> out;
  for (const char* key : kExtraSettingsFlags)
    out.push_back(std::string(key) + "=" + (settings.flag(key) ? "1" : "0"));
  return out;
}

// Keys and values must match exactly, without blanks: "CheckBox58= 1" is ignored. The split is at
// the first '=', and if a key is repeated the last valid line wins.
void ReadExtraSettingsLines(const std::vector<std::string>& lines, Settings& settings) {
  for (const std::string& line : lines) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    for (const char* k : kExtraSettingsFlags) {
      if (key == k && (value == "0" || value == "1")) settings.setFlag(k, value == "1");
    }
  }
}

// The extra file is written only once the main one has succeeded. Each file is replaced atomically
// on its own, not the two as a pair, so false can also mean that the main file is already new.
bool SaveSettingsFile(const std::string& homeDir, const Settings& settings, std::string* error) {
  return WriteLinesAtomic(JoinPath(homeDir, kSettingsFileName), SettingsFileLines(settings),
                          error) &&
         WriteLinesAtomic(JoinPath(homeDir, kExtraSettingsFileName), ExtraSettingsLines(settings),
                          error);
}

std::string ResolveDataPath(const std::string& homeDir, const std::string& name) {
  std::string path;
  for (char c : name) {
    char sep = c == '\\' ? '/' : c;
    // Tests the separator after conversion, so mixed pairs collapse too: "C:\zg\\a.txt" and
    // "C:/zg/\a.txt" both give "C:/zg/a.txt".
    if (sep == '/' && !path.empty() && path.back() == '/') continue;
    path.push_back(sep);
  }
  return JoinPath(homeDir, path);
}

}  // namespace zg
