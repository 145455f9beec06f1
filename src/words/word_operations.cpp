/*
 * Turns a cell or a slot number into a WordTarget, collects the dictionary lines that fit it, and
 * writes a chosen line or a deletion back. A target is a copy of letters and fixed positions, so
 * it goes stale once the grid changes; only its slot number leads back to the grid. An edit has to
 * keep the cells, the slot's word and the definitions list in step. List entries are tied to slots
 * through EntrySlot, since an entry may carry no slot number. The list is 1-based and without
 * gaps.
 */
#include "words/word_operations.h"

#include <algorithm>

#include "base/textfile.h"
#include "model/grid_ops.h"

namespace zg {

namespace {

bool IsScan(const Grid& grid) { return grid.GridType == gridtype::kScan; }

// The cell of letter i (0-based) of a slot.
CellPos SlotCell(const Slot& s, int i) {
  // A slot of length 3 at (4, 2) covers (4, 2), (5, 2), (6, 2) with direction 'G', and (4, 2), (4,
  // 3), (4, 4) otherwise.
  return s.direction == 'G' ? CellPos{s.x + i, s.y} : CellPos{s.x, s.y + i};
}

// A slot with another direction code or no length has no run of cells, so searches by position
// must skip it.
bool SlotUsable(const Grid& grid, int k) {
  const Slot& s = grid.WordSlot[k];
  return (s.direction == 'G' || s.direction == 'H') && s.length > 0;
}

// The other slot through a cell of slot k, 0 when none.
int CrossingSlot(const Grid& grid, int k, int x, int y) {
  const char other = grid.WordSlot[k].direction == 'G' ? 'H' : 'G';
  int found = 0;
  for (int j = 1; j <= grid.SlotCount; ++j) {
    if (j == k || grid.WordSlot[j].direction != other || !SlotUsable(grid, j)) continue;
    const Slot& s = grid.WordSlot[j];
    // The end is exclusive: a down slot at y = 3 with length 4 covers 3..6.
    if (other == 'H' ? (s.x == x && s.y <= y && y < s.y + s.length)
                     : (s.y == y && s.x <= x && x < s.x + s.length))
      found = j;
  }
  return found;
}

// Blanks alone count as empty, so a crossing slot without letters does not hold a cell back in
// DeleteWord.
bool WordEmpty(const Slot& s) {
  return s.word.empty() || s.word.find_first_not_of(' ') == std::string::npos;
}

WordTarget MakeTarget(const Grid& grid, int x, int y, int across, int down, int direction) {
  WordTarget t;
  t.x = x;
  t.y = y;
  t.across = across;
  t.down = down;
  t.direction = direction;
  t.slot = direction == 1 ? across : direction == 2 ? down : 0;
  // Without a slot the word stays empty; DeleteWord and ApplyAlternative then refuse the target,
  // and BuildAlternatives finds no lines.
  if (t.slot == 0) return t;
  const Slot& s = grid.WordSlot[t.slot];
  // Cut to kMaxWordLength because `fixed` has no index beyond it.
  const int n = std::min<int>(s.length, kMaxWordLength);
  for (int i = 0; i < n; ++i) {
    const CellPos c = SlotCell(s, i);
    const char letter = grid.CellLetter.at(c.x, c.y, ' ');
    // A zero byte is an empty cell too. One character is pushed per cell, so word[i] belongs to
    // cell i, while its flag is fixed[i + 1].
    t.word.push_back(letter == '\0' ? ' ' : letter);
    // A letter a crossing word holds, or one the user fixed, must stay.
    t.fixed[i + 1] = grid.CrossMark.at(c.x, c.y) == 2 || grid.CellKind.at(c.x, c.y) == kFixedLetter;
  }
  return t;
}

// Counts afresh, because entries may have been removed or may have changed direction.
void RecountAcross(DefinitionList& list) {
  list.AcrossCount = 0;
  for (int i = 1; i <= list.EntryCount; ++i)
    if (list.entries[i].direction == 'G') ++list.AcrossCount;
}

// Removes the entries that `drop` selects and closes the gaps.
template <typename Pred>
int RemoveEntries(DefinitionList& list, Pred drop) {
  // With entries 2 and 4 of five dropped, entry 3 moves to 2 and 5 to 3, entries 4 and 5 are
  // reset, and the result is 2.
  int kept = 0;
  for (int i = 1; i <= list.EntryCount; ++i) {
    if (drop(list.entries[i])) continue;
    ++kept;
    // The test avoids moving an entry onto itself, which could lose its strings.
    if (kept != i) list.entries[kept] = std::move(list.entries[i]);
  }
  const int removed = list.EntryCount - kept;
  // The tail still holds dropped or moved-from entries; resetting it leaves no stale text past
  // EntryCount.
  for (int i = kept + 1; i <= list.EntryCount; ++i) list.entries[i] = DefinitionEntry{};
  list.EntryCount = kept;
  RecountAcross(list);
  return removed;
}

// The slot an entry describes: its own slot, or the slot whose first cell carries its number in
// its direction (the rectangular types collect answers from the cells).
int EntrySlot(const Grid& grid, const CellMatrix<int>& numbers, const DefinitionEntry& e) {
  if (e.slot > 0) return e.slot;
  for (int k = 1; k <= grid.SlotCount; ++k) {
    const Slot& s = grid.WordSlot[k];
    // The direction is compared too, because an across and a down word can start in the same cell
    // and share its number. Number 0 means none and must not match an unnumbered cell.
    if (SlotUsable(grid, k) && s.direction == e.direction && e.number > 0 && numbers.at(s.x, s.y) == e.number)
      return k;
  }
  return 0;
}

// Answers are compared in this form, so that the dictionary's spelling and the slot's word can
// meet.
std::string StoredForm(const std::string& raw, const Alphabet& alphabet) {
  std::string out;
  StoredWord(raw, alphabet, out);
  return out;
}

}  // namespace

void SlotsThroughCell(const Grid& grid, int x, int y, int n, int& across, int& down) {
  across = 0;
  down = 0;
  n = std::min(n, kMaxSlots);
  for (int k = 1; k <= n; ++k) {
    const Slot& s = grid.WordSlot[k];
    // The end is inclusive here: x = 2 with length 5 covers 2..6. A length of 0 gives an empty
    // range and never matches.
    if (s.direction == 'G' && s.y == y && s.x <= x && x <= s.x + s.length - 1) across = k;
    if (s.direction == 'H' && s.x == x && s.y <= y && y <= s.y + s.length - 1) down = k;
  }
}

std::optional<WordTarget> TargetAtCell(const Grid& grid, int x, int y, int n,
                                       const std::function<bool()>& chooseDown) {
  if (grid.CellKind.at(x, y) == kNoLetter) return std::nullopt;
  int across = 0, down = 0;
  SlotsThroughCell(grid, x, y, n, across, down);
  // Direction 2 also remains when no slot passes here; `down` is then 0, and so is the target's
  // slot.
  int direction = 2;
  if (across && down)
    direction = chooseDown && chooseDown() ? 2 : 1;
  else if (across)
    direction = 1;
  return MakeTarget(grid, x, y, across, down, direction);
}

std::optional<WordTarget> TargetOfSlot(const Grid& grid, int slot) {
  if (slot < 1 || slot > std::min(grid.SlotCount, kMaxSlots)) return std::nullopt;
  const Slot& s = grid.WordSlot[slot];
  if (grid.GridType == gridtype::kCyclo6) {
    // TargetOfRing checks the cells but takes the last slot at this centre, so the slot, word and
    // flags are replaced by those of the requested slot.
    auto ring = TargetOfRing(grid, s.x, s.y);
    if (!ring || s.word.empty()) return std::nullopt;
    ring->slot = slot;
    ring->word = s.word.substr(0, kMaxWordLength);
    // Cleared first, since the other slot's word may have been longer and left flags beyond this
    // word's end.
    ring->fixed = {};
    for (int i = 1; i <= ring->length(); ++i) ring->fixed[i] = true;
    return ring;
  }
  if (!SlotUsable(grid, slot)) return std::nullopt;
  const bool across = s.direction == 'G';
  // Only the slot's own direction is filled in; a slot crossing its first cell is not reported.
  return MakeTarget(grid, s.x, s.y, across ? slot : 0, across ? 0 : slot, across ? 1 : 2);
}

std::optional<WordTarget> TargetOfRing(const Grid& grid, int x, int y) {
  // The ring cells of a hexagon centre: upper right, lower right, below, lower left, upper left, above.
  static constexpr std::pair<int, int> kRing[6] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}};
  // For centre (3, 5) the ring is (4, 5), (4, 6), (3, 6), (2, 6), (2, 5), (3, 4).
  if (x % 2 == 0 || y % 2 == 0 || grid.CellKind.at(x, y) != kLetterCell) return std::nullopt;
  for (const auto& [dx, dy] : kRing)
    if (grid.CellKind.at(x + dx, y + dy) != kLetterCell) return std::nullopt;
  WordTarget t;
  t.x = x;
  t.y = y;
  // No early exit: the last slot with this centre wins.
  for (int k = 1; k <= std::min(grid.SlotCount, kMaxSlots); ++k)
    if (grid.WordSlot[k].x == x && grid.WordSlot[k].y == y) t.slot = k;
  t.word = t.slot ? grid.WordSlot[t.slot].word.substr(0, kMaxWordLength) : std::string();
  for (int i = 1; i <= t.length(); ++i) t.fixed[i] = true;
  return t;
}

