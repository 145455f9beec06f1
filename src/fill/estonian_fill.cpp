/*
 * Fills a grid one word at a time, across ('G') and down ('H'), until no start mark is left.
 * CrossMark holds the places where a word may begin, CrossSlotSum tells which directions cover
 * each cell, and both must change together with the slot list. After prepare, each step call runs
 * placeOne repeatedly: findStart picks a marked cell, lengthLoop and scanCandidates collect the
 * best-scoring words, and the chosen one evicts the slots it overlaps or contradicts. Evictions
 * can make the search circle, so stall and position statistics decide when to backtrack, restart,
 * stop or change mode.
 */
#include "fill/estonian_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fill/workspace.h"
#include "generators/grid_types.h"
#include "model/grid_ops.h"

namespace zg {

namespace {

// 'G' advances along x; every other value counts as down, so callers must rule out an empty
// direction first, as takeAway does.
int Dx(char d) {
  return d == 'G' ? 1 : 0;
}
int Dy(char d) {
  return d == 'G' ? 0 : 1;
}
// The start-mark bit and the coverage step of a direction.
int BitOf(char d) {
  // Across is 1 and down is 2, so one value serves as the CrossMark bit and as the amount a word
  // adds to CrossSlotSum.
  return d == 'G' ? 1 : 2;
}
char Across(char d) {
  return d == 'G' ? 'H' : 'G';
}

bool IsLetter(const Grid& g, int x, int y) {
  return g.CellKind.at(x, y) > 0;
}
// Coverage 1 uncovered, 2 across only, 3 down only, 4 both.
bool CoveredIn(const Grid& g, int x, int y, char d) {
  // Subtracting the base of 1 turns the sum into two bits: 2 becomes 1 (across), 3 becomes 2
  // (down) and 4 becomes 3 (both). A sum of 0, as outside the field, gives -1 and counts as not
  // covered.
  const int c = g.CrossSlotSum.at(x, y) - 1;
  return c >= 0 && (c & BitOf(d)) != 0;
}
bool Inside(int x, int y) {
  return x >= kCellMin && x <= kCellMax && y >= kCellMin && y <= kCellMax;
}
// Setting a bit that is already set changes nothing, unlike the += used in prepare, so eviction
// code may restore a mark without testing for it. Coordinates outside the cell range are ignored.
void SetBit(Grid& g, int x, int y, int bit) {
  if (!Inside(x, y)) return;
  g.CrossMark(x, y) |= bit;
}
void ClearBit(Grid& g, int x, int y, int bit) {
  if (!Inside(x, y)) return;
  g.CrossMark(x, y) &= ~bit;
}
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double v) {
  return static_cast<int>(std::nearbyint(v));
}
int Pow4(int v) {
  return v * v * v * v;
}

}  // namespace

bool EstonianFill::serves(std::string_view gridType) const {
  return gridType == gridtype::kEstonian;
}

bool EstonianFill::EntersSecondMode(const AttemptState& s) {
  return s.roundEnded && s.span <= 3 && s.fillMode == 1 && s.letterCells > 0 &&
         s.filledCells / s.letterCells * 100 > 90;
}

// A round that ends with a span of at most 3 means the position hardly moved. With 60 letter cells
// and 56 filled (93 %), mode 1 goes on into the second mode; with 52 filled (87 %) the attempt
// fails, although only 8 cells are open.
bool EstonianFill::FailedAttempt(const AttemptState& s) {
  if (s.stall >= kEstonianStallLimit) return true;
  if (!s.roundEnded || s.span > 3) return false;
  if (s.fillMode == 2 || s.letterCells - s.filledCells > 10) return true;
  // Going in circles with at most 10 cells open: the second mode takes over above 90 %; below
  // it (a small grid) nothing else would ever end the attempt.
  return !EntersSecondMode(s);
}

// Each direction is worth half a cell, so a letter covered by one word counts 0.5, and 100 % is
// reached only when every letter cell is crossed.
double EstonianFill::CountFilledCells(const Grid& g) {
  double filled = 0;
  const int n = g.FieldSize;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      const int c = g.CrossSlotSum(x, y);
      if (g.CellKind(x, y) <= 0) continue;
      if (c == 4) filled += 1;
      if (c == 2 || c == 3) filled += 0.5;
    }
  return filled;
}

