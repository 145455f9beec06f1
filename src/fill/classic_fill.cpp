/*
 * Fills a crossword with a weighted search and gives a slot solver a share of each tick.
 * Preparation finds the slots, sorts them by weight, links their crossings and hands them to the
 * solver. A search step takes the next slot in order_, scans for the word that agrees best with
 * the placed crossing words, and takes out those that conflict. The slots at positions 1 to
 * FillPosition hold words and the rest wait, so order_, key_, weight_ and FillPosition must change
 * together. Whichever side completes the grid first ends the fill.
 */
#include "fill/classic_fill.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fill/workspace.h"
#include "model/grid_ops.h"

namespace zg {

namespace {

// Packs a word into two 8-byte numbers so that words compare without touching strings. The zero
// padding keeps words of different lengths apart, and an all-zero key stands for a slot without a
// word.
WordKey KeyOf(const char* letters, size_t length) {
  std::array<char, 16> bytes{};
  std::memcpy(bytes.data(), letters, std::min<size_t>(length, bytes.size()));
  WordKey key;
  std::memcpy(&key.lo, bytes.data(), 8);
  std::memcpy(&key.hi, bytes.data() + 8, 8);
  return key;
}

// The hidden "Глубина контроля повторов": a number text; the history has room for 25 words.
int RepeatDepthOf(const Settings& settings) {
  if (!settings.has("Edit4")) return 10;
  const std::string& text = settings.text("Edit4");
  int value = 10;
  // Text after the number is ignored, so "7x" gives 7. Text without a leading number and a number
  // too large for an int both give 10.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error != std::errc()) return 10;
  return std::clamp(value, 0, kMaxRepeatDepth);
}

int StepX(const Slot& slot) { return slot.direction == 'G' ? 1 : 0; }
int StepY(const Slot& slot) { return slot.direction == 'G' ? 0 : 1; }

bool IsLetterKind(const Grid& grid, int x, int y) {
  const int kind = grid.CellKind.at(x, y);
  return kind == kLetterCell || kind == kFixedLetter;
}

}  // namespace

std::string DictionaryShortageMessage(int length) {
  return "В словаре недостаточно слов длиной " + std::to_string(length) + " букв";
}

std::string WordsInUseMessage(int length) {
  // The ending makes "буквы" for lengths up to 4 and "букв" above.
  return "Недостаточно слов длиной в " + std::to_string(length) + " букв" +
         (length <= 4 ? "ы." : ".");
}

ClassicFill::ClassicFill() = default;

bool ClassicFill::serves(std::string_view gridType) const {
  return gridType == gridtype::kCross || gridType == gridtype::kScan;
}

// --- Preparation ------------------------------------------------------------------------------

void ClassicFill::buildFrequency(Workspace& ws) {
  for (int c = 0; c < 256; ++c) {
    // Codes not above the alphabet's base share index 0, so they also share one counter in the
    // frequency table.
    const int index = c - ws.alphabet.baseCode;
    letterIndex_[c] = index >= 1 && index <= 255 ? static_cast<uint8_t>(index) : 0;
  }
  for (auto& byLength : frequency_)
    for (auto& byPosition : byLength) byPosition.fill(0);
  for (int length = kMinListedLength; length <= kMaxListedLength; ++length) {
    for (const std::string& word : ws.store.words[length]) {
      const size_t letters = std::min<size_t>(word.size(), kMaxWordLength);
      for (size_t p = 0; p < letters; ++p) {
        const auto c = static_cast<uint8_t>(word[p]);
        // Counts the words of this length with this letter at this position, counted from 1. A
        // count of zero tells the scan that a letter would leave the crossing slot without a word.
        // Blanked words are skipped, as they cannot be placed.
        if (c != ' ') ++frequency_[length][p + 1][letterIndex_[c]];
      }
    }
  }
  frequencyBuilt_ = true;
}

// Collects the slots length by length and gives each its starting weight. The slots of one length
// are those numbered after `before`, which is why the loop must run before the next search adds
// more. On a failed search the fill is stopped and startOk is cleared.
bool ClassicFill::findSlots(Workspace& ws) {
  Grid& grid = ws.grid;
  grid.SlotCount = 0;
  grid.WordsByLength.fill(0);
  const bool cornerFirst = ws.settings.number("SpinEdit40") > 2;
  for (int length = kMinListedLength; length <= kMaxWordLength; ++length) {
    const int before = grid.SlotCount;
    const SlotStatus status = FindWordRuns(grid, RunScan{.columnsOuter = true, .onlyLength = length});
    for (int k = before + 1; k <= grid.SlotCount; ++k) {
      const Slot& slot = grid.WordSlot[k];
      ++grid.WordsByLength[length];
      int crossingCells = 0;
      for (int i = 0; i < length; ++i)
        crossingCells += grid.CrossMark(slot.x + StepX(slot) * i, slot.y + StepY(slot) * i) / 2;
      // Many crossings for the length and a length far from 6 both raise the weight. With 3
      // crossings a slot of 9 letters gets 3 / 3 + sqrt(4) = 3, and one of 6 letters gets 3 / 2.45
      // + 1, about 2.22.
      double w = crossingCells / std::sqrt(static_cast<double>(length)) +
                 std::sqrt(std::abs(6 - length) + 1.0);
      // Adds 140 for a slot starting at (1, 1) and 72 for one at (30, 40), while the first part
      // stays below 8. The position therefore decides most of the order.
      if (cornerFirst) w += 71 + 71 - slot.x - slot.y;
      weight_[k] = w;
    }
    if (status != SlotStatus::Ok) {
      ws.fill.running = false;
      ws.shell->message(MessageKind::Error, SlotStatusMessage(status));
      ws.fill.startOk = false;
      return false;
    }
  }
  return true;
}

// Puts the heaviest slot first and, at equal weight, the one with the smaller x + y. The weights
// are exchanged with the slots because weight_ is indexed by slot number.
void ClassicFill::sortSlots(Grid& grid) {
  const int n = grid.SlotCount;
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const Slot& a = grid.WordSlot[i];
      const Slot& b = grid.WordSlot[j];
      if (weight_[i] < weight_[j] || (weight_[i] == weight_[j] && b.x + b.y < a.x + a.y)) {
        std::swap(grid.WordSlot[i], grid.WordSlot[j]);
        std::swap(weight_[i], weight_[j]);
      }
    }
  }
}

