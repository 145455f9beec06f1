#include "words/definitions.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_line.h"

namespace zg {

namespace {

constexpr int kMaxCollected = 100;  // accepted dictionary lines kept per answer
constexpr int kMaxLookupItems = 800;
constexpr size_t kMaxAnagramTail = 20;

// Vowels dropped by the "Безгласный" variant (А Е И О У Ы Э Ю Я of code page 1251; Ё stays).
constexpr std::string_view kVowels = "\xC0\xC5\xC8\xCE\xD3\xDB\xDD\xDE\xDF";

bool Is(const Grid& grid, const char* type) {
  return grid.GridType == type;
}

bool AnagramMode(const DefinitionsContext& ctx) {
  return ctx.settings.flag("CheckBox4");
}

// The capital of a small letter: the first (or last) position of the alphabet's second row that
// holds it; characters outside the row are kept.
char Capital(const Alphabet& a, char c, bool lastMatch) {
  int found = 0;
  for (int k = 1; k <= a.count; ++k) {
    if (a.smalls[k] == static_cast<uint8_t>(c)) {
      found = k;
      if (!lastMatch) break;
    }
  }
  return found ? static_cast<char>(a.capitals[found]) : c;
}

std::string_view WithoutQuotes(std::string_view word) {
  if (!word.empty() && word.front() == '"') {
    word.remove_prefix(1);
    if (!word.empty()) word.remove_suffix(1);
  }
  return word;
}

// Exchange sort over positions first..last: for i, for j > i, swap when item j comes first.
template <typename Before, typename Swap>
void ExchangeSort(int first, int last, Before before, Swap swap) {
  for (int i = first; i < last; ++i)
    for (int j = i + 1; j <= last; ++j)
      if (before(j, i)) swap(i, j);
}

// An answer as collected from the grid, before the lookup.
struct Answer {
  int number = 0;
  char direction = 'G';
  std::string word;
  int slot = 0;
  int questionX = 0, questionY = 0, arrow = 0;  // a scanword's question cell
};

class Collector {
 public:
  Collector(DefinitionsContext& ctx, std::vector<Answer>& out)
      : ctx_(ctx), grid_(ctx.grid), out_(out), anagrams_(AnagramMode(ctx)) {
    capacity_ = anagrams_ ? kMaxLookupItems / 2 : kMaxDefinitions;
  }

  void run() {
    const std::string& t = grid_.GridType;
    if (t == gridtype::kScan)
      scanword();
    else if (t == gridtype::kCross || t == gridtype::kCrossTwo || t == gridtype::kLine)
      runs();
    else if (t == gridtype::kEstonian)
      estonian();
    else if (t == gridtype::kCyclo4)
      cyclo(4);
    else if (t == gridtype::kCyclo6)
      cyclo(6);
    else if (t == gridtype::kCircular)
      circular();
    else if (t == gridtype::kLineClass)
      lineClass();
    // A fillword lists its words in the dictionary viewer; it has no definitions list.
  }

 private:
  // False once the list is full; the user is told once and the rest of the grid is left out.
  bool add(int number, char direction, const std::string& word, int slot) {
    if (static_cast<int>(out_.size()) >= capacity_) {
      if (!overflowTold_) {
        overflowTold_ = true;
        ctx_.shell.message(MessageKind::Warning,
                           anagrams_ ? "В режиме анаграмм список определений вмещает не более "
                                       "400 слов; остальные слова в него не вошли"
                                     : "Список определений вмещает не более 800 слов; "
                                       "остальные слова в него не вошли");
      }
      return false;
    }
    out_.push_back({number, direction,
                    anagrams_ && !word.empty() ? MakeAnagramForm(ctx_.store, word) : word, slot});
    return true;
  }

  int slotCount() const { return std::clamp(grid_.SlotCount, 0, kMaxSlots); }