// Also serves as the restart from placeOne, so it rebuilds everything an attempt changes: slots,
// history, letters, coverage, marks and counters. Letters fixed by the user stay.
void EstonianFill::prepare(Workspace& ws, bool /*full*/) {
  Grid& g = ws.grid;
  const Settings& s = ws.settings;
  depth_ = std::clamp(s.number("TrackBar2"), 1, 4);
  lengthBias_ = depth_ > 2 ? 3.3 : 3.1;
  density_ = s.number("TrackBar3") / 5.0;
  for (int k = 1; k <= kMaxSlots; ++k) g.WordSlot[k] = Slot{};
  history_.reset(SlotHistoryDepth(s));
  placementCount_ = 0;
  stepCount_ = 0;

  const int n = g.FieldSize;
  // Outside the field nothing is marked or covered.
  g.CrossMark.fill(0);
  g.CrossSlotSum.fill(0);
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      if (g.CellKind(x, y) != kFixedLetter) g.CellLetter(x, y) = ' ';
      g.CrossSlotSum(x, y) = 1;
    }

  ws.solveControl.labels = SolveControlLabels(g.GridType);
  ws.solveControl.labels[0].clear();
  ws.solveControl.gridParameter.clear();
  g.SlotCount = 0;
  letterCells_ = 0;
  filledCells_ = 0;

  // A word may start at the field's edge: the cells left of column 1 and above row 1 are no
  // letter cells, so the marks before them are set as well (a block as wide as the field).
  for (int x = 0; x <= n - 1; ++x)
    for (int y = 0; y <= n - 1; ++y) {
      // Only a cell of kind 0 opens a run. Two letter cells must follow it, since a single cell
      // makes no word; a cell that opens a run both ways ends up with mark 3.
      if (g.CellKind.at(x, y) != 0) continue;
      if (IsLetter(g, x + 1, y) && IsLetter(g, x + 2, y) && y >= 1) g.CrossMark(x, y) += 1;
      if (IsLetter(g, x, y + 1) && IsLetter(g, x, y + 2) && x >= 1) g.CrossMark(x, y) += 2;
    }
  int columns = 0, rows = 0;
  for (int a = 1; a <= n; ++a) {
    bool column = false, row = false;
    for (int b = 1; b <= n; ++b) {
      column = column || g.CellKind(a, b) != 0;
      row = row || g.CellKind(b, a) != 0;
      if (IsLetter(g, a, b)) letterCells_ += 1;
    }
    columns += column;
    rows += row;
  }
  // Every letter cell belongs to one row and one column, hence the factor 2: 80 letter cells over
  // 10 columns and 10 rows give 8. findStart chooses its scan order by this value.
  avgRunLength_ = columns + rows > 0 ? letterCells_ * 2 / (columns + rows) : 0;

  ws.fill.FillPosition = 0;
  positions_.reset();
  fillMode_ = 1;
  stall_ = 0;
  ws.rng.seedFromClock(*ws.clock);
  g.GridFilled = false;
  ws.painter->RedrawGrid();
  ws.fill.running = true;
}

// The mark lies on the cell before the start: to the left for across, above for down. Where both
// are set, across is taken first and the down mark stays for a later call.
bool EstonianFill::findStart(const Grid& g, Start& s) const {
  const int n = g.FieldSize;
  auto startsAt = [&](int x, int y) {
    if (!IsLetter(g, x, y)) return false;
    if (g.CrossMark.at(x - 1, y) & 1) {
      s = {x, y, 'G'};
      return true;
    }
    if (g.CrossMark.at(x, y - 1) & 2) {
      s = {x, y, 'H'};
      return true;
    }
    return false;
  };
  // Short runs with more than 10 cells open are scanned row by row; otherwise the scan follows the
  // diagonals.
  if (avgRunLength_ <= 5 && letterCells_ - filledCells_ > 10) {
    for (int y = 1; y <= n; ++y)
      for (int x = (y == 1 ? 2 : 1); x <= n; ++x)
        if (startsAt(x, y)) return true;
    return false;
  }
  // w is x + y, so the scan moves away from the top left corner: w = 4 visits (3,1), (2,2) and
  // (1,3).
  for (int w = 2; w <= 2 * n; ++w)
    for (int y = 1; y <= n; ++y) {
      const int x = w - y;
      if (x < 1 || x > n) continue;
      if (startsAt(x, y)) return true;
    }
  return false;
}

