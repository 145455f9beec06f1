/*
 * Runs two fills, each split into prepare(), which sets up the slots and search state, and step(),
 * which does a bounded piece of work per call until the run stops. The proverb fill looks for one
 * down word per column that carries the letters of two proverbs in two rows, and restarts from the
 * first column with another combination when a column fails. The linear fill grows one row of
 * letters word by word and goes back when no word fits. FillPosition holds the progress of both,
 * and WordSlot is used from index 1.
 */
#include "fill/linear_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/textfile.h"
#include "dictionary/word_lists.h"
#include "fill/workspace.h"
#include "generators/grid_types.h"
#include "model/grid_ops.h"

namespace zg {

namespace {

// Under the default rounding mode halves go to the even neighbour: 4.5 gives 4 and 5.5 gives 6.
int Round(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// The empty test comes first, so w[0] is read only when there is a character.
bool Blocked(std::string_view w) {
  return w.empty() || w[0] == ' ';
}

// The count is shown with the furthest position of the run in brackets, as in "7 (12)", so it
// should be called after MaxPosition is updated.
void ShowFound(Workspace& ws, int found, int progress) {
  SolveControlState& solve = ws.solveControl;
  solve.foundWords = std::to_string(found) + " (" + std::to_string(ws.fill.MaxPosition) + ")";
  solve.elapsed = FormatElapsed(FillElapsedSeconds(ws));
  solve.progress = progress;
  ShowVariantCount(ws);
}

// An engine message that ends the run during the steps.
void StopWith(Workspace& ws, std::string_view text, MessageKind kind) {
  ws.fill.running = false;
  ws.shell->message(kind, text);
  StopFill(ws);
}

}  // namespace

// --- Two proverbs ------------------------------------------------------------------------------

bool ProverbFill::serves(std::string_view gridType) const {
  return gridType == gridtype::kLine;
}

// Both failure exits clear running and set abortFlag, so a caller must look at the flags to learn
// whether step() may be called.
void ProverbFill::prepare(Workspace& ws, bool /*full*/) {
  Grid& g = ws.grid;
  const int width = ws.settings.number("SpinEdit16");
  height_ = ws.settings.number("SpinEdit15");
  const int n = g.FieldSize;

  // The columns: a letter cell under a non-letter cell with a letter cell below it.
  std::vector<std::array<int, 2>> starts;
  // Going through x in the outer loop orders the columns from left to right, so column k takes
  // letter k of each proverb. The neighbours are read through at() because y - 1 and y + 1 can lie
  // outside 1..n.
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (g.CellKind(x, y) > 0 && g.CellKind.at(x, y - 1) == 0 && g.CellKind.at(x, y + 1) > 0)
        starts.push_back({x, y});
  columns_ = static_cast<int>(starts.size());

  proverbs_.clear();
  std::vector<Proverb> all;
  ReadProverbs(JoinPath(ws.homeDir, std::string(kProverbsFile)), all);
  // A line whose letters do not fill the grid's columns exactly could not be read off its row.
  for (const Proverb& p : all)
    if (p.letterCount == width && static_cast<int>(p.gridText.size()) == columns_)
      proverbs_.push_back({p.gridText, p.shownText});
  const int count = static_cast<int>(proverbs_.size());
  // The search needs two different proverbs, and the draws below take count - 1 as their range,
  // which must not be zero.
  if (count <= 1) {
    ws.shell->message(MessageKind::Information, kNoProverbsMessage);
    ws.fill.abortFlag = true;
    ws.fill.running = false;
    return;
  }
  // Entry P never moves: both draws are Random(P - 1).
  for (int i = 0; i < 100; ++i) {
    const uint32_t a = ws.rng.random(static_cast<uint32_t>(count - 1));
    const uint32_t b = ws.rng.random(static_cast<uint32_t>(count - 1));
    std::swap(proverbs_[a], proverbs_[b]);
  }

  for (int k = 1; k <= kMaxSlots; ++k) g.WordSlot[k] = Slot{};
  stepCount_ = 0;
  // Fixed letters stay in the grid; step() reads them back as conditions on the column's word.
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (g.CellKind(x, y) != kFixedLetter) g.CellLetter(x, y) = ' ';
  g.CrossMark.fill(0);
  g.CrossSlotSum.fill(0);

  ComputeGridStatistics(g, height_, ws.solveControl);
  g.GridParameter /= 10;
  ws.solveControl.labels = SolveControlLabels(g.GridType);

  // Slots count from 1 and starts from 0, so slot k + 1 belongs to proverb letter k + 1.
  for (int k = 0; k < columns_ && k < kMaxSlots; ++k) {
    Slot& s = g.WordSlot[k + 1];
    s.x = static_cast<uint8_t>(starts[k][0]);
    s.y = static_cast<uint8_t>(starts[k][1]);
    s.direction = 'H';
    s.length = static_cast<uint8_t>(height_);
  }
  g.SlotCount = std::min(columns_, kMaxSlots);

  // The range test stands first because height_ then indexes the counts and the word lists.
  if (height_ < kMinListedLength || height_ > kMaxListedLength || ws.store.counts[height_] == 0 ||
      ws.store.words[height_].empty()) {
    ws.fill.running = false;
    ws.shell->message(MessageKind::Error, kNoWordsOfLengthMessage);
    ws.fill.abortFlag = true;
    return;
  }
  q1_ = 1;
  q2_ = 2;
  r1_ = 1;
  r2_ = 2;
  ws.fill.FillPosition = 1;
  ws.fill.running = true;
}

// Goes through ordered pairs of different rows. For height 4 the pairs run (1,2), (1,3), (1,4),
// (2,1), (2,3), (2,4), (3,1) and so on. Restarting r2 at 1 cannot meet r1, which is at least 2 by
// then. step() moves to other proverbs as soon as r1 reaches the height.
void ProverbFill::nextRowPair() {
  ++r2_;
  if (r2_ == r1_) ++r2_;
  if (r2_ > height_) {
    ++r1_;
    r2_ = 1;
  }
}

// Tries one column. Success only advances FillPosition; failure does not revisit the previous
// column but drops all the words and begins again with the next rows or proverbs. The grid's
// letters are left alone until complete(), so the fixed letters read here are never mixed with
// trial letters.
void ProverbFill::step(Workspace& ws) {
  Grid& g = ws.grid;
  FillRun& fill = ws.fill;
  const int count = static_cast<int>(proverbs_.size());
  const int p = fill.FillPosition;
  const std::string& first = proverbs_[q1_ - 1].letters;
  const std::string& second = proverbs_[q2_ - 1].letters;
  const int len = static_cast<int>(first.size());
  if (p < 1 || p > len || p > g.SlotCount) {
    fill.running = false;
    return;
  }
  const char a = first[p - 1], b = second[p - 1];
  const Slot& column = g.WordSlot[p];
  // Letters fixed by the user in this column.
  std::array<char, kMaxWordLength> fixed{};
  // A zero in this array means that the row is free.
  for (int i = 0; i < height_ && i < kMaxWordLength; ++i)
    if (g.CellKind(column.x, column.y + i) == kFixedLetter)
      fixed[i] = g.CellLetter(column.x, column.y + i);

  const std::vector<std::string>& words = ws.store.words[height_];
  const int n = static_cast<int>(words.size());
  ++stepCount_;
  bool accepted = false;
  if (n > 0) {
    const int start = static_cast<int>(ws.rng.random(static_cast<uint32_t>(n - 1))) + 1;
    // The scan wraps round the list and meets each word once: with n = 5 and start = 3 the indices
    // are 3, 4, 0, 1, 2.
    for (int t = 1; t <= n && !accepted; ++t) {
      const std::string& w = words[(start + t - 1) % n];
      ++fill.VariantCount;
      // The length test must come before the row tests, which index w up to height_ - 1.
      if (Blocked(w) || static_cast<int>(w.size()) != height_) continue;
      if (w[r1_ - 1] != a || w[r2_ - 1] != b) continue;
      bool ok = true;
      for (int i = 0; i < height_ && ok; ++i) ok = fixed[i] == 0 || fixed[i] == w[i];
      for (int k = 1; k < p && ok; ++k) ok = g.WordSlot[k].word != w;
      if (!ok) continue;
      g.WordSlot[p].word = w;
      accepted = true;
    }
  }
  if (accepted) {
    ++fill.FillPosition;
  } else {
    for (int k = 1; k <= kMaxSlots; ++k) g.WordSlot[k].word.clear();
    fill.FillPosition = 1;
    nextRowPair();
    if (r1_ >= height_) {
      // With three proverbs the pairs are (1,2), (1,3), (2,3). The next advance gives q1 = 3 and
      // q2 = 4, which is past the list, and the q1 test below ends the run before another step can
      // index it.
      ++q2_;
      if (q2_ == q1_) ++q2_;
      if (q2_ > count) {
        ++q1_;
        q2_ = q1_ + 1;
      }
      r1_ = 1;
      r2_ = 2;
    }
  }
  fill.MaxPosition = std::max(fill.MaxPosition, fill.FillPosition - 1);
  ShowFound(ws, fill.FillPosition - 1, len > 0 ? fill.FillPosition * 100 / len : 0);
  if (q1_ >= count) {
    StopWith(ws, kNoSolutionMessage, MessageKind::Information);
    return;
  }
  if (fill.FillPosition > len) complete(ws);
}

// Writes the words found into the grid for the first time. q1_ and q2_ still name the pair that
// succeeded, because an accepted column does not change them.
void ProverbFill::complete(Workspace& ws) {
  Grid& g = ws.grid;
  for (int k = 1; k <= g.SlotCount; ++k) {
    const Slot& s = g.WordSlot[k];
    for (int i = 0; i < static_cast<int>(s.word.size()); ++i)
      g.CellLetter(s.x, s.y + i) = s.word[i];
  }
  MarkFrameFillDone(ws);
  ws.solveControl.progress = 100;
  // Repeats are excluded during the search; the two proverbs go under the definitions.
  FinishFrameFill(ws, false, {proverbs_[q1_ - 1].text, proverbs_[q2_ - 1].text}, false);
}

// --- Linear classic ----------------------------------------------------------------------------

bool LinearFill::serves(std::string_view gridType) const {
  return gridType == gridtype::kLineClass;
}

int LinearFill::startOf(const Workspace& ws, int k) const {
  return k <= 0 ? lineStart_ : ws.grid.WordSlot[k].x;
}

// For k = 0 and k = -1 this gives the line's start, so words 1 and 2 both begin there without a
// special case in placeOne().
int LinearFill::endAfter(const Workspace& ws, int k) const {
  return k <= 0 ? lineStart_ : ws.grid.WordSlot[k].x + ws.grid.WordSlot[k].length;
}

void LinearFill::prepare(Workspace& ws, bool /*full*/) {
  Grid& g = ws.grid;
  g.WordsByLength.fill(0);
  ws.fill.StallCount = 0;
  // Settings 1 to 4 give 0, 0.2, 0.4 and 0.6, which is added to the drawn length of words after
  // the first.
  depthBonus_ = (std::clamp(ws.settings.number("TrackBar2"), 1, 4) - 1) * 0.2;
  for (int k = 1; k <= kMaxSlots; ++k) g.WordSlot[k] = Slot{};
  history_.reset(SlotHistoryDepth(ws.settings));
  placementCount_ = 0;
  stepCount_ = 0;
  const int n = g.FieldSize;
  row_ = n / 2 + 1;
  for (int x = 1; x <= n; ++x) {
    g.CellLetter(x, row_) = ' ';
    g.CrossSlotSum(x, row_) = 0;
  }
  ws.solveControl.labels = SolveControlLabels(g.GridType);
  length_ = std::clamp(ws.settings.number("SpinEdit17"), 1, static_cast<int>(n));
  // Centres the line: a field of 50 with a length of 30 gives cells 11 to 40.
  lineStart_ = (n - length_) / 2 + 1;
  lineEnd_ = lineStart_ + length_ - 1;
  ws.fill.FillPosition = 0;
  positions_.reset();
  ws.fill.running = true;
}

void LinearFill::clearLine(Workspace& ws, int fromX, int toX) {
  Grid& g = ws.grid;
  fromX = std::max(fromX, 1);
  toX = std::min(toX, static_cast<int>(g.FieldSize));
  for (int x = fromX; x <= toX; ++x) g.CellLetter(x, row_) = ' ';
}

// Empties a + 1 words, counting the slot at FillPosition. With p = 6 and a = 2 words 4 to 6 go and
// 3 stay. Clearing from the end of the last kept word is enough, because a word never ends before
// its predecessor does.
void LinearFill::backTrack(Workspace& ws) {
  Grid& g = ws.grid;
  const int p = ws.fill.FillPosition;
  const int a = static_cast<int>(ws.rng.random(2)) + 1;
  const int keep = std::max(0, p - a - 1);
  clearLine(ws, endAfter(ws, keep), g.FieldSize);
  for (int k = std::max(1, p - a); k <= p; ++k) g.WordSlot[k] = Slot{};
  ws.fill.FillPosition = keep;
}

bool LinearFill::completionTest(Workspace& ws) {
  const int q = ws.fill.FillPosition;
  // q must be positive because words 0 and -1 both end at the line's start and would pass the
  // comparison on an empty line.
  if (q > 0 && endAfter(ws, q) == endAfter(ws, q - 1)) {
    Grid& g = ws.grid;
    MarkFrameFillDone(ws);
    ws.solveControl.progress = 100;
    ShowFound(ws, q, 100);
    FinishFrameFill(ws, HasRepeatedOrEmptyWord(g, q));
    return true;
  }
  // Both chains reached the end of the line in different cells: nothing can follow, so the
  // fill takes back the last words instead of testing the same position at every tick.
  if (q > 0) backTrack(ws);
  return false;
}

void LinearFill::showProgress(Workspace& ws) {
  const Grid& g = ws.grid;
  // Counts cells rather than words, since two chains share the cells and word lengths would count
  // them twice.
  int letters = 0;
  for (int x = 1; x <= g.FieldSize; ++x) letters += g.hasLetter(x, row_);
  ShowFound(ws, ws.fill.FillPosition, length_ > 0 ? letters * 100 / length_ : 0);
}

// Opens the next slot and tries several lengths, scanning the dictionary for each. The result
// tells step() whether to go on; on stepping back, FillPosition is already lowered and the slots
// given up are emptied.
LinearFill::Placement LinearFill::placeOne(Workspace& ws) {
  Grid& g = ws.grid;
  FillRun& fill = ws.fill;
  // Tested before the increment, so that p stays a valid slot index.
  if (fill.FillPosition >= kMaxSlots) {
    StopWith(ws, TooManySlotsMessage(), MessageKind::Error);
    return Placement::Stopped;
  }
  const int p = ++fill.FillPosition;
  if (ws.settings.flag("CheckBox14")) ws.painter->RedrawGrid();

  // The word follows its own chain, two words back. If word 1 covers cells 11 to 15 and word 2
  // cells 11 to 18, word 3 starts at 16 and shares cells 16 to 18.
  const int x = endAfter(ws, p - 2);
  Slot& slot = g.WordSlot[p];
  slot = Slot{};
  slot.x = static_cast<uint8_t>(std::clamp(x, 0, 255));
  slot.y = static_cast<uint8_t>(row_);
  slot.direction = 'G';
  // The cells left to the line's end; a word holds at most 15 of them.
  const int remaining = std::max(0, lineEnd_ - x + 1);
  const int avail = std::min(remaining, kMaxWordLength);
  const int maxLen = avail;

  int target;
  if (p == 1)
    target = Round(3 * ws.rng.real() + 4);
  else
    target = Round(5 * ws.rng.real() + 2 + depthBonus_) + endAfter(ws, p - 1) - x;
  if (target < 5 && ws.rng.real() > 0.3) ++target;
  // Near the line's end this avoids a single leftover cell: with 9 cells left a target of 8
  // becomes 9, and a target of 9 is cut back to 9 below.
  if (avail < 14 && avail - target < 2) ++target;
  target = std::min({target, kMaxWordLength, avail});
  int saved = target;
  // One less than the target, because the loop increments before it tries a length.
  int length = target - 1;

  const int overlap = endAfter(ws, p - 1) - x;
  std::string prefix;
  for (int i = 0; i < overlap; ++i) prefix += g.CellLetter.at(x + i, row_, ' ');

  int tries = 1;
  // On a full line avail, target and stop are all 0, so the loop bound is 1 and the body runs
  // once. That single pass is what reaches the completion test.
  const int stop = std::min(avail, overlap + 2);
  bool accepted = false, backTracked = false, descending = false;
  while (tries <= maxLen - stop + 1 && !accepted) {
    // The lengths from the target up to the longest, then down from below the target; none
    // leaves a single cell before the line's end.
    if (!descending && length < maxLen) {
      ++length;
      // With 9 cells remaining, length 8 is skipped for 9. With 16 remaining, 15 becomes 16, which
      // the range check below rejects.
      if (remaining == length + 1) {
        ++length;
        ++tries;
      }
    } else {
      descending = true;
      length = saved;
      if (remaining - saved == 1) {
        ++tries;
        --length;
        --saved;
      }
      --saved;
    }
    ++tries;
    if (length <= 0 && avail == 0) {
      // The slot just opened is given back first, so that completionTest() sees the last word
      // really placed.
      --fill.FillPosition;
      g.WordSlot[p] = Slot{};
      return completionTest(ws) ? Placement::Completed : Placement::BackTracked;
    }
    // A length below the overlap would end before the previous word and break the order of ends
    // that backTrack() relies on. The check also keeps the index into the word lists in range.
    if (length > maxLen || length < std::max(overlap, kMinListedLength)) continue;
    if (ws.store.counts[length] == 0 || ws.store.words[length].empty()) {
      StopWith(ws, kNoWordsOfLengthMessage, MessageKind::Error);
      return Placement::Stopped;
    }

    const std::vector<std::string>& words = ws.store.words[length];
    const int n = static_cast<int>(words.size());
    ws.rng.seedFromClock(*ws.clock);
    const int start = static_cast<int>(ws.rng.random(static_cast<uint32_t>(n - 1))) + 1;
    ++stepCount_;
    for (int t = 1; t <= n && !accepted; ++t) {
      const std::string& w = words[(start + t - 1) % n];
      ++fill.VariantCount;
      if (Blocked(w) || static_cast<int>(w.size()) != length) continue;
      if (overlap > 0 && std::memcmp(w.data(), prefix.data(), overlap) != 0) continue;
      bool used = false;
      // The comparison covers both chains, and the history keeps a word taken back from being put
      // at the same position again while it is remembered there.
      for (int k = 1; k < p && !used; ++k) used = g.WordSlot[k].word == w;
      if (used || history_.contains(p, w)) continue;
      slot.word = w;
      slot.length = static_cast<uint8_t>(length);
      for (int i = 0; i < length; ++i) g.CellLetter(x + i, row_) = w[i];
      history_.add(p, w);
      ++placementCount_;
      accepted = true;
    }
    // Runs after each dictionary scan, even one that has just placed a word; going back then
    // overrides the placement, which is why backTracked is tested before accepted below.
    if (positions_.add(fill.FillPosition) && positions_.span() <= 2) {
      // Going in circles. Near the line's start a step back keeps the first word, whose
      // continuations may all have failed already: the line then starts again.
      if (fill.FillPosition > 3) {
        backTrack(ws);
      } else {
        clearLine(ws, lineStart_, lineEnd_);
        for (int k = 1; k <= fill.FillPosition; ++k) g.WordSlot[k] = Slot{};
        fill.FillPosition = 0;
      }
      backTracked = true;
      break;
    }
  }
  Placement result = Placement::Placed;
  if (backTracked) {
    result = Placement::BackTracked;
  } else if (!accepted) {
    // Back one word: the previous word's letters beyond the word before it go too.
    clearLine(ws, endAfter(ws, p - 2), endAfter(ws, p - 1));
    g.WordSlot[p] = Slot{};
    if (p - 1 >= 1) {
      g.WordSlot[p - 1].word.clear();
      g.WordSlot[p - 1].length = 0;
    }
    // The next call opens slot p - 1 again and looks for another word there.
    fill.FillPosition = std::max(0, p - 2);
    result = Placement::SteppedBack;
  }
  fill.MaxPosition = std::max(fill.MaxPosition, fill.FillPosition);
  return result;
}

void LinearFill::step(Workspace& ws) {
  const int batch = std::max(1, StepsPerTick(ws.fill.SpeedFactor));
  // Completed and Stopped return at once, leaving the final display as it was set; otherwise
  // progress is shown after each placement, the last one below the loop.
  for (int placement = 1; ws.fill.running; ++placement) {
    const Placement result = placeOne(ws);
    if (result == Placement::Completed || result == Placement::Stopped) return;
    if (placement >= batch) break;
    showProgress(ws);
  }
  if (ws.fill.running) showProgress(ws);
}

}  // namespace zg