  // The last slot of the table whose first cell is (x, y), or 0.
  int lastSlotAt(int x, int y) const {
    int found = 0;
    for (int s = 1; s <= slotCount(); ++s)
      if (grid_.WordSlot[s].x == x && grid_.WordSlot[s].y == y) found = s;
    return found;
  }

  void scanword() {
    const int n = std::min<int>(grid_.FieldSize, kFieldMax);
    for (int y = 1; y <= n; ++y) {
      for (int x = 1; x <= n; ++x) {
        int code = grid_.ArrowCode(x, y);
        if (code < 1 || code > 14) continue;
        const ArrowInfo& a = kArrows[code];
        int slot = 0;
        for (int s = 1; s <= slotCount() && !slot; ++s) {
          const Slot& w = grid_.WordSlot[s];
          if (w.x == x + a.dx && w.y == y + a.dy && w.direction == a.direction) slot = s;
        }
        // A question without an answer slot gets an empty answer, never a stale one from an
        // earlier puzzle; the empty key then keeps the window as it is.
        int position = static_cast<int>(out_.size()) + 1;
        if (!add(position, 'G', slot ? grid_.WordSlot[slot].word : std::string(), slot)) return;
        out_.back().questionX = x;
        out_.back().questionY = y;
        out_.back().arrow = code;
      }
    }
  }

  char letterAt(int x, int y, bool second) const {
    char c = second ? grid_.CellLetter2(x, y) : grid_.CellLetter(x, y);
    return c == '\0' ? ' ' : c;  // an emptied cell reads as a blank
  }

  std::string readRun(int x, int y, int dx, int dy, bool twoLetters) const {
    std::string word;
    while (InField(x, y) && grid_.CellKind(x, y) != 0) {
      word += letterAt(x, y, false);
      if (twoLetters) word += letterAt(x, y, true);
      x += dx;
      y += dy;
    }
    return word;
  }

  void runs() {
    const bool two = Is(grid_, gridtype::kCrossTwo);
    const bool line = Is(grid_, gridtype::kLine);
    const int n = std::min<int>(grid_.FieldSize, kFieldMax);
    const int lastX = two ? std::min(n, 29) : n;
    const auto& k = grid_.CellKind;
    int number = 0;
    for (int y = 1; y <= n; ++y) {
      for (int x = 1; x <= lastX; ++x) {
        bool across = !line && k(x, y) > 0 && k(x + 1, y) > 0 && k(x - 1, y) == 0;
        bool down = k(x, y) != 0 && k(x, y + 1) != 0 && k(x, y - 1) == 0;
        if (!across && !down) continue;
        ++number;
        if (across && !add(number, 'G', readRun(x, y, 1, 0, two), 0)) return;
        if (down && !add(number, 'H', readRun(x, y, 0, 1, two), 0)) return;
      }
    }
  }

  void estonian() {
    const int count = std::clamp(ctx_.fillPosition, 0, kMaxSlots);
    auto key = [&](int s) { return grid_.WordSlot[s].y * 1000 + grid_.WordSlot[s].x; };
    const bool weights = static_cast<int>(ctx_.slotWeights.size()) > count;
    // The slot table keeps the sorted order, with the weights moving along.
    ExchangeSort(
        1, count, [&](int j, int i) { return key(j) < key(i); },
        [&](int i, int j) {
          std::swap(grid_.WordSlot[i], grid_.WordSlot[j]);
          if (weights) std::swap(ctx_.slotWeights[i], ctx_.slotWeights[j]);
        });
    int number = 0;
    for (int s = 1; s <= count; ++s) {
      const Slot& w = grid_.WordSlot[s];
      bool sameCell = s > 1 && w.x == grid_.WordSlot[s - 1].x && w.y == grid_.WordSlot[s - 1].y;
      if (!sameCell) ++number;
      if (!add(number, w.direction, w.word, s)) return;
    }
  }