// Picks the length at which lengthLoop begins. For avail 8, bias 3.1 and r = 0.5 it is 5 * 0.5 +
// 3.1 = 5.6, rounded to 6. In mode 1 runs of 3 and 4 are taken whole; the second mode may also
// split them. The result never exceeds the run.
int EstonianFill::targetLength(Workspace& ws, int avail) {
  const double r = ws.rng.real();
  int d = 2;
  if (avail == 3)
    d = fillMode_ == 1 ? 3 : Round(r + lengthBias_ - 1);
  else if (avail == 4)
    d = fillMode_ == 1 ? 4 : Round(r + lengthBias_);
  else if (avail >= 5)
    d = Round(r * (avail - 3) + lengthBias_);
  return std::min({d, kMaxWordLength, avail});
}

// Stops below p, so the slot being filled is not compared with itself.
bool EstonianFill::usedBefore(const Grid& g, int p, std::string_view word) const {
  for (int k = 1; k < p; ++k) {
    const Slot& s = g.WordSlot[k];
    if (s.word.size() == word.size() && std::memcmp(s.word.data(), word.data(), word.size()) == 0)
      return true;
  }
  return false;
}

// A candidate's score is the total crossing weight less the weights of the letters it contradicts.
// With weights 28642 and 4112 the total is 32754; a word wrong only at the lighter crossing scores
// 28642. bestScore_ and ties_ carry over from the lengths tried before, so a word competes with
// those too.
void EstonianFill::scanCandidates(Workspace& ws, const Start& s, int p, int length, int total,
                                  const std::array<int, kMaxWordLength>& weight) {
  const Grid& g = ws.grid;
  const WordStore& store = ws.store;
  const int count =
      length >= kMinListedLength && length <= kMaxListedLength ? store.candidateCount(length) : 0;
  // The letters fixed by the user and the letters of crossing words, by position.
  std::array<char, kMaxWordLength> fixed{};
  std::array<char, kMaxWordLength> crossing{};
  std::array<bool, kMaxWordLength> crossed{};
  const int dx = Dx(s.direction), dy = Dy(s.direction);
  const char other = Across(s.direction);
  for (int i = 0; i < length && i < kMaxWordLength; ++i) {
    const int x = s.x + dx * i, y = s.y + dy * i;
    if (g.CellKind.at(x, y) == kFixedLetter) fixed[i] = g.CellLetter(x, y);
    crossed[i] = CoveredIn(g, x, y, other);
    crossing[i] = g.CellLetter.at(x, y, ' ');
  }

  ws.rng.seedFromClock(*ws.clock);
  ++stepCount_;
  if (count <= 0) return;
  // Only the fixed and the crossed positions can reject or cost a candidate; the crossed ones
  // are tried heaviest first, so a candidate that cannot reach the best score is left soonest.
  std::array<int, kMaxWordLength> fixedAt{}, crossedAt{};
  int fixedCount = 0, crossedCount = 0;
  for (int i = 0; i < length && i < kMaxWordLength; ++i) {
    if (fixed[i] != 0) fixedAt[fixedCount++] = i;
    if (crossed[i]) crossedAt[crossedCount++] = i;
  }
  std::sort(crossedAt.begin(), crossedAt.begin() + crossedCount,
            [&](int a, int b) { return weight[a] > weight[b]; });

  const int first = store.lengthStart[length];
  const int startIndex = static_cast<int>(ws.rng.random(static_cast<uint32_t>(count - 1))) + 1;
  // Even depths settle for the first fitting word; odd depths read the whole list and choose among
  // the ties.
  const bool stopAtFit = depth_ % 2 == 0;
  uint64_t tested = 0;
  for (int t = 1; t <= count; ++t) {
    // The modulo visits each entry once: with count 5 and startIndex 3 the order is 3, 4, 0, 1, 2.
    const int index = (startIndex + t - 1) % count;  // 0-based: the entry after the start first
    const CandidateWord& c = store.candidates[first + index];
    const char* w = c.letters.data();
    ++tested;
    if (w[0] == ' ') continue;
    bool fixedOk = true;
    // A letter fixed by the user is absolute: a mismatch drops the candidate instead of lowering
    // its score.
    for (int k = 0; k < fixedCount && fixedOk; ++k) fixedOk = fixed[fixedAt[k]] == w[fixedAt[k]];
    if (!fixedOk) continue;
    bool fits = true;
    double score = total;
    for (int k = 0; k < crossedCount && score >= bestScore_; ++k) {
      const int i = crossedAt[k];
      if (crossing[i] != w[i]) {
        fits = false;
        score -= weight[i];
      }
    }
    // Below the best score a candidate wins nothing, whether it fits or not.
    if (score < bestScore_) continue;
    const std::string_view word = c.view();
    if (!fits) {
      // A clashing word must beat the best score outright and be absent from this position's
      // history; otherwise the same eviction could repeat for ever. Fitting words are not checked
      // against the history.
      if (score > bestScore_ && !usedBefore(g, p, word) && !history_.contains(p, word)) {
        bestScore_ = score;
        ties_.assign(1, Tie{std::string(word), false});
      }
      continue;
    }
    if (usedBefore(g, p, word)) continue;
    if (score > bestScore_) {
      bestScore_ = score;
      ties_.assign(1, Tie{std::string(word), true});
    } else if (static_cast<int>(ties_.size()) < kTieListCapacity) {
      ties_.push_back(Tie{std::string(word), true});
    }
    acceptedFit_ = true;
    if (stopAtFit) break;
  }
  ws.fill.VariantCount += tested;
}