std::string WordChoiceRefusal(const Grid& grid) {
  if (grid.GridType == gridtype::kCrossTwo)
    return "«Замена слов» не предусмотрена для двойного кроссворда: в его клетке пара букв";
  if (grid.GridType == gridtype::kCyclo4)
    return "«Замена слов» не предусмотрена для циклокроссворда из колец по четыре клетки";
  if (grid.GridType == gridtype::kCircular)
    return "«Замена слов» не предусмотрена для кругового кроссворда";
  return {};
}

// For a ring this is the slot's stored word, not a reading of the cells. A slot that TargetOfSlot
// refuses gives an empty string.
std::string SlotLetters(const Grid& grid, int slot) {
  auto t = TargetOfSlot(grid, slot);
  return t ? t->word : std::string();
}

bool BuildAlternatives(const Grid& grid, const WordTarget& target, const std::string& dictionaryPath,
                       const Alphabet& alphabet, const EntryFilter& filter, Alternatives& out,
                       std::string& error) {
  // Emptied before the file is opened, so a failed read leaves no lines of an earlier search.
  out = Alternatives{};
  LineReader reader;
  if (!reader.open(dictionaryPath)) {
    error = "Основной словарь не прочитан: " + reader.error();
    return false;
  }
  const std::string& w = target.word;
  const size_t length = w.size();
  std::string_view text;
  DictionaryEntry e;
  long line = 0;
  while (reader.next(text)) {
    // Counted before any test can skip the line, so the number stored with an alternative is its
    // place in the file.
    ++line;
    if (length == 0) continue;
    if (ParseDictionaryLine(text, line, alphabet, e) != LineStatus::Ok) continue;
    if (!PassesEntryTest(e, filter)) continue;
    if (e.word.size() != length) continue;
    const bool current = e.word == w;
    if (current) out.oldRawWord = e.rawWord;
    bool fits = true;
    // A fixed position that is blank binds nothing. With "к т" and positions 1 and 3 fixed, "кот"
    // fits and "рот" fails at the first letter.
    for (size_t i = 0; i < length && fits; ++i)
      if (target.fixed[i + 1] && w[i] != ' ' && w[i] != e.word[i]) fits = false;
    if (!fits) continue;
    if (!current) {
      // A word may stand in the grid once. The current word is exempt, because its own slot would
      // reject it.
      for (int k = 1; k <= grid.SlotCount && fits; ++k)
        if (grid.WordSlot[k].word == e.word) fits = false;
      if (!fits) continue;
    }
    if (current) out.currentText = e.rawWord + "  " + e.definition;
    out.lines.push_back({e.word, e.rawWord, e.definition, e.level, line, current});
  }
  return true;
}