// Records for each slot where it meets others: the position in both words, the partner's number
// and its length. The scan and the weight changes rely on these records, so they are built after
// the slots have their final numbers.
void ClassicFill::buildCrossings(Grid& grid) {
  const int n = grid.SlotCount;
  for (int k = 1; k <= n; ++k) {
    const Slot& slot = grid.WordSlot[k];
    const bool across = slot.direction == 'G';
    const int px = across ? 0 : 1;  // the crossing slot runs perpendicular
    const int py = across ? 1 : 0;
    int count = 0;
    for (int i = 0; i < slot.length; ++i) {
      const int x = slot.x + StepX(slot) * i;
      const int y = slot.y + StepY(slot) * i;
      if (grid.CrossMark(x, y) != 2) continue;
      // Walks from the crossing cell to both ends of the perpendicular run. With 2 letter cells
      // before it and 3 after, the crossing is position 3 of a partner with 6 letters.
      int back = 0;
      while (IsLetterKind(grid, x - px * (back + 1), y - py * (back + 1))) ++back;
      int ahead = 0;
      while (IsLetterKind(grid, x + px * (ahead + 1), y + py * (ahead + 1))) ++ahead;
      // The cell holds the sum of its two slot numbers, so taking away this one leaves the other:
      // a sum of 11 seen from slot 3 gives slot 8. A result that is no other slot's number is
      // passed over.
      const int partner = grid.CrossSlotSum(x, y) - k;
      if (partner < 1 || partner > n || partner == k) continue;
      SlotCrossing& c = crossings_[k][count++];
      c.position = static_cast<uint8_t>(i + 1);
      c.coordinate = static_cast<uint8_t>(across ? x : y);
      c.positionInPartner = static_cast<uint8_t>(back + 1);
      c.partnerLength = static_cast<uint8_t>(std::min(back + ahead + 1, kMaxWordLength));
      c.partner = static_cast<uint16_t>(partner);
    }
    crossingCount_[k] = static_cast<uint8_t>(count);
  }
}

// Brings the grid and the search back to the start. A full preparation also resets the statistics,
// rebuilds the tables and describes the slots to the solver anew; a restart from the rollback
// keeps all of these. Every early return leaves a flag, startOk or abortFlag, that the caller has
// to look at before going on.
void ClassicFill::prepare(Workspace& ws, bool full) {
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  depth_ = RepeatDepthOf(ws.settings);
  // A table never built would reject every word at the forward check.
  if (full || !frequencyBuilt_) buildFrequency(ws);
  // Only the number of words per length is compared here. A table with other words but equal
  // counts therefore needs a full preparation.
  bool postingsCurrent = !full;
  for (int length = kMinListedLength; length <= kMaxListedLength; ++length)
    postingsCurrent = postingsCurrent && postedCount_[length] == ws.store.candidateCount(length);
  if (!postingsCurrent) buildPostings(ws.store);
  if (full) {
    stats_ = {};
    stallSteps_ = 0;
    team_.clear();
  }

  fill.StallCount = 0;
  for (int k = 1; k <= kMaxSlots; ++k) {
    grid.WordSlot[k].word.clear();
    key_[k] = {};
    for (int h = 0; h < depth_; ++h) history_[k][h] = {};
  }
  for (int x = 1; x <= grid.FieldSize; ++x) {
    for (int y = 1; y <= grid.FieldSize; ++y) {
      // Fixed letters are part of the task and survive; letters left by an earlier fill are wiped.
      if (grid.CellKind(x, y) != kFixedLetter) grid.CellLetter(x, y) = ' ';
      grid.CrossSlotSum(x, y) = 0;
    }
  }

  ComputeGridStatistics(grid, 0, ws.solveControl);
  ws.solveControl.gridParameter = FormatGridParameter(grid.GridParameter);
  ws.solveControl.labels = {"Параметр сетки", "Общее количество слов", "Найдено слов",
                            "Затраченное время, сек"};

  if (!findSlots(ws)) return;
  IndexCrossings(grid);
  sortSlots(grid);
  for (int p = 1; p <= grid.SlotCount; ++p) order_[p] = p;
  // The cells still hold sums of the slot numbers from before the sort, so they are indexed again
  // before buildCrossings subtracts from them.
  IndexCrossings(grid);
  buildCrossings(grid);

  for (int length = kMinListedLength; length <= kMaxWordLength; ++length) {
    // A word may stand in the grid only once, so each length needs at least as many candidates as
    // slots.
    if (ws.store.candidateCount(length) < grid.WordsByLength[length]) {
      ws.shell->message(MessageKind::Error, DictionaryShortageMessage(length));
      fill.abortFlag = true;
      return;
    }
  }

  fill.FillPosition = 0;
  historyCount_ = 0;
  // An automatic restart of the weighted search leaves the solver where it stands.
  if (full) {
    ++fullPreparations_;
    // This has to follow the sort, since the solver's words come back by slot number.
    describeSlots(ws);
  }
  ws.painter->RedrawGrid();
}