// Tries lengths upwards from the target, then wraps to a shorter one and climbs back. With avail 8
// and target 6 it tries 6, then 8 (7 would strand a cell), wraps to 5 or more and ends once it is
// at 6 or above again.
void EstonianFill::lengthLoop(Workspace& ws, const Start& s, int p, int avail, int target) {
  const Grid& g = ws.grid;
  const int dx = Dx(s.direction), dy = Dy(s.direction);
  const char other = Across(s.direction);
  int e = target - 1;
  bool wrapped = false;
  // Below zero on purpose: a word that contradicts every crossing scores 0 and must still be able
  // to win. The same value later means that nothing has been found.
  bestScore_ = -0.5;
  ties_.clear();
  acceptedFit_ = false;
  // Every pass ends on a length of at least the target after a wrap; the bound only guards.
  for (int pass = 0; pass < 4 * kMaxWordLength; ++pass) {
    ++e;
    if (e > avail || e > kMaxWordLength) {
      if (avail <= 3)
        e = avail;
      else if (avail == 4)
        e = 4;
      else if (avail == 5)
        e = 4 + static_cast<int>(ws.rng.random(2));
      else
        e = 5 + static_cast<int>(ws.rng.random(2));
      wrapped = true;
    }
    // No single cell is left over at the end of the run.
    if (e < kMaxWordLength && IsLetter(g, s.x + dx * e, s.y + dy * e) &&
        !IsLetter(g, s.x + dx * (e + 1), s.y + dy * (e + 1)))
      ++e;

    weight_.fill(0);
    for (int k = 1; k < p; ++k) {
      const Slot& w = g.WordSlot[k];
      if (w.direction != other) continue;
      // The crossing cell: the new word's position i, the crossing word's position j (1-based).
      const int i = s.direction == 'G' ? w.x - s.x : w.y - s.y;
      const int j = s.direction == 'G' ? s.y - w.y + 1 : s.x - w.x + 1;
      if (i < 0 || i >= e || j < 1 || j > w.length) continue;
      // Weight grows with the depth j in the crossing word and falls with the position i in the
      // new one. The first cell over a third letter (i = 0, j = 3) gets 81 + 28561 = 28642; i = 5
      // with j = 2 gets 16 + 4096 = 4112.
      weight_[i] = Pow4(j) + Pow4(13 - i);
    }
    int total = 0;
    for (int i = 0; i < e; ++i) total += weight_[i];
    scanCandidates(ws, s, p, e, total, weight_);
    lastLength_ = e;

    if (acceptedFit_ && depth_ % 2 == 0) break;
    if (wrapped && e >= target) break;
    // Depths 1 and 2 stop at the first length that yields any word, even a clashing one; 3 and 4
    // go on to compare further lengths.
    if (depth_ <= 2 && bestScore_ != -0.5) break;
  }
}

// Returns the slot of the given direction that covers the cell, searching only below before, or 0
// when there is none. Slot numbers start at 1, so 0 is free for this.
int EstonianFill::slotThrough(const Grid& g, int x, int y, char direction, int before) const {
  for (int k = 1; k < before; ++k) {
    const Slot& s = g.WordSlot[k];
    if (s.direction != direction) continue;
    if (direction == 'G' && s.y == y && x >= s.x && x < s.x + s.length) return k;
    if (direction == 'H' && s.x == x && y >= s.y && y < s.y + s.length) return k;
  }
  return 0;
}