  void cyclo(int ringSize) {
    static constexpr std::array<std::array<int, 2>, 6> kRing6 = {
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}}};
    const auto& k = grid_.CellKind;
    const int n = std::min<int>(grid_.FieldSize, kFieldMax);
    for (int y = 1; y <= n - 1; ++y) {
      for (int x = 1; x <= n - 1; ++x) {
        int sum = 0;
        if (ringSize == 4) {
          if ((x + y) % 2 != 0) continue;
          sum = k(x, y) + k(x + 1, y) + k(x, y + 1) + k(x + 1, y + 1);
        } else {
          if (x % 2 == 0 || y % 2 == 0) continue;
          sum = k(x, y);
          for (const auto& d : kRing6) sum += k(x + d[0], y + d[1]);
        }
        if (sum != ringSize + (ringSize == 6 ? 1 : 0)) continue;
        int slot = lastSlotAt(x, y);
        int position = static_cast<int>(out_.size()) + 1;
        if (!add(position, 'G', slot ? grid_.WordSlot[slot].word : std::string(), slot)) return;
      }
    }
  }

  // Rays start in the odd rows, rings in the even ones. They are numbered as the disc shows
  // the numbers (clockwise from the topmost ray) and listed as rays ("G") and rings ("H").
  void circular() {
    const int rays = grid_.RayCount > 0 ? grid_.RayCount : ctx_.settings.number("SpinEdit13");
    const int count = std::clamp(2 * rays, 0, static_cast<int>(grid_.CircularNumber.size()) - 1);
    for (int i = 1; i <= count; ++i) {
      for (int s = 1; s <= count; ++s) {
        const Slot& w = grid_.WordSlot[s];
        if (w.x == 56 - i && w.y == i) {
          const int shown = grid_.CircularNumber[i];
          int number = shown > 0 ? shown : static_cast<int>(out_.size()) + 1;
          if (!add(number, i % 2 == 1 ? 'G' : 'H', w.word, s)) return;
        }
      }
    }
  }

  void lineClass() {
    for (int s = 1; s <= kMaxSlots && !grid_.WordSlot[s].word.empty(); ++s)
      if (!add(s, ' ', grid_.WordSlot[s].word, s)) return;
  }

  DefinitionsContext& ctx_;
  Grid& grid_;
  std::vector<Answer>& out_;
  bool anagrams_;
  int capacity_;
  bool overflowTold_ = false;
};

struct LookupItem {
  std::string key;
  int entry = 0;
  int part = 1;
};

// A scanword question reads better without its final period; an ellipsis stays.
void DropFinalPeriod(std::string& d) {
  size_t n = d.size();
  if (n == 0 || d[n - 1] != '.') return;
  if (n == 1 || d[n - 2] != '.') {
    d.pop_back();
  } else if (n >= 4 && d.compare(n - 4, 4, "....") == 0) {
    d.pop_back();
  }
}

// The single pass over the dictionary that meets the sorted keys in order, running round the
// file when a key lies before the current position.
class DictionaryScan {
 public:
  DictionaryScan(DefinitionsContext& ctx, std::vector<LookupItem>& items,
                 std::vector<std::string>& anagramTails)
      : ctx_(ctx), items_(items), tails_(anagramTails), anagrams_(AnagramMode(ctx)) {}

