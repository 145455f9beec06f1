#include "cli/commands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/codepage.h"
#include "base/textfile.h"
#include "cli/fill_limits.h"
#include "cli/grid_io.h"
#include "dictionary/loader.h"
#include "fill/classic_fill.h"
#include "fill/fill_run.h"
#include "fill/session.h"
#include "generators/cyclo_generator.h"
#include "generators/grid_types.h"
#include "generators/text_pattern.h"
#include "model/settings_file.h"

namespace zg {

namespace {

struct Area {
  int left = 1, top = 1, right = 0, bottom = 0;
  bool empty() const { return right < left || bottom < top; }
};

Area UsedArea(const Grid& grid) {
  Area a{kCellMax, kCellMax, 0, 0};
  const int n = grid.FieldSize;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (grid.CellKind(x, y) > 0 || grid.ArrowCode(x, y) > 0) {
        a.left = std::min(a.left, x);
        a.right = std::max(a.right, x);
        a.top = std::min(a.top, y);
        a.bottom = std::max(a.bottom, y);
      }
  return a;
}

char ArrowChar(int code) { return code < 10 ? static_cast<char>('0' + code) : static_cast<char>('a' + code - 10); }

// Which spin edits hold the height and width of each type's pattern.
struct SizeKeys {
  const char* type;
  const char* height;
  const char* width;
};
constexpr SizeKeys kSizeKeys[] = {
    {gridtype::kCross, "SpinEdit1", "SpinEdit2"},      {gridtype::kCrossTwo, "SpinEdit3", "SpinEdit4"},
    {gridtype::kScan, "SpinEdit5", "SpinEdit6"},       {gridtype::kCyclo4, "SpinEdit7", "SpinEdit8"},
    {gridtype::kCyclo6, "SpinEdit9", "SpinEdit10"},    {gridtype::kEstonian, "SpinEdit11", "SpinEdit12"},
    {gridtype::kLine, "SpinEdit15", "SpinEdit16"},     {gridtype::kLineClass, nullptr, "SpinEdit17"},
    {gridtype::kFillword, "SpinEdit21", "SpinEdit22"},
};

// Applies --height/--width to the type's settings; false with a message when out of range.
bool ApplySize(Workspace& ws, const std::string& type, const CliOptions& opt) {
  for (const auto& k : kSizeKeys) {
    if (type != k.type) continue;
    auto apply = [&](const char* key, std::optional<int> v, const char* name) {
      if (!v) return true;
      if (!key) {
        std::fprintf(stderr, "Ошибка: у сетки «%s» нет параметра %s\n", type.c_str(), name);
        return false;
      }
      auto [lo, hi] = ws.settings.bounds(key);
      if (*v < lo || *v > hi) {
        std::fprintf(stderr, "Ошибка: %s %d вне допустимого диапазона %d..%d для сетки «%s»\n", name, *v,
                     lo, hi, type.c_str());
        return false;
      }
      ws.settings.setNumber(key, *v);
      return true;
    };
    return apply(k.height, opt.height, "--height") && apply(k.width, opt.width, "--width");
  }
  return true;
}

bool KnownType(const std::string& type) { return FindGridType(type) != nullptr; }

std::string Statistics(const Grid& g) {
  std::string s;
  char buf[128];
  std::snprintf(buf, sizeof buf, "WordCount: %.0f\n", g.WordCount);
  s += buf;
  s += "WordsByLength:";
  for (int len = 2; len <= kMaxWordLength; ++len)
    if (g.WordsByLength[len] > 0) s += " " + std::to_string(len) + ":" + std::to_string(g.WordsByLength[len]);
  s += "\n";
  std::snprintf(buf, sizeof buf, "LetterCellCount: %d\nGridParameter: %.2f\n", g.LetterCellCount, g.GridParameter);
  s += buf;
  return s;
}

}  // namespace

int PrepareGrid(Workspace& ws, const CliOptions& opt, bool generateOnly) {
  std::string type = opt.type.empty() ? std::string(gridtype::kCross) : opt.type;
  if (!KnownType(type)) {
    std::fprintf(stderr, "Ошибка: неизвестный тип сетки «%s» (cross, scancross, crossTwo, cicross4, cicross6, "
                 "crucross, escross, crossLine, crossLineClass, filcross)\n", type.c_str());
    return kExitBadInput;
  }
  if (!opt.gridFile.empty()) {
    std::string error;
    if (!LoadGrid(ws, opt.gridFile, error)) {
      std::fprintf(stderr, "Ошибка: %s\n", error.c_str());
      return kExitBadInput;
    }
    return kExitOk;
  }
  GridContext ctx = MakeGridContext(ws);
  if (!opt.patternFile.empty()) {
    if (type != gridtype::kCross && type != gridtype::kScan) {
      std::fprintf(stderr, "Ошибка: шаблон из текста задаёт только сетки cross и scancross\n");
      return kExitBadInput;
    }
    std::vector<std::string> lines;
    if (!ReadLines(opt.patternFile, lines)) {
      std::fprintf(stderr, "Ошибка: не удалось открыть файл шаблона %s\n", opt.patternFile.c_str());
      return kExitBadInput;
    }
    ws.settings.setFlag("CheckBox8", false);
    ws.settings.setFlag("CheckBox15", false);
    SelectGridType(ctx, type);
    auto r = PlaceTextPattern(lines, type == gridtype::kScan, ws.grid, opt.patternFile);
    if (!r.ok) {
      std::fprintf(stderr, "Ошибка: %s\n", r.error.c_str());
      return kExitBadInput;
    }
    return kExitOk;
  }
  if (!ApplySize(ws, type, opt) || !ApplyCircularOptions(ws, type, opt)) return kExitBadInput;
  // The type's "Создавать автоматически" flag is forced on: the tool is asked for a pattern.
  for (const char* flag : {"CheckBox8", "CheckBox12", "CheckBox15", "CheckBox9", "CheckBox10", "CheckBox11", "CheckBox20"})
    ws.settings.setFlag(flag, true);
  GenerateResult result;
  if (ws.grid.GridType == type) {
    result = NewGrid(ctx);
  } else {
    result = SelectGridType(ctx, type).result;
  }
  if (result == GenerateResult::NoPattern) {
    std::fprintf(stderr, "Ошибка: генератор сетки «%s» ещё не готов\n", type.c_str());
    return kExitBadInput;
  }
  if (result == GenerateResult::TimedOut) {
    std::fprintf(stderr, "Ошибка: за отведённое время («%s» = %d) не удалось построить сетку\n",
                 SettingCaption("SpinEdit23").c_str(), ws.settings.number("SpinEdit23"));
    return kExitStopped;
  }
  if (!generateOnly && type == gridtype::kScan) return LayOutScanword(ws, LayoutSeconds(ws, opt), true);
  return kExitOk;
}

namespace {

std::string Json(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string PatternText(const Workspace& ws, bool letters) {
  const Grid& g = ws.grid;
  if (g.GridType == gridtype::kCircular) return CircularText(ws, letters);
  Area a = UsedArea(g);
  // The classic pattern spans its whole height and width even where an edge row holds blocks.
  if (g.GridType == gridtype::kCross && !letters) {
    int h = ws.settings.number("SpinEdit1"), w = ws.settings.number("SpinEdit2");
    Area c{CentredStart(g.FieldSize, w), CentredStart(g.FieldSize, h), 0, 0};
    c.right = c.left + w - 1;
    c.bottom = c.top + h - 1;
    if (!a.empty() && c.left <= a.left && c.top <= a.top && c.right >= a.right && c.bottom >= a.bottom) a = c;
  }
  std::string out;
  if (a.empty()) return out;
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  for (int y = a.top; y <= a.bottom; ++y) {
    std::string row;
    for (int x = a.left; x <= a.right; ++x) {
      int kind = g.CellKind(x, y);
      // A double crossword cell holds two letters and prints two characters wide.
      const bool twoLetters = g.GridType == gridtype::kCrossTwo;
      if (kind <= 0) {
        int arrow = g.ArrowCode(x, y);
        row += (letters && arrow > 0) ? ArrowChar(arrow) : '#';
        if (twoLetters) row += '#';
      } else if (g.GridType == gridtype::kCyclo6 && x % 2 == 1 && y % 2 == 1 && IsHexRing(g, x, y)) {
        row += '+';  // a ring's centre, which holds no letter
      } else if (letters && g.hasLetter(x, y)) {
        row += ToUtf8(std::string(1, g.CellLetter(x, y)), cp);
        if (twoLetters) row += ToUtf8(std::string(1, g.CellLetter2(x, y)), cp);
      } else {
        row += kind == kFixedLetter ? '*' : '.';
        if (twoLetters) row += '.';
      }
    }
    out += row + "\n";
  }
  return out;
}

int RunGenerate(Workspace& ws, const CliOptions& opt) {
  int rc = PrepareGrid(ws, opt, true);
  if (rc != kExitOk) return rc;
  std::fputs(PatternText(ws, false).c_str(), stdout);
  std::fputs(Statistics(ws.grid).c_str(), stdout);
  if (!opt.output.empty()) {
    std::string error;
    if (!SaveGrid(ws, opt.output, error)) {
      std::fprintf(stderr, "Ошибка: %s\n", error.c_str());
      return kExitStopped;
    }
  }
  return kExitOk;
}

int RunDictionary(Workspace& ws, const CliOptions& opt) {
  if (!opt.args.empty()) return RunDictionaryTool(ws, opt);
  DictionaryContext ctx{ws.store, ws.settings, ws.alphabet, ws.blacklist, *ws.shell, ws.status, ws.dictionaryPath};
  LoadResult r = LoadDictionary(ctx, true);
  if (r == LoadResult::FileMissing) {
    std::fprintf(stderr, "Ошибка: Основной словарь не найден (%s)\n", ws.dictionaryPath.c_str());
    return kExitBadInput;
  }
  int total = 0;
  for (int len = kMinListedLength; len <= kMaxListedLength; ++len) total += ws.store.counts[len];
  if (opt.json) {
    std::string s = "{\"lines\": " + std::to_string(ws.store.linesRead) + ", \"total\": " + std::to_string(total) +
                    ", \"counts\": {";
    for (int len = kMinListedLength; len <= kMaxListedLength; ++len) {
      if (len > kMinListedLength) s += ", ";
      s += Json(std::to_string(len)) + ": " + std::to_string(ws.store.counts[len]);
    }
    s += "}}\n";
    std::fputs(s.c_str(), stdout);
  } else {
    std::printf("Словарь: %s\n", ws.dictionaryPath.c_str());
    for (int len = kMinListedLength; len <= kMaxListedLength; ++len)
      std::printf("%2d букв: %d\n", len, ws.store.counts[len]);
    std::printf("Всего слов: %d\nПрочитано строк: %ld\n", total, ws.store.linesRead);
  }
  return r == LoadResult::Ok ? kExitOk : kExitStopped;
}

int RunFill(Workspace& ws, CliShell& shell, const CliOptions& opt) {
  CliOptions o = opt;
  if (o.type.empty() && o.gridFile.empty() && o.patternFile.empty() && !o.height && !o.width) {
    o.height = 15;  // the default job: a 15 x 15 classic crossword
    o.width = 15;
    if (!o.attemptsGiven) o.attempts = 3;
  }
  // A generated scanword that does not fill in its share of the time gets a new frame and a new
  // layout. Unless --seconds says, a layout takes at most half its attempt's share of the time;
  // under --seed the clock moves by readings, and the layout keeps the whole SpinEdit23 of them.
  if (o.type == gridtype::kScan && o.gridFile.empty() && o.patternFile.empty()) {
    // A scanword layout either fills within a second or two or hardly ever: many short attempts
    // serve better than a few long ones.
    if (!o.attemptsGiven) o.attempts = kScanwordAttempts;
    if (!o.layoutSeconds && !o.seed)
      o.layoutSeconds = std::min(60.0 * ws.settings.number("SpinEdit23"),
                                 o.timeoutSeconds / (2.0 * std::max(1, o.attempts)));
  }
  int rc = PrepareGrid(ws, o, false);
  if (rc != kExitOk) return rc;
  if (ws.grid.LetterCellCount <= 0 && UsedArea(ws.grid).empty()) {
    std::fprintf(stderr, "Ошибка: в сетке нет клеток для букв\n");
    return kExitBadInput;
  }
  if (ws.grid.GridType == gridtype::kFillword) return RunFillword(ws, o);

  // A generated pattern that the dictionary cannot fill in its share of the time is replaced by a
  // new one, as a user presses "Новая"; patterns from files are filled as given.
  const bool generated = o.gridFile.empty() && o.patternFile.empty();
  const int attempts = generated ? std::max(1, o.attempts) : 1;
  const auto started = std::chrono::steady_clock::now();
  const int messagesBefore = shell.messages;
  // --max-steps alone limits the run by steps only, so that a seeded run is the same anywhere; a
  // seeded run without a time limit of its own takes its default time limit in steps.
  if (o.seed && !o.maxSteps && !o.timeoutGiven) o.maxSteps = kSeededStepsPerSecond * o.timeoutSeconds;
  const bool timeLimited = !o.maxSteps || o.timeoutGiven;
  long long stepsUsed = 0;
  FillStop stop = FillStop::Ended;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    StartFill(ws);
    FillLimits limits;
    if (timeLimited)
      limits.deadline = started + std::chrono::milliseconds(1000LL * o.timeoutSeconds * attempt / attempts);
    if (o.maxSteps) limits.steps = *o.maxSteps / attempts * attempt + (attempt == attempts ? *o.maxSteps % attempts : 0);
    stop = RunFillWithin(ws, limits, stepsUsed);
    if (ws.grid.GridFilled || attempt == attempts) break;
    // A pattern proven to have no fill is replaced like one that ran out of its time; any other
    // engine message ends the run.
    const bool dead = !ws.fill.running && shell.lastMessage == kNoFillExists;
    if (!ws.fill.running && !dead) break;
    InterruptFill(ws);
    if (dead)
      std::fprintf(stderr, "Строится новая сетка (попытка %d из %d)\n", attempt + 1, attempts);
    else if (stop == FillStop::Steps)
      std::fprintf(stderr, "Сетка не заполнилась за %lld шагов; строится новая (попытка %d из %d)\n",
                   *o.maxSteps / attempts, attempt + 1, attempts);
    else
      std::fprintf(stderr, "Сетка не заполнилась за %d с; строится новая (попытка %d из %d)\n",
                   o.timeoutSeconds / attempts, attempt + 1, attempts);
    GridContext ctx = MakeGridContext(ws);
    if (NewGrid(ctx) != GenerateResult::Generated) break;
    // A frame that gets no layout is replaced like one that does not fill.
    while (ws.grid.GridType == gridtype::kScan && LayOutScanword(ws, LayoutSeconds(ws, o), true) != kExitOk &&
           ++attempt < attempts) {
      if (NewGrid(ctx) != GenerateResult::Generated) break;
    }
    if (ws.grid.GridType == gridtype::kScan && ws.layout && ws.layout->keptCount() == 0) break;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  if (!ws.grid.GridFilled) {
    if (ws.fill.running) {
      const std::string limit = stop == FillStop::Steps ? std::to_string(*o.maxSteps) + " шагов"
                                                        : std::to_string(o.timeoutSeconds) + " с";
      // The Estonian and linear fills lay their words as they go: there is no total to name.
      const std::string total =
          ws.grid.WordCount > 0 ? " из " + std::to_string(std::lround(ws.grid.WordCount)) : "";
      std::fprintf(stderr, "Не заполнено за %s (найдено слов: %d%s, проверено вариантов: %s)\n",
                   limit.c_str(), ws.fill.MaxPosition, total.c_str(),
                   GroupDigits(ws.fill.VariantCount).c_str());
      return kExitTimeout;
    }
    if (shell.messages == messagesBefore)
      std::fprintf(stderr, "Заполнение остановлено (найдено слов: %d)\n", ws.fill.MaxPosition);
    return kExitStopped;
  }

  // A file that cannot be written does not lose the fill: it is printed all the same.
  const int written = WriteFillResults(ws, o);
  if (o.json) {
    std::fputs(GridJson(ws).c_str(), stdout);
    std::fputs("\n", stdout);
    return written;
  }
  std::fputs(PatternText(ws, true).c_str(), stdout);
  std::fputs("\n", stdout);
  // The definitions as the window shows them: the answer column, then the numbered text.
  const DefinitionRows& w = ws.definitionsWindow;
  size_t wordWidth = 0;
  auto chars = [](const std::string& u) {
    size_t n = 0;
    for (unsigned char c : u) n += (c & 0xC0) != 0x80;
    return n;
  };
  auto trimmed = [](std::string t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    return t;
  };
  for (size_t i = 1; i < w.rows.size(); ++i)
    if (!w.rows[i][w.textColumn()].empty()) wordWidth = std::max(wordWidth, chars(w.rows[i][w.wordColumn()]));
  for (size_t i = 1; i < w.rows.size(); ++i) {
    const auto& row = w.rows[i];
    std::string word = trimmed(row[w.wordColumn()]), text = trimmed(row[w.textColumn()]);
    if (word.empty() && text.empty()) continue;
    if (text.empty() || word.empty()) {
      std::printf("%s\n", (word + text).c_str());  // a heading or the level row
    } else {
      std::printf("%s%s  %s\n", word.c_str(), std::string(wordWidth - chars(word), ' ').c_str(), text.c_str());
    }
  }
  std::printf("\nПроверено вариантов: %s\nЗатраченное время, сек: %.1f\n", GroupDigits(ws.fill.VariantCount).c_str(),
              seconds);
  return written;
}

}  // namespace zg