// Undoes a word's coverage, letters and marks but leaves its entry in the slot list; the caller
// removes that afterwards, through deleteSlots or by emptying it. The reason decides which letters
// go and where a start mark returns: an Overlap puts none back.
void EstonianFill::takeAway(Workspace& ws, int slot, Removal why) {
  Grid& g = ws.grid;
  const Slot& s = g.WordSlot[slot];
  const char d = s.direction;
  if ((d != 'G' && d != 'H') || s.length == 0) return;
  const int dx = Dx(d), dy = Dy(d), bit = BitOf(d);
  for (int i = 0; i < s.length; ++i) {
    const int x = s.x + dx * i, y = s.y + dy * i;
    // Read before the coverage is reduced, because afterwards a shared cell no longer shows that
    // two words used it.
    const bool both = g.CrossSlotSum(x, y) == 4;
    if (CoveredIn(g, x, y, d)) g.CrossSlotSum(x, y) -= bit;
    // A clashing word keeps the letters it shares with a word of the other direction.
    const bool clear = why == Removal::Clash ? !both : g.CrossSlotSum(x, y) == 1;
    if (clear && g.CellKind(x, y) != kFixedLetter) g.CellLetter(x, y) = ' ';
  }
  // The end mark on its last cell.
  ClearBit(g, s.x + dx * (s.length - 1), s.y + dy * (s.length - 1), bit);
  const int a = s.x, b = s.y;
  if (why == Removal::BackTrack) {
    SetBit(g, a - dx, b - dy, bit);
  } else if (why == Removal::Clash) {
    if (d == 'G') {
      // An odd sum (1 or 3) means that the cell to the left has no across word. The mark then goes
      // one cell further back, so the next word takes in that cell instead of leaving it alone.
      if (IsLetter(g, a - 1, b) && g.CrossSlotSum.at(a - 1, b) % 2 == 1)
        SetBit(g, a - 2, b, 1);
      else
        SetBit(g, a - 1, b, 1);
    } else {
      if (IsLetter(g, a, b - 1) && g.CrossSlotSum.at(a, b - 2) < 3)
        SetBit(g, a, b - 2, 2);
      else
        SetBit(g, a, b - 1, 2);
    }
  }
}

void EstonianFill::deleteSlots(Workspace& ws, std::vector<int>& slots) {
  Grid& g = ws.grid;
  // Highest first, so that closing one gap does not renumber the slots still to be deleted.
  // Deleting 2 and 5 of 6 shifts slot 6 down, then slots 3 to 5, and leaves 4.
  std::sort(slots.begin(), slots.end(), std::greater<int>());
  int last = ws.fill.FillPosition;
  for (int k : slots) {
    for (int j = k; j < last; ++j) g.WordSlot[j] = std::move(g.WordSlot[j + 1]);
    g.WordSlot[last] = Slot{};
    --last;
  }
  ws.fill.FillPosition -= static_cast<int>(slots.size());
}