  void run() {
    DefinitionList& list = ctx_.list;
    list.LevelTotal = 0;
    LineReader reader;
    if (!reader.open(ctx_.dictionaryPath)) {
      ctx_.shell.message(MessageKind::Error, "Основной словарь не найден");
      return;
    }
    const EntryFilter filter = EntryFilterFromSettings(ctx_.settings);
    const bool useBlacklist = ctx_.blacklist && ctx_.settings.flag("CheckBox16");
    const BlacklistMatcher blacklist(useBlacklist ? *ctx_.blacklist : Blacklist{}, ctx_.alphabet);
    const bool scan = Is(ctx_.grid, gridtype::kScan);
    const long loadedLines = ctx_.store.linesRead;
    const int n = static_cast<int>(items_.size());
    int p = 1;
    int highest = 1;
    long line = 0;
    long round = 0;          // lines of one round, known after the first wrap
    long sinceProgress = 0;  // lines read since p last reached a new height
    std::string_view text;
    DictionaryEntry e;
    while (p <= n) {
      bool got = reader.next(text);
      ++line;
      if (!got || (loadedLines > 0 && line > loadedLines)) {
        if (round == 0) round = line - 1;
        if (round == 0 || !reader.open(ctx_.dictionaryPath) || !reader.next(text)) break;
        line = 1;
      }
      // An answer the dictionary no longer admits (the filters changed since the fill) would
      // keep the pass going round for ever: after a whole round without it, it stays empty.
      if (round > 0 && ++sinceProgress > round) {
        skipItem(p);
        ++p;
        highest = std::max(highest, p);
        sinceProgress = 0;
        if (p > n) break;
      }
      if (ParseDictionaryLine(text, line, ctx_.alphabet, e) != LineStatus::Ok) continue;
      if (!PassesEntryTest(e, filter)) continue;
      // With "Только слова с определениями" a line without a definition is passed over like a
      // rejected one, as the loader passes it over.
      if (filter.definedOnly && !HasDefinition(e.definition)) continue;
      bool further = c_ > 0 && e.rawWord == raw_;
      if (further) {
        // After a wrap the lines of the word in hand come round again; they are kept once.
        if (std::find(lines_.begin(), lines_.begin() + c_, line) != lines_.begin() + c_) continue;
        --p;
      }
      // So is a line whose definition holds a blacklisted word (asked only of the answer's own
      // lines); an answer left without lines ends empty after a round of the file.
      if (e.word != items_[p - 1].key || blacklist.holdsListedWord(e.definition)) {
        if (further) ++p;
        continue;
      }
      const LookupItem& item = items_[p - 1];
      DefinitionEntry& entry = list.entries[item.entry];
      if (!anagrams_) {
        entry.answer = e.rawWord;
      } else if (item.part == 1) {
        entry.answer = e.rawWord + tails_[item.entry].substr(0, kMaxAnagramTail);
      }
      if (scan) DropFinalPeriod(e.definition);
      if (!further && c_ > 0) {
        complete(p - 1);
        c_ = 0;
      }
      raw_ = e.rawWord;
      if (c_ < kMaxCollected) {
        definitions_[c_] = e.definition;
        levels_[c_] = e.level;
        lines_[c_] = line;
        ++c_;
      }
      ++p;
      if (p > highest) {
        highest = p;
        sinceProgress = 0;
      }
    }
    if (c_ > 0) complete(p - 1);
  }

 private:
  // Gives up on item p: the word collected so far is completed, and the next line starts afresh.
  void skipItem(int p) {
    if (c_ > 0) complete(p - 1);
    c_ = 0;
    raw_.clear();
  }

  void complete(int q) {
    const LookupItem& item = items_[q - 1];
    DefinitionEntry& entry = ctx_.list.entries[item.entry];
    // c - 1, not c: the last collected line is never drawn (only line 1 when there is one).
    int r = static_cast<int>(ctx_.rng.random(static_cast<uint32_t>(c_ - 1))) + 1;
    if (!anagrams_ || item.part == 1) {
      entry.definition = definitions_[r - 1];
      entry.line = lines_[r - 1];
      if (ctx_.settings.flag("RadioButton13")) {
        for (int i = 0; i < c_; ++i) {
          if (definitions_[i].size() < entry.definition.size()) {
            entry.definition = definitions_[i];
            entry.line = lines_[i];
          }
        }
      }
    }
    int level = levels_[r - 1];
    if (ctx_.settings.flag("RadioButton12"))
      level = *std::min_element(levels_.begin(), levels_.begin() + c_);
    if (!anagrams_ || item.part == 1) entry.level = level;
    ctx_.list.LevelTotal += level;
  }

