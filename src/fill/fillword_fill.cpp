/*
 * Lays the chosen words into the letter cells of a square field, one letter to a cell, each word
 * as a chain of cells joined side to side. ReadChosenWords fills the list from a file;
 * FillwordLayout turns it into lines of word, tab and definition, checks and shuffles them, and
 * has a WordLayer lay one word after another. CrossMark is the shared state: 1 is a free letter
 * cell, 0 a taken or closed one. A word that gets stuck fails the whole attempt, and the next
 * begins with fresh marks and paths.
 */
#include "fill/fillword_fill.h"

#include <algorithm>
#include <cmath>

#include "base/codepage.h"
#include "base/textfile.h"
#include "dictionary/dictionary_line.h"
#include "fill/workspace.h"

namespace zg {

namespace {

constexpr std::string_view kEnabledAfterLayout[] = {
    "ToolButton1", "N6", "N43", "N3",         "ToolButton2",  "N63", "N8",
    "N15",         "N9", "N10", "WMFPreview", "ToolButton13", "N57"};

struct Move {
  int dx, dy;
};
// Up, down, left, right: the order in which the moves are offered.
constexpr Move kMoves[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// Callers ask about cells up to one step outside the field. These must count as not free, or a
// word would run over the edge; FillwordLayout sets 1 only inside it.
bool IsFree(const Grid& g, int x, int y) {
  return g.CrossMark.at(x, y) == 1;
}

// Ranges from 0 to 4. In a field of letter cells that are all still free, a corner gives 2 and a
// cell on the side 1.
int BlockedNeighbours(const Grid& g, int x, int y) {
  int n = 0;
  for (const Move& m : kMoves) n += !IsFree(g, x + m.dx, y + m.dy);
  return n;
}

// Checks the form only: the lead byte tells how many bytes of the pattern 10xxxxxx must follow. D0
// B0 passes; E4 E0 fails, because E4 asks for two such bytes and E0 is not one. Plain ASCII and
// empty text pass.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<uint8_t>(s[i]);
    const int extra = c < 0x80             ? 0
                      : (c & 0xE0) == 0xC0 ? 1
                      : (c & 0xF0) == 0xE0 ? 2
                      : (c & 0xF8) == 0xF0 ? 3
                                           : -1;
    if (extra < 0) return false;
    for (int k = 1; k <= extra; ++k)
      if (i + k >= s.size() || (static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

std::string WordOfLine(const std::string& line) {
  // Without a tab, find returns npos and the whole line is the word.
  return line.substr(0, line.find('\t'));
}

// Lays one word, or gives up on it (the attempt then starts again).
class WordLayer {
 public:
  WordLayer(Workspace& ws, std::array<PathCell, kMaxWordLength + 1>& path)
      : ws_(ws), g_(ws.grid), path_(path) {}

  // Starts at the free cell with the most blocked neighbours, since it would be the hardest to
  // reach later; ties go to the first in column order. Letter b goes there, then the rest of the
  // word grows from it in both directions. On false the letters already put stay marked, so the
  // caller has to start a new attempt.
  bool lay(const std::string& word) {
    const int n = g_.FieldSize;
    int best = -1, sx = 0, sy = 0;
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        if (!IsFree(g_, x, y)) continue;
        const int blocked = BlockedNeighbours(g_, x, y);
        if (blocked > best) {
          best = blocked;
          sx = x;
          sy = y;
        }
      }
    if (best < 0) return false;
    const int length = static_cast<int>(word.size());
    int b;
    // With one free neighbour the cell can only be an end of the word, so it takes the first or
    // the last letter. With more, b is drawn from 1 to length - 1: a word of five letters gets 1
    // to 4.
    if (best == 3)
      b = ws_.rng.random(2) == 0 ? length : 1;
    else if (best < 3)
      b = static_cast<int>(ws_.rng.random(static_cast<uint32_t>(length - 1))) + 1;
    else if (length == 1)
      b = 1;  // a lone cell takes a word of one letter
    else
      return false;
    put(word, b, sx, sy);
    int x = sx, y = sy;
    for (int i = b + 1; i <= length; ++i)
      if (!advance(word, i, x, y, false)) return false;
    // Back to the start cell, from which the letters before b are laid in falling order.
    x = sx;
    y = sy;
    for (int i = b - 1; i >= 1; --i)
      if (!advance(word, i, x, y, true)) return false;
    return true;
  }

 private:
  // i counts letters from 1, as the path does; entry 0 of the path stays unused. Clearing the mark
  // is what keeps later letters out of this cell.
  void put(const std::string& word, int i, int x, int y) {
    g_.CellLetter(x, y) = word[i - 1];
    g_.CrossMark(x, y) = 0;
    path_[i] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  }

  // A move that would cut the two free cells beside its target apart is not offered.
  bool allowed(int x, int y, const Move& m, bool backward) const {
    const int tx = x + m.dx, ty = y + m.dy;
    if (!IsFree(g_, tx, ty)) return false;
    const int px = m.dy, py = m.dx;  // perpendicular to the move
    const bool bothBesideFree = IsFree(g_, tx + px, ty + py) && IsFree(g_, tx - px, ty - py);
    // With the way ahead closed and both sides open, the word would stand between two free areas
    // that may no longer be connected.
    if (!IsFree(g_, tx + m.dx, ty + m.dy) && bothBesideFree) return false;
    // In the backward pass a move to the right is also refused if a cell diagonally beyond the
    // target is closed while both sides are free.
    if (backward && m.dx == 1 && bothBesideFree &&
        (!IsFree(g_, x + 2, y + 1) || !IsFree(g_, x + 2, y - 1)))
      return false;
    return true;
  }

  bool advance(const std::string& word, int i, int& x, int& y, bool backward) {
    Move left[4];
    int k = 0;
    for (const Move& m : kMoves)
      if (allowed(x, y, m, backward)) left[k++] = m;
    if (k == 0) return false;
    // Rounding gives the first and last moves offered half the share of those between: with three
    // moves left the chances are a quarter, a half and a quarter. The clamp below keeps the index
    // inside the list.
    const int pick = static_cast<int>(std::nearbyint(ws_.rng.real() * (k - 1) + 1));
    const Move& m = left[std::clamp(pick, 1, k) - 1];
    x += m.dx;
    y += m.dy;
    put(word, i, x, y);
    return true;
  }

  Workspace& ws_;
  Grid& g_;
  std::array<PathCell, kMaxWordLength + 1>& path_;
};

void EnableLaidCommands(CommandStates& commands) {
  commands.setEnabled("N25", false);
  for (std::string_view name : kEnabledAfterLayout)
    if (commands.has(name)) commands.setEnabled(name, true);
}

void FinishLayout(Workspace& ws) {
  FillwordState& f = ws.fillword;
  ws.painter->RedrawGrid();
  EnableLaidCommands(ws.commands);
  f.FillwordCount = static_cast<int>(f.lines.size());
  // Bytes are compared as unsigned so that letters with codes above 127 follow the ASCII ones even
  // where char is signed. The tab sorts below any letter, so a word comes before longer words that
  // begin with it.
  std::sort(f.lines.begin(), f.lines.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char l, char r) {
      return static_cast<uint8_t>(l) < static_cast<uint8_t>(r);
    });
  });
  // Rebuilt after the sort, so that words and lines agree by index.
  f.FillwordWords.clear();
  for (const std::string& line : f.lines) f.FillwordWords.push_back(WordOfLine(line));
}

}  // namespace