// --- Word bookkeeping -------------------------------------------------------------------------

void ClassicFill::setWord(Grid& grid, int slot, std::string_view word) {
  grid.WordSlot[slot].word.assign(word);
  key_[slot] = KeyOf(word.data(), word.size());
}

void ClassicFill::clearWord(Grid& grid, int slot) {
  grid.WordSlot[slot].word.clear();
  key_[slot] = {};
}

// Looks at the first usedLimit positions of the order only. Callers pass FillPosition - 1, which
// leaves out the slot being filled.
bool ClassicFill::isUsed(const WordKey& key, int usedLimit) const {
  for (int p = 1; p <= usedLimit; ++p)
    if (key_[order_[p]] == key) return true;
  return false;
}

// Called with plus kWeightStep when a word is placed and with minus when it is taken out. A slot's
// weight is thus its starting weight plus one step for each crossing word now placed, and a missed
// call would shift it until the next preparation.
void ClassicFill::addToPartners(int slot, double delta) {
  for (int i = 0; i < crossingCount_[slot]; ++i) weight_[crossings_[slot][i].partner] += delta;
}

bool ClassicFill::crosses(int a, int b) const {
  for (int i = 0; i < crossingCount_[a]; ++i)
    if (crossings_[a][i].partner == b) return true;
  return false;
}

// Takes the slot at `from` out of the order and puts it at `to` (from <= to), moving the slots
// between one place back.
void ClassicFill::moveToPosition(int from, int to) {
  const int slot = order_[from];
  // Moving from 2 to 4 turns the order 5 2 7 9 into 5 7 9 2.
  for (int p = from; p < to; ++p) order_[p] = order_[p + 1];
  order_[to] = slot;
}

// --- The scan ---------------------------------------------------------------------------------

void ClassicFill::buildPostings(const WordStore& store) {
  for (int length = kMinListedLength; length <= kMaxListedLength; ++length) {
    const int n = store.candidateCount(length);
    const CandidateWord* words = store.candidates.data() + store.lengthStart[length];
    std::vector<int>& list = postings_[length];
    list.assign(static_cast<size_t>(n) * length, 0);
    for (int p = 0; p < length; ++p) {
      std::array<int, 257>& begin = postingStart_[length][p];
      begin.fill(0);
      for (int i = 0; i < n; ++i) ++begin[static_cast<uint8_t>(words[i].letters[p]) + 1];
      begin[0] = p * n;
      for (int c = 1; c <= 256; ++c) begin[c] += begin[c - 1];
      std::array<int, 256> next{};
      std::copy(begin.begin(), begin.begin() + 256, next.begin());
      // Going through the words in order keeps every list ascending, which the scan's binary
      // search and merging depend on.
      for (int i = 0; i < n; ++i) list[next[static_cast<uint8_t>(words[i].letters[p])]++] = i;
    }
    postedCount_[length] = n;
  }
}