  DefinitionsContext& ctx_;
  std::vector<LookupItem>& items_;
  std::vector<std::string>& tails_;
  bool anagrams_;
  int c_ = 0;
  std::string raw_;
  std::array<std::string, kMaxCollected> definitions_{};
  std::array<int, kMaxCollected> levels_{};
  std::array<long, kMaxCollected> lines_{};
};

// Sorts entries first..last of the list by number.
void SortByNumber(DefinitionList& list, int first, int last) {
  auto& e = list.entries;
  ExchangeSort(
      first, last, [&](int j, int i) { return e[j].number < e[i].number; },
      [&](int i, int j) { std::swap(e[i], e[j]); });
}

void GroupEntries(DefinitionList& list) {
  auto& e = list.entries;
  const int n = list.EntryCount;
  ExchangeSort(
      1, n,
      [&](int j, int i) {
        return static_cast<uint8_t>(e[j].direction) < static_cast<uint8_t>(e[i].direction);
      },
      [&](int i, int j) { std::swap(e[i], e[j]); });
  int across = 0;
  while (across < n && e[across + 1].direction == 'G') ++across;
  list.AcrossCount = across;
  SortByNumber(list, 1, across);
  SortByNumber(list, across + 1, n);
}

// "partner (word)" becomes "Word (partner)".
void TurnAnagramWords(DefinitionsContext& ctx) {
  DefinitionList& list = ctx.list;
  for (int i = 1; i <= list.EntryCount; ++i) {
    std::string& w = list.entries[i].answer;
    size_t open = w.rfind(" (");
    if (open == std::string::npos || w.empty() || w.back() != ')') continue;
    std::string partner = w.substr(0, open);
    std::string word = w.substr(open + 2, w.size() - open - 3);
    w = word + " (" + partner + ")";
    size_t first = (w[0] == '"' && w.size() > 1) ? 1 : 0;
    w[first] = Capital(ctx.alphabet, w[first], false);
  }
  list.LevelTotal /= 2;
}

// "Сборный" and "Безгласный": the question is a form of the answer itself.
void ApplyScanwordVariant(DefinitionsContext& ctx) {
  const bool assembled = ctx.settings.flag("RadioButton9");
  const bool voiceless = ctx.settings.flag("RadioButton10");
  if (!assembled && !voiceless) return;
  DefinitionList& list = ctx.list;
  for (int i = 1; i <= list.EntryCount; ++i) {
    // A question the user wrote stays as written.
    if (list.entries[i].edited) continue;
    std::string w(WithoutQuotes(list.entries[i].answer));
    for (size_t k = 1; k < w.size(); ++k) w[k] = Capital(ctx.alphabet, w[k], false);
    if (assembled) {
      std::sort(w.begin(), w.end(),
                [](char a, char b) { return static_cast<uint8_t>(a) < static_cast<uint8_t>(b); });
    } else {
      std::erase_if(w, [](char c) { return kVowels.find(c) != std::string_view::npos; });
    }
    list.entries[i].definition = std::move(w);
  }
}

std::string FormatLevel(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%5.2f", value);
  return buf;
}

}  // namespace

std::string AnagramPartner(const WordStore& store, const std::string& word) {
  const size_t len = word.size();
  if (len < kMinListedLength || len > kMaxListedLength) return {};
  const auto& list = store.words[len];
  if (list.empty()) return {};
  auto key = [](std::string s) {
    std::sort(s.begin(), s.end(),
              [](char a, char b) { return static_cast<uint8_t>(a) < static_cast<uint8_t>(b); });
    return s;
  };
  const std::string wordKey = key(word);
  for (const std::string& item : list) {
    if (item == word || item.size() != len) continue;
    if (item.find_first_not_of(' ') == std::string::npos) continue;  // blanked in the store
    if (key(item) == wordKey) return item;
  }
  return list.back();
}

std::string MakeAnagramForm(const WordStore& store, const std::string& word) {
  return AnagramPartner(store, word) + "*(" + word + ")";
}