bool DeleteWord(Grid& grid, DefinitionList& list, const WordTarget& target, const Alphabet& alphabet) {
  if (target.slot == 0 || target.word.empty()) return false;
  // A blank means the slot is only partly filled, and there is no whole word to delete.
  if (target.word.find(' ') != std::string::npos) return false;
  const Slot& s = grid.WordSlot[target.slot];
  for (int i = 0; i < s.length; ++i) {
    const CellPos c = SlotCell(s, i);
    // A letter the user fixed is the user's to remove.
    if (grid.CellKind.at(c.x, c.y) == kFixedLetter) continue;
    // The mark alone is not enough: the letter stays only while the crossing slot still has a
    // word. Once that word is deleted too, the cell can be blanked.
    if (grid.CrossMark.at(c.x, c.y) == 2) {
      const int other = CrossingSlot(grid, target.slot, c.x, c.y);
      if (other != 0 && !WordEmpty(grid.WordSlot[other])) continue;
    }
    grid.CellLetter(c.x, c.y) = ' ';
  }
  const std::string w = target.word;
  // Computed once for the whole pass; EntrySlot needs it for entries without a slot number.
  const CellMatrix<int> numbers = NumberWords(grid);
  RemoveEntries(list, [&](const DefinitionEntry& entry) {
    // An entry with the same stored word goes as well, even when it cannot be traced to this slot.
    return EntrySlot(grid, numbers, entry) == target.slot || StoredForm(entry.answer, alphabet) == w;
  });
  grid.WordSlot[target.slot].word.clear();
  grid.GridFilled = false;
  return true;
}