// Looks for the best word for a slot, going once round the words of its length from a random
// start. A word's score is the summed weight of the placed crossing words it agrees with. The
// first word that agrees with all of them ends the scan; otherwise the best score wins. The length
// must have at least one candidate, because the start is taken modulo their number.
ClassicFill::ScanResult ClassicFill::scan(Workspace& ws, int slot, const Tick& tick,
                                          const char* pattern, bool hasFixed,
                                          int constraintCount) {
  const WordStore& store = ws.store;
  const int length = ws.grid.WordSlot[slot].length;
  const int n = store.candidateCount(length);
  const CandidateWord* words = store.candidates.data() + store.lengthStart[length];
  const uint8_t* levels = store.candidateLevels.data() + store.lengthStart[length];
  const int usedLimit = ws.fill.FillPosition - 1;

  // The fixed letters and the forward-check rows, looked up once per step.
  std::array<int, kMaxWordLength> fixedAt{};
  int fixedCount = 0;
  if (hasFixed)
    for (int i = 0; i < length; ++i)
      if (pattern[i] != ' ') fixedAt[fixedCount++] = i;
  std::array<const uint32_t*, kMaxWordLength> rows{};
  std::array<int, kMaxWordLength> rowAt{};
  const int crossingTotal = crossingCount_[slot];
  for (int i = 0; i < crossingTotal; ++i) {
    const SlotCrossing& c = crossings_[slot][i];
    rows[i] = frequency_[c.partnerLength][c.positionInPartner].data();
    rowAt[i] = c.position - 1;
  }

  double total = 0;
  bool weightsNonNegative = true;
  for (int c = 0; c < constraintCount; ++c) {
    total += constraints_[c].weight;
    weightsNonNegative = weightsNonNegative && constraints_[c].weight >= 0;
  }
  double best = -1;
  int bestLevel = 9;
  ScanResult result;

  Rng& rng = ws.rng;
  rng.seedFromClock(*ws.clock);
  const int start = static_cast<int>((rng.random(static_cast<uint32_t>(n - 1)) + 1) % n);

  enum class Verdict { Skip, Improved, Stop };
  // One candidate through every test of the scan, in order.
  auto evaluate = [&](int idx) {
    const char* w = words[idx].letters.data();
    if (w[0] == ' ') return Verdict::Skip;  // a recently used word, blanked
    for (int f = 0; f < fixedCount; ++f)
      if (w[fixedAt[f]] != pattern[fixedAt[f]]) return Verdict::Skip;
    double score = total;
    bool full = true;
    for (int c = 0; c < constraintCount; ++c) {
      // The heaviest constraints come first, so a poor word falls below the best score early.
      // Leaving the loop here is always followed by the skip below, so the unfinished `full` is
      // not used.
      if (score < best) break;
      if (w[constraints_[c].position] != constraints_[c].letter) {
        full = false;
        score -= constraints_[c].weight;
      }
    }
    if (score < best) return Verdict::Skip;
    // The forward check: each crossing slot must still have some dictionary word with this letter
    // at the crossing, or placing the word would make that slot impossible.
    for (int i = 0; i < crossingTotal; ++i)
      if (rows[i][letterIndex_[static_cast<uint8_t>(w[rowAt[i]])]] == 0) return Verdict::Skip;
    const int level = levels[idx];
    // At an equal score a word wins only by a lower level, and only when levels are to be
    // optimised; otherwise the first one found stays.
    if (score == best && !(tick.optimizeLevel && level < bestLevel)) return Verdict::Skip;

    const WordKey key = KeyOf(w, length);
    // A word recently placed in this slot is turned down in about four of five cases, which keeps
    // the search from repeating itself but does not forbid the word. A random number is drawn only
    // on a match, so reordering these conditions would change the course of a seeded run.
    for (int h = 0; h < depth_; ++h)
      if (history_[slot][h] == key && rng.real() > 0.2 && !hasFixed) return Verdict::Skip;

    if (isUsed(key, usedLimit)) return Verdict::Skip;
    result.chosen = idx;
    if (full) {
      result.fullMatch = true;
      return Verdict::Stop;
    }
    // The improved score raises the bar for the words that follow, and the outer loop then chooses
    // a new cover for it.
    best = score;
    bestLevel = level;
    return Verdict::Improved;
  };

  // Which words can still count. A word that misses constraints of positive weight has fallen to
  // at most total minus their weights by the time the constraint loop reaches the negative weights
  // (sorted last, they only raise the score). So once a miss of constraint c cannot reach the best
  // score, only the words with c's letter can count; once m misses are the most a word can afford,
  // every word that counts has the letter of at least one of any m + 1 constraints. A fixed letter
  // always has to be there. The scan then walks the smallest such cover of letter lists instead
  // of every word, in the same order: every word that could pass is visited as before.
  const bool indexed = indexedScan_ && postedCount_[length] == n;
  const bool tieSkipped = !tick.optimizeLevel && weightsNonNegative;
  int positive = 0;
  while (positive < constraintCount && constraints_[positive].weight > 0) ++positive;
  double slack = 1;
  for (int c = 0; c < constraintCount; ++c) slack += std::abs(constraints_[c].weight);
  slack *= 1e-9;  // rounding of the score's subtractions, erring towards a larger cover

  struct Cursor {
    const int* begin;
    const int* it;
    const int* end;
  };
  std::array<Cursor, kMaxWordLength> cover{};
  int coverCount = 0;
  auto listOf = [&](int position, char letter) {
    const auto& at = postingStart_[length][position];
    const int* base = postings_[length].data();
    const int* begin = base + at[static_cast<uint8_t>(letter)];
    return Cursor{begin, begin, base + at[static_cast<uint8_t>(letter) + 1]};
  };
  auto chooseCover = [&]() {
    coverCount = 0;
    if (!indexed) return;
    // Starting from n means that lists replace the plain scan only when they hold fewer words.
    long size = n;  // the plain scan's
    auto single = [&](Cursor list) {
      if (list.end - list.it < size) {
        size = list.end - list.it;
        cover[0] = list;
        coverCount = 1;
      }
    };
    for (int f = 0; f < fixedCount; ++f) single(listOf(fixedAt[f], pattern[fixedAt[f]]));
    // With weights 5, 3, 2 (total 10), a best score of 7 and ties skipped, missing the first
    // leaves 5 and missing the second leaves 7. Neither can win, so either letter's list alone is
    // a cover. Missing the third leaves 8, which still can.
    for (int c = 0; c < positive; ++c) {
      const double missing = total - constraints_[c].weight;
      if (missing < best || (missing == best && tieSkipped))
        single(listOf(constraints_[c].position, constraints_[c].letter));
    }
    // The most misses a word can afford: the lightest constraints missed first.
    int affordable = 0;
    // In the same example missing the weight 2 leaves 8 and missing 3 as well leaves 5, so one
    // miss is affordable. A word that counts then has the letter of at least one of any two
    // constraints.
    double missed = 0;
    while (affordable < positive) {
      missed += constraints_[positive - 1 - affordable].weight;
      if (total - missed < best - slack) break;
      ++affordable;
    }
    // With no miss affordable the single lists above already serve, and with too many there are
    // not enough constraints left for a cover.
    if (affordable + 1 > positive || affordable == 0) return;
    std::array<Cursor, kMaxWordLength> lists{};
    for (int c = 0; c < positive; ++c) lists[c] = listOf(constraints_[c].position, constraints_[c].letter);
    // At most 15 lists: an insertion sort, shortest first (std::sort draws a false bounds
    // warning from GCC 12 at -O3 here).
    for (int c = 1; c < positive; ++c)
      for (int j = c; j > 0 && lists[j].end - lists[j].it < lists[j - 1].end - lists[j - 1].it; --j)
        std::swap(lists[j], lists[j - 1]);
    long unionSize = 0;
    // The sum counts a word once for each list holding it, so it can only overstate the work.
    for (int c = 0; c <= affordable; ++c) unionSize += lists[c].end - lists[c].it;
    if (unionSize < size) {
      std::copy(lists.begin(), lists.begin() + affordable + 1, cover.begin());
      coverCount = affordable + 1;
    }
  };

  int offset = 0;  // the next candidate, counted from the start
  int stopAt = -1;
  while (offset < n && stopAt < 0) {
    // Chosen again after each improvement, because a higher best score may allow a smaller cover.
    chooseCover();
    if (coverCount == 0) {
      for (; offset < n; ++offset) {
        const int idx = start + offset < n ? start + offset : start + offset - n;
        const Verdict v = evaluate(idx);
        if (v == Verdict::Stop) {
          stopAt = offset;
          break;
        }
        if (v == Verdict::Improved) {
          // Steps past the word just judged before leaving, so that it is not judged again under
          // the new cover.
          ++offset;
          break;
        }
      }
      continue;
    }
    // The lists are ascending: words from the start to the end of the length, then from 0 on.
    const int here = start + offset < n ? start + offset : start + offset - n;
    bool wrapped = here < start;
    const int limit = wrapped ? start : n;
    for (int c = 0; c < coverCount; ++c)
      cover[c].it = std::lower_bound(cover[c].begin, cover[c].end, here);
    // Merges the lists: gives the lowest index below the bound and advances every list standing on
    // it, so a word found in two lists is judged once. Getting the bound back means that nothing
    // is left in this part.
    auto nextIndex = [&](int bound) {
      int lowest = bound;
      for (int c = 0; c < coverCount; ++c)
        if (cover[c].it != cover[c].end && *cover[c].it < lowest) lowest = *cover[c].it;
      for (int c = 0; c < coverCount; ++c)
        if (cover[c].it != cover[c].end && *cover[c].it == lowest) ++cover[c].it;
      return lowest;
    };
    int bound = limit;
    for (;;) {
      int idx = nextIndex(bound);
      if (idx >= bound) {
        if (wrapped || start == 0) {
          offset = n;
          break;
        }
        // On from the first word of the length up to the start.
        wrapped = true;
        bound = start;
        // The second part begins at word 0, so every list is rewound; without this the words
        // before the start would be missed.
        for (int c = 0; c < coverCount; ++c) cover[c].it = cover[c].begin;
        idx = nextIndex(bound);
        if (idx >= bound) {
          offset = n;
          break;
        }
      }
      // Turns the index back into the distance from the start: with 10 words and start 7, word 2
      // lies at 2 + 10 - 7 = 5.
      const int at = wrapped ? idx + n - start : idx - start;
      const Verdict v = evaluate(idx);
      if (v == Verdict::Stop) {
        stopAt = at;
        break;
      }
      if (v == Verdict::Improved) {
        offset = at + 1;
        break;
      }
    }
  }
  // Counts words as the plain scan would, including those the lists passed over, so the shown
  // number does not depend on the cover.
  ws.fill.VariantCount += static_cast<uint64_t>(stopAt >= 0 ? stopAt + 1 : n);
  return result;
}