DefinitionsBuild BuildDefinitions(DefinitionsContext& ctx, bool full) {
  DefinitionList& list = ctx.list;
  const bool anagrams = AnagramMode(ctx);
  if (full) {
    std::vector<Answer> answers;
    Collector(ctx, answers).run();
    const int n = static_cast<int>(answers.size());
    ExchangeSort(
        0, n - 1, [&](int j, int i) { return answers[j].word < answers[i].word; },
        [&](int i, int j) { std::swap(answers[i], answers[j]); });
    // An unfilled grid: the list of the last complete build stays as it is.
    for (const Answer& a : answers)
      if (a.word.find(' ') != std::string::npos) return DefinitionsBuild::Unfilled;

    list.EntryCount = n;
    std::vector<std::string> tails(n + 1);
    std::vector<LookupItem> items;
    for (int i = 1; i <= n; ++i) {
      DefinitionEntry& e = list.entries[i];
      e.number = answers[i - 1].number;
      e.direction = answers[i - 1].direction;
      e.answer = std::move(answers[i - 1].word);
      e.slot = answers[i - 1].slot;
      e.questionX = answers[i - 1].questionX;
      e.questionY = answers[i - 1].questionY;
      e.arrow = answers[i - 1].arrow;
      e.definition.clear();
      e.level = 0;
      e.line = 0;
      e.edited = false;
      if (anagrams) {
        size_t star = e.answer.find('*');
        if (star != std::string::npos) e.answer[star] = ' ';
      }
    }
    if (anagrams) {
      items.resize(2 * n);
      for (int i = 1; i <= n; ++i) {
        const std::string& w = list.entries[i].answer;
        size_t blank = w.find(' ');
        std::string answer;
        if (blank != std::string::npos) {
          tails[i] = w.substr(blank);
          if (w.size() >= blank + 3) answer = w.substr(blank + 2, w.size() - blank - 3);
        }
        items[i - 1] = {w.substr(0, blank), i, 1};
        items[i - 1 + n] = {std::move(answer), i, 2};
      }
    } else {
      items.resize(n);
      for (int i = 1; i <= n; ++i) items[i - 1] = {list.entries[i].answer, i, 1};
    }
    const int m = static_cast<int>(items.size());
    ExchangeSort(
        0, m - 1, [&](int j, int i) { return items[j].key < items[i].key; },
        [&](int i, int j) { std::swap(items[i], items[j]); });
    list.ClashFlag = false;
    for (int k = 0; k < m; ++k) {
      // Every key is tested for being empty, the last one too: an empty key never matches a
      // line and would only send the pass round the file.
      if (items[k].key.empty() || (k + 1 < m && items[k].key == items[k + 1].key))
        list.ClashFlag = true;
    }
    if (list.ClashFlag) return DefinitionsBuild::Clash;
    DictionaryScan(ctx, items, tails).run();
  }

  GroupEntries(list);
  if (anagrams && full) TurnAnagramWords(ctx);
  // The last ShowDefinitions left the average: back to the sum over the same entries.
  if (!full) list.LevelTotal *= list.EntryCount;
  if (Is(ctx.grid, gridtype::kScan)) ApplyScanwordVariant(ctx);
  return full ? DefinitionsBuild::Built : DefinitionsBuild::Regrouped;
}