void RestoreFillwordCommands(Workspace& ws) {
  if (ws.grid.GridType == gridtype::kFillword && ws.fillword.FillwordCount > 0)
    EnableLaidCommands(ws.commands);
}

int ChosenLetterCount(const FillwordState& state) {
  int letters = 0;
  // Counts bytes, which are letters here because the words are held in a one-byte code page.
  for (const ChosenWord& w : state.chosen) letters += static_cast<int>(w.word.size());
  return letters;
}

int FillwordCellCount(const Workspace& ws) {
  const Grid& g = ws.grid;
  int cells = 0;
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y) cells += g.CellKind(x, y) == kLetterCell;
  return cells;
}

FillwordResult FillwordLayout(Workspace& ws, int maxAttempts) {
  FillwordState& f = ws.fillword;
  Grid& g = ws.grid;
  f.lines.clear();
  ws.rng.seedFromClock(*ws.clock);
  for (const ChosenWord& w : f.chosen) {
    std::string word = w.word;
    // Capitals of the alphabet's first row become its small letters.
    for (char& c : word) {
      const int at = ws.alphabet.positionOfCapital(static_cast<uint8_t>(c));
      if (at > 0) c = static_cast<char>(ws.alphabet.smallAt(at));
    }
    f.lines.push_back(word + '\t' + w.definition);
  }
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  for (const std::string& line : f.lines) {
    const std::string word = WordOfLine(line);
    // WordLayer's path has room for kMaxWordLength letters, so a longer word must be stopped
    // before the laying.
    if (static_cast<int>(word.size()) > kMaxWordLength || word.empty()) {
      ws.shell->message(MessageKind::Error, "Слово «" + ToUtf8(word, cp) +
                                                "» не подходит для филлворда: в слове должно быть "
                                                "от 1 до 15 букв.");
      return FillwordResult::WordTooLong;
    }
  }
  const int letters = ChosenLetterCount(f);
  const int cells = FillwordCellCount(ws);
  // Every letter needs a cell of its own and no cell may stay empty, so a field of 5 by 5 letter
  // cells needs exactly 25 letters. An empty list passes and ends as Empty.
  if (!f.lines.empty() && letters != cells) {
    ws.shell->message(MessageKind::Error,
                      "Филлворд не составить: букв в выбранных словах — " +
                          std::to_string(letters) + ", клеток в сетке — " + std::to_string(cells) +
                          ". Выберите слова так, чтобы букв было столько же, сколько клеток.");
    return FillwordResult::CountsDiffer;
  }

  const int n = static_cast<int>(f.lines.size());
  // Shuffled once, ahead of the attempts: they share this word order and differ only in the random
  // choices made by WordLayer.
  for (int k = 0; k < n; ++k) {
    const uint32_t i = ws.rng.random(static_cast<uint32_t>(n));
    const uint32_t j = ws.rng.random(static_cast<uint32_t>(n));
    std::swap(f.lines[i], f.lines[j]);
  }

  std::vector<std::string> words;
  for (const std::string& line : f.lines) words.push_back(WordOfLine(line));
  bool laid = n == 0;
  for (int attempt = 0; attempt < maxAttempts && !laid; ++attempt) {
    // Entries of a failed attempt must go, because FillwordWordColours takes any entry with x
    // other than 0 as part of a word. Old letters need no clearing, since laying all the words
    // overwrites every letter cell.
    for (auto& path : f.WordPath) path = {};
    g.CrossMark.fill(0);
    for (int x = 1; x <= g.FieldSize; ++x)
      for (int y = 1; y <= g.FieldSize; ++y) g.CrossMark(x, y) = g.CellKind(x, y) == kLetterCell;
    laid = true;
    for (int k = 0; k < n && k < kMaxSlots && laid; ++k) {
      WordLayer layer(ws, f.WordPath[k + 1]);
      laid = layer.lay(words[k]);
    }
  }
  if (!laid) {
    ws.painter->RedrawGrid();
    ws.shell->message(MessageKind::Error,
                      "Не удалось уложить выбранные слова в сетку за " +
                          std::to_string(maxAttempts) +
                          " попыток. Выберите другие слова или измените размеры сетки.");
    return FillwordResult::GaveUp;
  }
  FinishLayout(ws);
  return n == 0 ? FillwordResult::Empty : FillwordResult::Laid;
}