// Random words of the length until one is neither blanked nor in use; -1 when there is none.
int ClassicFill::fallback(Workspace& ws, int length, int usedLimit) {
  const WordStore& store = ws.store;
  const int n = store.candidateCount(length);
  const CandidateWord* words = store.candidates.data() + store.lengthStart[length];
  auto usable = [&](int idx) {
    return words[idx].letters[0] != ' ' &&
           !isUsed(KeyOf(words[idx].letters.data(), length), usedLimit);
  };
  bool any = false;
  // This pass proves that a usable word exists; without one the random loop below would not end.
  for (int idx = 0; idx < n && !any; ++idx) any = usable(idx);
  if (!any) return -1;
  for (;;) {
    const int idx = static_cast<int>(ws.rng.random(static_cast<uint32_t>(n)));
    if (usable(idx)) return idx;
  }
}

// --- Rollback ---------------------------------------------------------------------------------

// Unassigns up to d slots around the current position; false when the attempt restarts.
bool ClassicFill::rollback(Workspace& ws, Tick& tick) {
  FillRun& fill = ws.fill;
  Grid& grid = ws.grid;
  int& d = tick.rollbackDepth;
  // Each call reaches one slot further until the range is passed, then begins again at 2: a range
  // of 4 gives 2, 3, 4, 2.
  if (++d > tick.rollbackRange) d = 2;
  if (tickRollbackCount_ < static_cast<int>(tickRollbacks_.size())) tickRollbacks_[tickRollbackCount_++] = d;
  // Taking out this many slots would leave nothing placed, so the search starts over instead. It
  // goes on only if the new preparation succeeded.
  if (d >= fill.FillPosition) {
    ++stats_.restarts;
    fill.running = false;
    prepare(ws, false);
    fill.running = fill.startOk && !fill.abortFlag;
    return false;
  }

  ++stats_.rollbacks;
  const int top = fill.FillPosition;
  std::array<int, kMaxSlots> listed{};  // positions
  int count = 0;
  // Spreads outwards from the current slot: first the words crossing it, then the words crossing
  // those taken out, until d are gone. A cleared slot has an empty key, so none is listed twice.
  // The second part may reach the current slot itself.
  for (;;) {
    int found = 0;
    const int current = order_[top];
    const WordKey currentKey = key_[current];
    for (int p = 1; p <= top && count < d; ++p) {
      const int s = order_[p];
      if (!key_[s].empty() && !(key_[s] == currentKey) && crosses(s, current)) {
        clearWord(grid, s);
        listed[count++] = p;
        ++found;
      }
    }
    const int listedSoFar = count;
    for (int j = 0; j < listedSoFar && count < d; ++j) {
      const int around = order_[listed[j]];
      for (int p = 1; p <= top && count < d; ++p) {
        const int s = order_[p];
        if (!key_[s].empty() && crosses(s, around)) {
          clearWord(grid, s);
          listed[count++] = p;
          ++found;
        }
      }
    }
    // No placed word is connected any more, so the depth falls to the number really taken out.
    if (found == 0) {
      d = count;
      break;
    }
    if (count >= d) break;
  }

  // Highest position first: a move shifts only the places above the one it takes from, so the
  // lower listed positions stay right. The weights are lowered before the moves, while the
  // positions still name the cleared slots.
  std::sort(listed.begin(), listed.begin() + count, std::greater<int>());
  for (int j = 0; j < count; ++j) addToPartners(order_[listed[j]], -kWeightStep);
  for (int j = 0; j < count; ++j) moveToPosition(listed[j], top);
  fill.FillPosition = top - count;
  return true;
}