bool ShowDefinitions(DefinitionsContext& ctx, bool full) {
  DefinitionList& list = ctx.list;
  DefinitionsBuild result = BuildDefinitions(ctx, full);
  // An unfilled grid or a clash leaves the window as it is.
  if (result == DefinitionsBuild::Unfilled || list.ClashFlag) return false;

  const Grid& grid = ctx.grid;
  const bool scan = Is(grid, gridtype::kScan);
  const bool headed =
      Is(grid, gridtype::kCross) || Is(grid, gridtype::kCrossTwo) || Is(grid, gridtype::kEstonian);
  DefinitionRows& w = ctx.window;
  w.columnCount = scan ? 4 : 2;
  w.columnWidths = scan ? std::array<int, 4>{20, 20, 100, 500} : std::array<int, 4>{100, 500, 0, 0};
  w.rows.assign(1, DefinitionRows::Row{});
  w.entryOfRow.assign(1, 0);
  const int wordCol = w.wordColumn();
  const int textCol = w.textColumn();
  const CodePage cp = CodePageOfLanguage(ctx.alphabet.language);
  auto textRow = [&](std::string utf8) {
    DefinitionRows::Row r{};
    r[textCol] = std::move(utf8);
    w.rows.push_back(std::move(r));
    w.entryOfRow.push_back(0);
  };
  auto entryRows = [&](int first, int last) {
    for (int i = first; i <= last; ++i) {
      const DefinitionEntry& e = list.entries[i];
      DefinitionRows::Row r{};
      std::string text = ToUtf8(e.definition, cp) + "  ";
      r[textCol] = scan ? text : std::to_string(e.number) + ". " + text;
      r[wordCol] = ToUtf8(e.answer, cp);
      w.rows.push_back(std::move(r));
      w.entryOfRow.push_back(i);
    }
  };
  const bool circular = Is(grid, gridtype::kCircular);
  if (headed) textRow("По горизонтали");
  if (circular) textRow("Лучи");
  entryRows(1, list.AcrossCount);
  textRow("");
  if (headed) textRow("По вертикали");
  if (circular) textRow("Кольца");
  textRow("");
  entryRows(list.AcrossCount + 1, list.EntryCount);
  textRow("");
  if (list.EntryCount == 0) list.EntryCount = list.AcrossCount;
  // An empty list has no average; its level row shows 0.00.
  double average = list.EntryCount > 0 ? list.LevelTotal / list.EntryCount : 0.0;
  list.LevelTotal = average;
  textRow("Уровень сложности вопросов" + FormatLevel(average));
  if (Is(grid, gridtype::kLine)) {
    textRow(ToUtf8(ctx.proverbs[0], cp));
    textRow(ToUtf8(ctx.proverbs[1], cp));
  }
  textRow("");
  textRow("");
  if (scan && ctx.settings.flag("CheckBox42") && ctx.readPictureNames) {
    std::vector<std::string> names = ctx.readPictureNames();
    for (std::string& name : names)
      if (!name.empty()) name[0] = Capital(ctx.alphabet, name[0], true);
    for (auto& row : w.rows) {
      std::string word(WithoutQuotes(FromUtf8(row[wordCol], cp)));
      if (word.empty()) continue;
      if (std::find(names.begin(), names.end(), word) != names.end()) row[1] = "*";
    }
  }
  return true;
}

int DefinitionsRowSlot(const DefinitionsContext& ctx, int row) {
  const DefinitionRows& w = ctx.window;
  if (!Is(ctx.grid, gridtype::kScan) || w.columnCount != 4) return 0;
  if (row < 0 || row >= static_cast<int>(w.rows.size())) return 0;
  std::string word(
      WithoutQuotes(FromUtf8(w.rows[row][2], CodePageOfLanguage(ctx.alphabet.language))));
  if (word.empty()) return 0;
  word[0] = static_cast<char>(ctx.alphabet.lowerFirst(static_cast<uint8_t>(word[0])));
  int found = 0;
  const int last = std::clamp(ctx.list.EntryCount, 0, kMaxSlots);
  for (int s = 1; s <= last; ++s)
    if (ctx.grid.WordSlot[s].word == word) found = s;
  return found;
}

void ToggleDefinitionsPicture(DefinitionRows& window, int row) {
  if (window.columnCount != 4 || row < 0 || row >= static_cast<int>(window.rows.size())) return;
  auto& r = window.rows[row];
  if (r[1] != "*") return;
  r[0] = r[0] == "*" ? "" : "*";
}

}  // namespace zg