// Placed lets the tick go on; any other result ends it. The position is raised before a start is
// known, so each exit without a word has to lower it again.
EstonianFill::Placement EstonianFill::placeOne(Workspace& ws) {
  Grid& g = ws.grid;
  FillRun& fill = ws.fill;
  const int previous = fill.FillPosition;
  if (previous >= kMaxSlots) {
    fill.running = false;
    ws.shell->message(MessageKind::Error, TooManySlotsMessage());
    StopFill(ws);
    return Placement::Stopped;
  }
  const int p = ++fill.FillPosition;
  if (ws.settings.flag("CheckBox14")) ws.painter->RedrawGrid();

  Start s;
  if (!findStart(g, s)) {
    --fill.FillPosition;
    complete(ws);
    return Placement::Completed;
  }
  const int dx = Dx(s.direction), dy = Dy(s.direction), bit = BitOf(s.direction);
  // Uses up the start mark. Subtracting is sound because findStart has just seen the bit set.
  if (s.direction == 'G')
    g.CrossMark(s.x - 1, s.y) -= 1;
  else
    g.CrossMark(s.x, s.y - 1) -= 2;
  Slot& slot = g.WordSlot[p];
  slot = Slot{};
  slot.x = static_cast<uint8_t>(s.x);
  slot.y = static_cast<uint8_t>(s.y);
  slot.direction = s.direction;
  int avail = 0;
  while (avail < kMaxWordLength && IsLetter(g, s.x + dx * avail, s.y + dy * avail)) ++avail;

  // Moves the start one cell on: the mark on the start cell itself.
  auto moveStartOn = [&] {
    // With the mark on the start cell, the next cell becomes a possible start. There is one,
    // because runs of at most one cell never get this far.
    SetBit(g, s.x, s.y, bit);
    g.WordSlot[p] = Slot{};
    --fill.FillPosition;
    return Placement::Skipped;
  };
  if (avail <= 1) {
    g.WordSlot[p] = Slot{};
    --fill.FillPosition;
    return Placement::Skipped;
  }

  lengthLoop(ws, s, p, avail, targetLength(ws, avail));
  // No word at all for this start (every candidate blocked, repeated or against a fixed
  // letter): treated like a rejected first letter, so slots and marks stay as they were.
  if (ties_.empty()) return moveStartOn();

  const int f = static_cast<int>(ties_.size());
  int k = static_cast<int>(ws.rng.random(static_cast<uint32_t>(f)));
  if (k == 0) k = 1;
  const std::string word = ties_[k - 1].word;
  const bool fits = ties_[k - 1].fits;
  slot.word = word;
  // Recorded even if the first-letter check then rejects the word, so as a clashing candidate it
  // is held back while the history keeps it.
  history_.add(p, word);

  for (int i = 0; i < lastLength_; ++i) ClearBit(g, s.x + dx * i, s.y + dy * i, bit);

  // First-letter check.
  if (CoveredIn(g, s.x, s.y, Across(s.direction)) && g.CellLetter(s.x, s.y) != word[0] &&
      avail > 2) {
    // The crossing word would lose its letter here, and the weight tells how deep in that word it
    // lies. From the third-letter weight on, the start is always moved; from the second-letter
    // weight on, by chance: with TrackBar3 at 5, density_ is 1 and a draw above 0.5 rejects.
    const int w0 = weight_[0];
    const bool reject =
        w0 >= kWeightThirdLetter || (w0 >= kWeightSecondLetter && ws.rng.real() > density_ * 0.5);
    if (reject) return moveStartOn();
  }

  const int e = static_cast<int>(word.size());
  slot.length = static_cast<uint8_t>(e);

  std::vector<int> removal;
  auto listed = [&](int k2) {
    return std::find(removal.begin(), removal.end(), k2) != removal.end();
  };
  // Overlap: slots of the same direction on the new word's cells give way at once.
  for (int i = 0; i < e; ++i) {
    const int x = s.x + dx * i, y = s.y + dy * i;
    if (!CoveredIn(g, x, y, s.direction)) continue;
    const int other = slotThrough(g, x, y, s.direction, p);
    if (other == 0 || listed(other)) continue;
    removal.push_back(other);
    takeAway(ws, other, Removal::Overlap);
  }
  // End mark: a new word may start after this one.
  const int ex = s.x + dx * e, ey = s.y + dy * e;
  if (IsLetter(g, ex, ey) && IsLetter(g, ex + dx, ey + dy)) {
    bool taken = false;
    for (int j = 1; j < p && !taken; ++j) {
      const Slot& o = g.WordSlot[j];
      // Slots about to be deleted are still in the list, so they are left out here; otherwise a
      // word on its way out would keep the mark from being set.
      taken = !listed(j) && o.direction == s.direction && o.x == ex && o.y == ey;
    }
    if (!taken) SetBit(g, ex - dx, ey - dy, bit);
  }
  // Clashing crossing words go.
  if (!fits) {
    // Compares with the old letters, so it has to run before the new word is written. A crossing
    // word removed for one cell is not removed twice.
    for (int i = 0; i < e; ++i) {
      const int x = s.x + dx * i, y = s.y + dy * i;
      const char c = g.CellLetter(x, y);
      if (c == ' ' || c == '\0' || c == word[i]) continue;
      const int other = slotThrough(g, x, y, Across(s.direction), p);
      if (other == 0 || listed(other)) continue;
      removal.push_back(other);
      takeAway(ws, other, Removal::Clash);
    }
  }
  for (int i = 0; i < e; ++i) {
    const int x = s.x + dx * i, y = s.y + dy * i;
    g.CellLetter(x, y) = word[i];
    g.CrossSlotSum(x, y) += bit;
  }
  ++placementCount_;
  // Closes the gaps below p, so the new word moves down with them; from here on its number is
  // FillPosition, not p.
  deleteSlots(ws, removal);

  // A round of 50 positions ended: its span tells whether the search goes in circles.
  const bool roundEnded = positions_.add(fill.FillPosition);
  // Counts placements that evicted exactly one slot: from 20 the position rises to 21 and falls
  // back to 20. Any other outcome resets the count.
  stall_ = fill.FillPosition == previous ? stall_ + 1 : 0;
  const AttemptState state{stall_,    roundEnded,   positions_.span(),
                           fillMode_, letterCells_, filledCells_};
  if (FailedAttempt(state)) {
    const bool retry = ws.settings.flag("CheckBox5");
    // With more than 10 slots the attempt is partly undone and goes on; with fewer it starts
    // afresh, and the tick ends because prepare has reset the state.
    if (retry && fill.FillPosition > 10) {
      backTrack(ws);
    } else if (retry) {
      prepare(ws, false);
      return Placement::Stopped;
    } else {
      fill.running = false;
      OfferRetry(ws);
      return Placement::Stopped;
    }
  }
  if (EntersSecondMode(state)) fillMode_ = 2;
  fill.MaxPosition = std::max(fill.MaxPosition, fill.FillPosition);
  return Placement::Placed;
}