// --- The slot solver beside the search --------------------------------------------------------

// The solver gets the slots in the weighted order (heaviest first opens first among equals),
// the words of each slot's length from the candidate table, lower levels first, and the fixed
// letters.
void ClassicFill::describeSlots(Workspace& ws) {
  team_.clear();
  if (solverShare_ == 0) return;
  const Grid& grid = ws.grid;
  SlotSolver solver(
      SlotSolverOptions{.seed = 1, .levelsFirst = true, .restartUnit = kSolverRestartUnit});
  solver.useStore(ws.store);
  for (int k = 1; k <= grid.SlotCount; ++k) {
    const Slot& s = grid.WordSlot[k];
    std::array<MatrixCell, kMaxWordLength> cells{};
    for (int i = 0; i < s.length; ++i) {
      cells[i] = {s.x + StepX(s) * i, s.y + StepY(s) * i};
      const char c = grid.CellLetter(cells[i].x, cells[i].y);
      if (grid.CellKind(cells[i].x, cells[i].y) == kFixedLetter && c != ' ' && c != '\0')
        solver.fixLetter(solver.cellAt(cells[i].x, cells[i].y), c);
    }
    // solverTick reads word(k - 1) for slot k, so the solver's number has to be one less than the
    // grid's.
    if (solver.addSlot(std::span<const MatrixCell>(cells.data(), s.length)) != k - 1) {
      team_.clear();  // a slot the solver cannot take: the weighted search goes on alone
      return;
    }
  }
  team_.start(solver, ws.fill.solverThreads);
}