bool ReadChosenWords(const std::string& path, Workspace& ws, std::string& error) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) {
    error = "не удалось открыть файл слов " + path;
    return false;
  }
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  // The file is taken as UTF-8 when it reads as such, else in the language's code page.
  bool utf8 = true;
  // One line that is not valid UTF-8 makes the whole file count as code page text.
  for (const std::string& l : lines) utf8 = utf8 && IsUtf8(l);
  // Cleared only once the file has been read, so a file that cannot be opened leaves the earlier
  // choice in place.
  ws.fillword.chosen.clear();
  for (std::string line : lines) {
    if (utf8) line = FromUtf8(line, cp);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) continue;
    ChosenWord w;
    const DictionaryFields fields = SplitDictionaryLine(line);
    if (fields.hasWordField) {
      w.word = std::string(UnquotedWord(fields.rawWord));
      w.definition = std::string(fields.definition);
    } else {
      // A line that does not split as a dictionary line is read as word, tab, definition; without
      // a tab the whole line is the word.
      const size_t tab = line.find('\t');
      w.word = std::string(UnquotedWord(line.substr(0, tab)));
      if (tab != std::string::npos) w.definition = line.substr(tab + 1);
    }
    // Also protects the access to the first letter below. Only that letter is made small here;
    // FillwordLayout converts the other capitals in its own copy.
    if (w.word.empty()) continue;
    w.word[0] = static_cast<char>(ws.alphabet.lowerFirst(static_cast<uint8_t>(w.word[0])));
    ws.fillword.chosen.push_back(std::move(w));
  }
  return true;
}

}  // namespace zg