void EstonianFill::backTrack(Workspace& ws) {
  FillRun& fill = ws.fill;
  const int a = static_cast<int>(ws.rng.random(6)) + 4;
  // Removes a + 1 slots unless slot 1 is reached first: at position 30 with a = 4, slots 30 to 26
  // go and 25 remain. Going backwards takes the newest words off first.
  const int from = std::max(1, fill.FillPosition - a);
  for (int k = fill.FillPosition; k >= from; --k) {
    takeAway(ws, k, Removal::BackTrack);
    ws.grid.WordSlot[k] = Slot{};
  }
  fill.FillPosition = from - 1;
}

void EstonianFill::showProgress(Workspace& ws) {
  filledCells_ = CountFilledCells(ws.grid);
  ShowVariantCount(ws);
  SolveControlState& solve = ws.solveControl;
  solve.foundWords =
      std::to_string(ws.fill.FillPosition) + " (" + std::to_string(ws.fill.MaxPosition) + ")";
  solve.elapsed = FormatElapsed(FillElapsedSeconds(ws));
  solve.progress = letterCells_ > 0 ? static_cast<int>(filledCells_ / letterCells_ * 100) : 0;
}

// Runs at most batch placements. Stalls are counted within one tick, since the counter is cleared
// here. The last placement skips showProgress, so the fill count is brought up to date after the
// loop for the next tick's checks.
void EstonianFill::step(Workspace& ws) {
  const int batch = std::max(1, StepsPerTick(ws.fill.SpeedFactor));
  stall_ = 0;
  for (int placement = 1; ws.fill.running; ++placement) {
    const Placement result = placeOne(ws);
    if (result != Placement::Placed) break;
    if (placement >= batch) break;
    showProgress(ws);
  }
  if (ws.fill.running) {
    filledCells_ = CountFilledCells(ws.grid);
    ShowVariantCount(ws);
  }
}

// Reached when no start mark is left, which does not mean that every cell is crossed; the progress
// shown may stay below 100.
void EstonianFill::complete(Workspace& ws) {
  Grid& g = ws.grid;
  MarkFrameFillDone(ws);
  filledCells_ = CountFilledCells(g);
  ShowVariantCount(ws);
  ws.solveControl.foundWords =
      std::to_string(ws.fill.FillPosition) + " (" + std::to_string(ws.fill.MaxPosition) + ")";
  ws.solveControl.progress =
      letterCells_ > 0 ? static_cast<int>(filledCells_ / letterCells_ * 100) : 0;
  // The marks now count the words starting in each cell, which the numbering reads.
  g.CrossMark.fill(0);
  // A cell where an across and a down word both begin gets 2. The start bits are gone from here
  // on, so the search cannot resume without prepare.
  for (int k = 1; k <= ws.fill.FillPosition; ++k) {
    const Slot& s = g.WordSlot[k];
    g.CrossMark(s.x, s.y) += 1;
  }
  ws.painter->RedrawGrid();
  FinishFrameFill(ws, HasRepeatedOrEmptyWord(g, ws.fill.FillPosition));
}

}  // namespace zg