// The solver's share of the tick. Its words count among the variants.
void ClassicFill::solverTick(Workspace& ws, int weightedSteps) {
  if (team_.size() == 0 || weightedSteps <= 0) return;
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  const uint64_t workBefore = team_.work();
  // The share in 1/kSolverRampSteps of the full share: rising over the ramp, then on to the late
  // factor. Step counts alone decide it, so a seeded run stays the same.
  const uint64_t steps = stats_.steps;
  // At half the ramp the solver gets half its share and at the end of the ramp the full one. From
  // there it rises evenly to kSolverLateFactor times the full share at kSolverLateSteps, and then
  // stays.
  uint64_t share = std::min<uint64_t>(steps, kSolverRampSteps);
  if (steps > kSolverRampSteps)
    share += kSolverRampSteps * (kSolverLateFactor - 1) *
             (std::min(steps, kSolverLateSteps) - kSolverRampSteps) / (kSolverLateSteps - kSolverRampSteps);
  const uint64_t budget = std::max<uint64_t>(
      1, solverShare_ * static_cast<uint64_t>(weightedSteps) * share / kSolverRampSteps);
  const SolveResult result = team_.run(budget);
  fill.VariantCount += team_.work() - workBefore;
  stats_.solverWork = team_.work();
  stats_.solverSteps = team_.steps();
  if (result == SolveResult::Filled) {
    const SlotSolver& solver = team_.solver(team_.winner());
    for (int k = 1; k <= grid.SlotCount; ++k) setWord(grid, k, solver.word(k - 1));
    // Every slot now has a word, so any order is valid and the plain one is restored.
    for (int p = 1; p <= grid.SlotCount; ++p) order_[p] = p;
    fill.FillPosition = grid.SlotCount;
    fill.MaxPosition = std::max(fill.MaxPosition, fill.FillPosition);
    stats_.filledBySolver = true;
    ShowVariantCount(ws);
    FinishFill(ws);
  } else if (result == SolveResult::Impossible) {
    ShowVariantCount(ws);
    fill.running = false;
    ws.shell->message(MessageKind::Information, kNoFillExists);
    StopFill(ws);
  }
}

// --- The step ---------------------------------------------------------------------------------

bool ClassicFill::runStep(Workspace& ws, Tick& tick) {
  Grid& grid = ws.grid;
  FillRun& fill = ws.fill;
  // A pattern without slots has nothing to fill.
  if (fill.FillPosition >= grid.SlotCount) {
    FinishFill(ws);
    return false;
  }

  ShowVariantCount(ws);
  ++tick.steps;
  ++stats_.steps;
  stats_.longestStall = std::max(stats_.longestStall, ++stallSteps_);
  const int startPosition = fill.FillPosition;
  // FillPosition already counts the new slot from here on, so the words in use are those up to
  // FillPosition - 1.
  const int u = order_[++fill.FillPosition];
  const Slot& slot = grid.WordSlot[u];
  const int length = slot.length;

  if (tick.showProgress) {
    for (int k = 1; k <= fill.FillPosition; ++k) {
      const Slot& s = grid.WordSlot[k];
      for (int i = 0; i < static_cast<int>(s.word.size()); ++i)
        grid.CellLetter(s.x + StepX(s) * i, s.y + StepY(s) * i) = s.word[i];
    }
    ws.painter->RedrawGrid();
  }

  if (ws.store.candidateCount(length) == 0) {
    fill.running = false;
    ws.shell->message(MessageKind::Error, kNoWordsOfLength);
    return false;
  }

  std::array<char, kMaxWordLength + 1> pattern{};
  bool hasFixed = false;
  for (int i = 0; i < length; ++i) {
    const int x = slot.x + StepX(slot) * i;
    const int y = slot.y + StepY(slot) * i;
    pattern[i] = ' ';
    if (grid.CellKind(x, y) == kFixedLetter) {
      pattern[i] = grid.CellLetter(x, y) == '\0' ? ' ' : grid.CellLetter(x, y);
      hasFixed = true;
    }
  }

  int constraintCount = 0;
  for (int i = 0; i < crossingCount_[u]; ++i) {
    const SlotCrossing& c = crossings_[u][i];
    const std::string& partnerWord = grid.WordSlot[c.partner].word;
    if (partnerWord.empty()) continue;
    constraints_[constraintCount++] = {c.partner, partnerWord[c.positionInPartner - 1],
                                       c.position - 1, weight_[c.partner]};
  }
  // Heaviest first: the scan's early exit and its count of positive weights both need this order.
  for (int i = 0; i < constraintCount - 1; ++i)
    for (int j = i + 1; j < constraintCount; ++j)
      if (constraints_[i].weight < constraints_[j].weight)
        std::swap(constraints_[i], constraints_[j]);

  ScanResult found = scan(ws, u, tick, pattern.data(), hasFixed, constraintCount);
  // Here every word failed a test, perhaps only the forward check, so any unused word is taken and
  // its conflicts are cleared below. With fixed letters a random word could break them, so the
  // fill stops instead.
  if (found.chosen < 0 && !hasFixed) {
    found.chosen = fallback(ws, length, fill.FillPosition - 1);
    found.fullMatch = false;
    if (found.chosen < 0) {
      // Every word of the length is blanked or placed: nothing can go on, as with fixed letters.
      fill.running = false;
      ws.shell->message(MessageKind::Error, WordsInUseMessage(length));
      StopFill(ws);
      return false;
    }
  }
  if (found.chosen < 0) {
    fill.running = false;
    ws.shell->message(MessageKind::Information, kFixedLettersBlock);
    StopFill(ws);
    return false;
  }

  const CandidateWord& word = ws.store.candidates[ws.store.lengthStart[length] + found.chosen];
  setWord(grid, u, word.view());
  if (depth_ > 0) {
    auto& history = history_[u];
    // The oldest word drops off the front and the new one goes last.
    std::move(history.begin() + 1, history.begin() + depth_, history.begin());
    history[depth_ - 1] = key_[u];
  }
  addToPartners(u, kWeightStep);

  if (!found.fullMatch) {
    ++stats_.partialMatches;
    std::array<int, kMaxWordLength> conflicts{};
    int conflictCount = 0;
    for (int c = 0; c < constraintCount; ++c)
      if (word.letters[constraints_[c].position] != constraints_[c].letter)
        conflicts[conflictCount++] = constraints_[c].partner;
    // The crossing words that disagree give way to the new one, which is how the search moves on
    // without stepping back in order.
    for (int k = 0; k < conflictCount; ++k) {
      addToPartners(conflicts[k], -kWeightStep);
      clearWord(grid, conflicts[k]);
    }
    // The k-th conflict goes to FillPosition - k + 1, so the placed slot ends just before the
    // conflicting ones, which are filled next.
    for (int k = 1; k <= conflictCount; ++k) {
      // With the new slot at position 8 and conflicts A and B, A goes to 8 and B to 7. The new
      // slot slides down to 6, which becomes FillPosition.
      const int target = fill.FillPosition - k + 1;
      int from = 1;
      while (from < target && order_[from] != conflicts[k - 1]) ++from;
      moveToPosition(from, target);
    }
    fill.FillPosition -= conflictCount;

    bool historyFull = false;
    positionHistory_[historyCount_++] = fill.FillPosition;
    if (historyCount_ == kPositionHistorySize) {
      const auto [low, high] = std::minmax_element(positionHistory_.begin(), positionHistory_.end());
      spread_ = *high - *low;
      historyCount_ = 0;
      historyFull = true;
    }
    // The position is unchanged when exactly one word had to give way: one placed, one lost.
    // Enough such steps in a row, or positions within 2 of each other over a whole history, count
    // as going in circles and cause a rollback.
    if (fill.FillPosition == startPosition)
      ++fill.StallCount;
    else
      fill.StallCount = 0;
    if (fill.StallCount == kStallLimit || (historyFull && spread_ <= 2)) {
      if (!rollback(ws, tick)) return false;
    }
  }

  if (fill.FillPosition > fill.MaxPosition) {
    fill.MaxPosition = fill.FillPosition;
    stallSteps_ = 0;
  }

  // Brings the heaviest waiting slot forward; at equal weight the earlier one stays ahead. Placed
  // crossing words add weight, so the search tends to continue where the grid is already filled.
  int next = 0;
  for (int p = fill.FillPosition + 1; p <= grid.SlotCount; ++p)
    if (weight_[order_[p]] > 0 && (next == 0 || weight_[order_[p]] > weight_[order_[next]]))
      next = p;
  if (next > 0) std::swap(order_[fill.FillPosition + 1], order_[next]);

  if (fill.FillPosition >= grid.SlotCount) {
    FinishFill(ws);
    return false;
  }
  if (tick.steps == tick.budget) return false;
  if (fill.FillPosition % 2 == 1) ShowFillProgress(ws);
  return true;
}