bool ApplyAlternative(Grid& grid, DefinitionList& list, WordOperation mode, const WordTarget& target,
                      const std::string& oldRawWord, const AlternativeLine& chosen,
                      const Alphabet& alphabet) {
  if (target.slot == 0) return false;
  Slot& s = grid.WordSlot[target.slot];
  // A ring (direction 0) keeps its letters: only its definition changes.
  const bool ring = target.direction == 0;
  // Checked before anything is written, so a refusal leaves grid and list untouched. A ring is
  // measured by its word, other slots by their cells.
  if (ring ? chosen.word.size() != target.word.size() : chosen.word.size() != s.length) return false;
  for (int i = 0; !ring && i < s.length; ++i) {
    const CellPos c = SlotCell(s, i);
    grid.CellLetter(c.x, c.y) = chosen.word[i];
  }
  std::string definition = chosen.definition.substr(0, kMaxDefinitionLength);
  if (IsScan(grid) && !definition.empty() && definition.back() == '.') definition.pop_back();
  // Saved before the slot is overwritten; the removal below needs it to find entries of the
  // replaced word.
  const std::string oldWord = s.word;
  if (!ring) s.word = StoredForm(chosen.rawWord, alphabet);

  auto fillEntry = [&](DefinitionEntry& e) {
    e.answer = chosen.rawWord;
    e.definition = definition;
    e.level = chosen.level;
    e.line = chosen.line;
    e.slot = target.slot;
    e.edited = chosen.edited;
    // Scan and ring entries keep the direction and number they have.
    if (!IsScan(grid) && !ring) {
      e.direction = s.direction;
      e.number = SlotNumber(grid, target.slot);
    }
  };
  const CellMatrix<int> numbers = NumberWords(grid);
  bool updated = false;
  if (mode == WordOperation::Change) {
    for (int i = 1; i <= list.EntryCount; ++i) {
      DefinitionEntry& e = list.entries[i];
      // By written form, every entry with that answer is rewritten, not just the first.
      const bool match =
          oldRawWord.empty() ? EntrySlot(grid, numbers, e) == target.slot : e.answer == oldRawWord;
      if (!match) continue;
      fillEntry(e);
      updated = true;
    }
  }
  // A change that matched no entry ends up here too and adds one.
  if (mode == WordOperation::Add || !updated) {
    // A word that stood in the slot before gives way to the new one.
    RemoveEntries(list, [&](const DefinitionEntry& e) {
      return EntrySlot(grid, numbers, e) == target.slot || (!oldWord.empty() && StoredForm(e.answer, alphabet) == oldWord);
    });
    if (list.EntryCount < kMaxDefinitions) {
      DefinitionEntry& e = list.entries[++list.EntryCount];
      e = DefinitionEntry{};
      // Set before fillEntry, which leaves both fields alone for scan grids and rings.
      e.direction = s.direction;
      e.number = SlotNumber(grid, target.slot);
      fillEntry(e);
      // Scan entries are all listed as across, so the recount below includes them.
      if (IsScan(grid)) e.direction = 'G';
    }
  }
  RecountAcross(list);
  return true;
}

bool GridComplete(const Grid& grid) {
  for (int x = 1; x <= grid.FieldSize; ++x)
    for (int y = 1; y <= grid.FieldSize; ++y)
      if (grid.CellKind.at(x, y) != kNoLetter && !grid.hasLetter(x, y)) return false;
  // Also reached when the grid has no letter cells at all.
  return true;
}

int SlotNumber(const Grid& grid, int slot) {
  if (slot < 1 || slot > grid.SlotCount) return 0;
  // The whole grid is numbered anew on each call, so loops over many entries should call
  // NumberWords once instead.
  const CellMatrix<int> numbers = NumberWords(grid);
  return numbers.at(grid.WordSlot[slot].x, grid.WordSlot[slot].y);
}

}  // namespace zg