void ClassicFill::step(Workspace& ws) {
  Tick tick;
  tick.budget = StepsPerTick(ws.fill.SpeedFactor);
  tick.rollbackRange = ws.settings.number("SpinEdit39");
  tick.optimizeLevel = ws.settings.flag("CheckBox46");
  tick.showProgress = ws.settings.flag("CheckBox14");
  tickRollbackCount_ = 0;
  // A change of this number during the tick shows that a new fill was prepared, whose first tick
  // must not get the old one's solver share.
  const uint64_t preparations = fullPreparations_;
  while (runStep(ws, tick)) {
  }
  // The solver's share, unless the weighted search ended the fill or a repeat began a new one.
  if (ws.fill.running && preparations == fullPreparations_) solverTick(ws, tick.steps);
  // The counters show the whole tick, the solver's words too, even when the tick is a single
  // step that ends before the step's own progress display.
  if (ws.fill.running && preparations == fullPreparations_) {
    ShowVariantCount(ws);
    ShowFillProgress(ws);
  }
}

// Gives the workspace's engine as a classic one, replacing an absent engine or one of another
// type. The workspace owns it, so the reference lasts only until the engine is replaced.
ClassicFill& ClassicEngine(Workspace& ws) {
  auto* classic = dynamic_cast<ClassicFill*>(ws.fill.engine.get());
  if (classic == nullptr) {
    ws.fill.engine = std::make_unique<ClassicFill>();
    classic = static_cast<ClassicFill*>(ws.fill.engine.get());
  }
  return *classic;
}

void PrepareClassicFill(Workspace& ws, bool rebuildLetterFrequency) {
  ClassicEngine(ws).prepare(ws, rebuildLetterFrequency);
}

void ClassicFillStep(Workspace& ws) { ClassicEngine(ws).step(ws); }

}  // namespace zg
