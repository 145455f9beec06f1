#include "fill/slot_solver.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>

namespace zg {

namespace {

constexpr int kNoList = -2;
constexpr int kNowhere = 1 << 30;

uint64_t Bit(int bit) {
  return uint64_t{1} << bit;
}

std::pair<uint64_t, uint64_t> KeyOf(std::string_view letters) {
  std::array<char, 16> bytes{};
  std::memcpy(bytes.data(), letters.data(), std::min<size_t>(letters.size(), bytes.size()));
  uint64_t lo = 0;
  uint64_t hi = 0;
  std::memcpy(&lo, bytes.data(), 8);
  std::memcpy(&hi, bytes.data() + 8, 8);
  return {lo, hi};
}

uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The Luby sequence 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, ... for i = 1, 2, ...
uint64_t Luby(uint64_t i) {
  for (;;) {
    int k = 1;
    while ((uint64_t{1} << k) - 1 < i) ++k;
    if (i == (uint64_t{1} << k) - 1) return uint64_t{1} << (k - 1);
    i -= (uint64_t{1} << (k - 1)) - 1;
  }
}

}  // namespace

SlotSolver::SlotSolver() {
  clear();
}

SlotSolver::SlotSolver(const SlotSolverOptions& options) : options_(options) {
  clear();
}

void SlotSolver::clear() {
  store_ = nullptr;
  storeList_.fill(kNoList);
  lists_.clear();
  slots_.clear();
  cellSlots_.clear();
  cellPositions_.clear();
  cellMask_.clear();
  fixed_.clear();
  cover_.clear();
  letter_.clear();
  restrictions_.clear();
  restrictedCells_.clear();
  excluded_.clear();
  matrixId_.fill(0);
  built_ = false;
  used_.clear();
  blocked_.clear();
  frames_.clear();
  candidates_.clear();
  domainTrail_.clear();
  maskTrail_.clear();
  queue_.clear();
  deadEndsSinceRestart_ = 0;
  lastWasDeadEnd_ = false;
  nogoods_.clear();
  nogoodLiterals_.clear();
  nogoodWords_.clear();
  literalUses_.clear();
  firedOn_.clear();
  firedTrail_.clear();
  conflictNogood_ = -1;
  result_ = SolveResult::BudgetUsed;
  stats_ = {};
}

// --- Description ------------------------------------------------------------------------------

void SlotSolver::useStore(const WordStore& store) {
  store_ = &store;
  storeList_.fill(kNoList);
}

int SlotSolver::addWordList(int length, std::span<const CandidateWord> words,
                            std::span<const uint8_t> levels) {
  WordList list;
  list.length = std::clamp(length, 0, kMaxSlotLength);
  list.words = words;
  list.levels = levels.size() == words.size() ? levels : std::span<const uint8_t>();
  lists_.push_back(std::move(list));
  return static_cast<int>(lists_.size()) - 1;
}

int SlotSolver::addWordList(int length, std::span<const CandidateWord> words,
                            std::span<const uint8_t> levels,
                            std::span<const CandidateWord> identities) {
  const int id = addWordList(length, words, levels);
  if (identities.size() == words.size()) lists_[id].identities = identities;
  return id;
}

int SlotSolver::listOf(int list, int length) {
  if (list != kStoreWords) return list >= 0 && list < static_cast<int>(lists_.size()) ? list : -1;
  if (store_ == nullptr || length < 1 || length > kMaxSlotLength) return -1;
  if (storeList_[length] == kNoList) {
    std::span<const CandidateWord> words;
    std::span<const uint8_t> levels;
    if (length >= kMinListedLength && length <= kMaxListedLength &&
        store_->lengthStart[length + 1] <= static_cast<int>(store_->candidates.size())) {
      const auto first = static_cast<size_t>(store_->lengthStart[length]);
      const auto n = static_cast<size_t>(std::max(store_->candidateCount(length), 0));
      words = std::span<const CandidateWord>(store_->candidates).subspan(first, n);
      if (store_->candidateLevels.size() == store_->candidates.size())
        levels = std::span<const uint8_t>(store_->candidateLevels).subspan(first, n);
    }
    storeList_[length] = addWordList(length, words, levels);
  }
  return storeList_[length];
}

int SlotSolver::cellAt(int x, int y) {
  if (x < kCellMin || x > kCellMax || y < kCellMin || y > kCellMax) return -1;
  int16_t& id = matrixId_(x, y);
  if (id == 0) id = static_cast<int16_t>(newCell() + 1);
  return id - 1;
}

int SlotSolver::newCell() {
  cellSlots_.emplace_back();
  cellPositions_.emplace_back();
  fixed_.push_back(0);
  return static_cast<int>(cellSlots_.size()) - 1;
}

int SlotSolver::addSlot(std::span<const int> cells, int list) {
  const int length = static_cast<int>(cells.size());
  if (built_ || length < 1 || length > kMaxSlotLength) return -1;
  for (int i = 0; i < length; ++i) {
    if (cells[i] < 0 || cells[i] >= cellCount()) return -1;
    for (int j = 0; j < i; ++j)
      if (cells[j] == cells[i]) return -1;
  }
  const int id = listOf(list, length);
  if (id < 0 || lists_[id].length != length) return -1;
  SlotInfo slot;
  slot.list = id;
  slot.length = length;
  std::copy(cells.begin(), cells.end(), slot.cells.begin());
  slots_.push_back(slot);
  const int number = static_cast<int>(slots_.size()) - 1;
  for (int i = 0; i < length; ++i) {
    cellSlots_[cells[i]].push_back(number);
    cellPositions_[cells[i]].push_back(static_cast<uint8_t>(i));
  }
  return number;
}

int SlotSolver::addSlot(std::span<const MatrixCell> cells, int list) {
  if (cells.size() > static_cast<size_t>(kMaxSlotLength)) return -1;
  std::array<int, kMaxSlotLength> ids{};
  for (size_t i = 0; i < cells.size(); ++i) {
    ids[i] = cellAt(cells[i].x, cells[i].y);
    if (ids[i] < 0) return -1;
  }
  return addSlot(std::span<const int>(ids.data(), cells.size()), list);
}

void SlotSolver::fixLetter(int cell, char letter) {
  if (cell >= 0 && cell < cellCount() && letter != ' ' && letter != '\0') fixed_[cell] = letter;
}

void SlotSolver::restrictCell(int cell, std::string_view letters) {
  if (cell < 0 || cell >= cellCount()) return;
  restrictedCells_.push_back(cell);
  restrictions_.emplace_back(letters);
}

void SlotSolver::excludeWord(std::string_view word) {
  excluded_.emplace_back(word);
}

// --- Preparation ------------------------------------------------------------------------------

// Letter bits, word ids over all lists, the letter lists and the first propagation.
void SlotSolver::build() {
  built_ = true;
  std::array<bool, 256> present{};
  auto usable = [](const WordList& list, const CandidateWord& w) {
    return w.length == list.length && list.length > 0 && w.letters[0] != ' ' && w.letters[0] != 0;
  };
  for (const WordList& list : lists_)
    for (const CandidateWord& w : list.words)
      if (usable(list, w))
        for (int i = 0; i < list.length; ++i) present[static_cast<uint8_t>(w.letters[i])] = true;
  int bits = 0;
  letterBit_.fill(63);
  bitLetter_.fill(0);
  for (int c = 0; c < 256; ++c) {
    if (!present[c]) continue;
    letterBit_[c] = static_cast<uint8_t>(std::min(bits, 63));
    if (bits < 64) bitLetter_[std::min(bits, 63)] = static_cast<char>(c);
    ++bits;
  }
  sharedBit_ = bits > 64;
  const uint64_t allBits = bits >= 64 ? ~uint64_t{0} : Bit(bits) - 1;

  // One id per distinct word, whatever list it stands in.
  std::vector<std::tuple<uint64_t, uint64_t, int, int>> keys;
  for (int l = 0; l < static_cast<int>(lists_.size()); ++l) {
    WordList& list = lists_[l];
    list.globalId.assign(list.words.size(), -1);
    for (int i = 0; i < static_cast<int>(list.words.size()); ++i)
      if (usable(list, list.words[i])) {
        const auto [lo, hi] =
            KeyOf(list.identities.empty() ? list.words[i].view() : list.identities[i].view());
        keys.emplace_back(lo, hi, l, i);
      }
  }
  std::sort(keys.begin(), keys.end());
  int ids = 0;
  for (size_t k = 0; k < keys.size(); ++k) {
    const bool same = k > 0 && std::get<0>(keys[k]) == std::get<0>(keys[k - 1]) &&
                      std::get<1>(keys[k]) == std::get<1>(keys[k - 1]);
    if (!same) ++ids;
    lists_[std::get<2>(keys[k])].globalId[std::get<3>(keys[k])] = ids - 1;
  }
  stats_.work += keys.size();
  used_.assign(static_cast<size_t>(ids), 0);
  blocked_.assign(static_cast<size_t>(ids), 0);
  for (size_t k = 0; k < keys.size(); ++k) {
    const WordList& list = lists_[std::get<2>(keys[k])];
    const int i = std::get<3>(keys[k]);
    const int id = list.globalId[i];
    if (k > 0 && id == lists_[std::get<2>(keys[k - 1])].globalId[std::get<3>(keys[k - 1])])
      continue;
    const std::string_view word =
        list.identities.empty() ? list.words[i].view() : list.identities[i].view();
    bool out = filter_ && !filter_(word);
    for (const std::string& e : excluded_) out = out || e == word;
    blocked_[id] = out ? 1 : 0;
  }

  for (WordList& list : lists_) {
    const int n = static_cast<int>(list.words.size());
    list.bits.assign(static_cast<size_t>(n) * list.length, 0);
    for (int i = 0; i < n; ++i)
      for (int p = 0; p < list.length; ++p)
        list.bits[static_cast<size_t>(i) * list.length + p] =
            letterBit_[static_cast<uint8_t>(list.words[i].letters[p])];
    stats_.work += static_cast<uint64_t>(n) * list.length;
    list.postStart.assign(static_cast<size_t>(list.length) * 65 + 1, 0);
    for (int i = 0; i < n; ++i)
      for (int p = 0; p < list.length; ++p)
        ++list.postStart[static_cast<size_t>(p) * 65 + list.bits[static_cast<size_t>(i) * list.length + p] + 1];
    for (size_t k = 1; k < list.postStart.size(); ++k) list.postStart[k] += list.postStart[k - 1];
    list.postings.assign(static_cast<size_t>(n) * list.length, 0);
    std::vector<int> next(list.postStart.begin(), list.postStart.end() - 1);
    for (int i = 0; i < n; ++i)
      for (int p = 0; p < list.length; ++p)
        list.postings[next[static_cast<size_t>(p) * 65 + list.bits[static_cast<size_t>(i) * list.length + p]]++] = i;
  }
  for (SlotInfo& slot : slots_) {
    const WordList& list = lists_[slot.list];
    slot.dom.clear();
    for (int i = 0; i < static_cast<int>(list.words.size()); ++i)
      if (list.globalId[i] >= 0 && blocked_[list.globalId[i]] == 0) slot.dom.push_back(i);
    slot.domain = static_cast<int>(slot.dom.size());
    slot.where.assign(list.words.size(), kNowhere);
    for (int i = 0; i < slot.domain; ++i) slot.where[slot.dom[i]] = i;
    slot.changed = (uint32_t{1} << slot.length) - 1;
    stats_.work += list.words.size();
  }
  rankWords(options_.diversify ? 1 : 0);

  const int cells = cellCount();
  cellMask_.assign(cells, allBits);
  cover_.assign(cells, 0);
  letter_.assign(cells, 0);
  for (int c = 0; c < cells; ++c) {
    if (fixed_[c] == 0) continue;
    const auto ch = static_cast<uint8_t>(fixed_[c]);
    cellMask_[c] = present[ch] ? Bit(letterBit_[ch]) : 0;
    letter_[c] = fixed_[c];
    cover_[c] = 1;
  }
  for (size_t r = 0; r < restrictedCells_.size(); ++r) {
    uint64_t allowed = 0;
    for (char ch : restrictions_[r])
      if (present[static_cast<uint8_t>(ch)]) allowed |= Bit(letterBit_[static_cast<uint8_t>(ch)]);
    cellMask_[restrictedCells_[r]] &= allowed;
  }

  literalUses_.assign(slotCount(), {});
  firedOn_.assign(slotCount(), {});
  conflictWords_ = (slotCount() + 63) / 64;
  conflicts_.assign(static_cast<size_t>(slotCount() + 1) * conflictWords_, 0);
  slotStamp_.assign(slotCount(), 0);
  stamp_ = 0;
  for (int s = 0; s < slotCount(); ++s) queueSlot(s);
  const bool ok = propagate();
  domainTrail_.clear();
  maskTrail_.clear();
  if (!ok) result_ = SolveResult::Impossible;
}

// The order of trial: by level (when asked), then the source's order on the first run and a
// shuffle of each level's words on every restart.
void SlotSolver::rankWords(uint32_t shuffle) {
  for (WordList& list : lists_) {
    const int n = static_cast<int>(list.words.size());
    std::array<int, 257> start{};
    const bool byLevel = options_.levelsFirst && !list.levels.empty();
    for (int i = 0; i < n; ++i) ++start[(byLevel ? list.levels[i] : 0) + 1];
    for (int l = 1; l <= 256; ++l) start[l] += start[l - 1];
    std::vector<int>& order = scratch_;
    order.assign(n, 0);
    std::array<int, 256> next{};
    std::copy(start.begin(), start.begin() + 256, next.begin());
    for (int i = 0; i < n; ++i) order[next[byLevel ? list.levels[i] : 0]++] = i;
    if (shuffle != 0) {
      uint64_t state = Mix((uint64_t{options_.seed} << 32) ^ shuffle);
      for (int l = 0; l < 256; ++l) {
        for (int i = start[l + 1] - 1; i > start[l]; --i) {
          state = Mix(state);
          const int j =
              start[l] + static_cast<int>(state % static_cast<uint64_t>(i - start[l] + 1));
          std::swap(order[i], order[j]);
        }
      }
    }
    list.rank.assign(n, 0);
    for (int r = 0; r < n; ++r) list.rank[order[r]] = r;
    stats_.work += static_cast<uint64_t>(n);
  }
}

// --- Propagation ------------------------------------------------------------------------------

bool SlotSolver::fits(const WordList& list, const SlotInfo& slot, int idx) const {
  if (options_.distinctWords && used_[list.globalId[idx]] != 0) return false;
  const uint8_t* bits = list.bits.data() + static_cast<size_t>(idx) * slot.length;
  for (int i = 0; i < slot.length; ++i)
    if ((cellMask_[slot.cells[i]] & Bit(bits[i])) == 0) return false;
  if (sharedBit_) {
    const CandidateWord& w = list.words[idx];
    for (int i = 0; i < slot.length; ++i)
      if (letter_[slot.cells[i]] != 0 && letter_[slot.cells[i]] != w.letters[i]) return false;
  }
  return true;
}

void SlotSolver::setMask(int cell, uint64_t mask) {
  if (cellMask_[cell] == mask) return;
  maskTrail_.push_back({cell, cellMask_[cell]});
  cellMask_[cell] = mask;
  const std::vector<int>& through = cellSlots_[cell];
  for (size_t k = 0; k < through.size(); ++k) {
    SlotInfo& s = slots_[through[k]];
    if (s.placed >= 0) continue;
    s.changed |= uint32_t{1} << cellPositions_[cell][k];
    queueSlot(through[k]);
  }
}

void SlotSolver::queueSlot(int slot) {
  SlotInfo& s = slots_[slot];
  if (s.queued || s.placed >= 0) return;
  s.queued = true;
  queue_.push_back(slot);
}

// Keeps in front of the first `count` words of the slot's set those that have one of the cell's
// letters at `position` (and are not in use), found through the letter lists; returns how many.
int SlotSolver::keepByLetters(SlotInfo& s, int position, int count) {
  const WordList& list = lists_[s.list];
  const uint8_t* used = options_.distinctWords ? used_.data() : nullptr;
  const int* ids = list.globalId.data();
  int* dom = s.dom.data();
  int* where = s.where.data();
  const int* base = list.postStart.data() + static_cast<size_t>(position) * 65;
  int keep = 0;
  for (uint64_t m = cellMask_[s.cells[position]]; m != 0; m &= m - 1) {
    const int b = std::countr_zero(m);
    for (int k = base[b]; k < base[b + 1]; ++k) {
      const int idx = list.postings[k];
      const int at = where[idx];
      // Every word of the set before `keep` is one kept already, so `at` >= keep.
      if (at >= count || (used != nullptr && used[ids[idx]] != 0)) continue;
      const int other = dom[keep];
      dom[keep] = idx;
      dom[at] = other;
      where[idx] = keep;
      where[other] = at;
      ++keep;
    }
  }
  return keep;
}

// Counts the words that still fit an open slot and keeps in each of its cells only the letters
// some of them have there; false when none fits. The set fits the letters of every position
// that has not changed since the last revision; a changed position whose letters are few is
// checked through the letter lists (the words with those letters there), the rest by a look at
// every word of the set.
bool SlotSolver::revise(int slot) {
  SlotInfo& s = slots_[slot];
  const WordList& list = lists_[s.list];
  const int length = s.length;
  const uint32_t changed = s.changed;
  s.changed = 0;
  int* dom = s.dom.data();
  int* where = s.where.data();
  int count = s.domain;
  bool scan = sharedBit_;
  for (uint32_t c = changed; c != 0 && !scan; c &= c - 1) {
    const int p = std::countr_zero(c);
    const int* base = list.postStart.data() + static_cast<size_t>(p) * 65;
    int cost = 0;
    for (uint64_t m = cellMask_[s.cells[p]]; m != 0; m &= m - 1) {
      const int b = std::countr_zero(m);
      cost += base[b + 1] - base[b];
    }
    if (cost >= count) {
      scan = true;
    } else {
      stats_.work += static_cast<uint64_t>(cost);
      count = keepByLetters(s, p, count);
    }
  }
  const uint8_t* allBits = list.bits.data();
  std::array<uint64_t, kMaxSlotLength> mask{};
  for (int p = 0; p < length; ++p) mask[p] = cellMask_[s.cells[p]];
  if (scan) {
    const int* ids = list.globalId.data();
    const uint8_t* used = options_.distinctWords ? used_.data() : nullptr;
    stats_.work += static_cast<uint64_t>(count);
    // The letter masks are read once, and a word is tested in place: this loop and the one
    // below are the solver's time.
    for (int i = 0; i < count;) {
      const int idx = dom[i];
      const uint8_t* bits = allBits + static_cast<size_t>(idx) * length;
      bool ok = used == nullptr || used[ids[idx]] == 0;
      for (int p = 0; p < length && ok; ++p) ok = (mask[p] >> bits[p]) & 1;
      if (ok && sharedBit_) ok = fits(list, s, idx);
      if (ok) {
        ++i;
      } else {
        const int other = dom[--count];
        dom[count] = idx;
        dom[i] = other;
        where[idx] = count;
        where[other] = i;
      }
    }
  }
  // The letters the words still have at each position, up to the point where every position
  // has all its cell's letters (soon, in a large set); a cell of no other slot needs none.
  std::array<uint64_t, kMaxSlotLength> seen{};
  for (int p = 0; p < length; ++p)
    if (cellSlots_[s.cells[p]].size() == 1) seen[p] = mask[p];
  // Position by position, each up to the word that completes its cell's letters: most cells
  // keep all their letters and need a few words only.
  uint64_t looked = 0;
  for (int p = 0; p < length; ++p) {
    if (seen[p] == mask[p]) continue;
    const uint8_t* bits = allBits + p;
    uint64_t letters = 0;
    int i = 0;
    while (i < count) {
      letters |= Bit(bits[static_cast<size_t>(dom[i]) * length]);
      ++i;
      if (letters == mask[p]) break;
    }
    seen[p] = letters;
    looked += static_cast<uint64_t>(i);
  }
  stats_.work += looked / static_cast<uint64_t>(length);
  if (s.domain != count) {
    domainTrail_.emplace_back(slot, s.domain);
    s.domain = count;
  }
  if (count == 0) {
    ++s.wipeouts;
    failedSlot_ = slot;
    return false;
  }
  // The slot's own words all fit the narrowed letters: it needs no revision for them.
  s.queued = true;
  for (int i = 0; i < s.length; ++i) {
    const uint64_t mask = cellMask_[s.cells[i]];
    if ((mask & seen[i]) != mask) setMask(s.cells[i], mask & seen[i]);
  }
  s.queued = false;
  s.changed = 0;
  return true;
}

bool SlotSolver::propagate() {
  bool ok = true;
  for (size_t head = 0; head < queue_.size(); ++head) {
    SlotInfo& s = slots_[queue_[head]];
    s.queued = false;
    if (ok && s.placed < 0) ok = revise(queue_[head]);
  }
  queue_.clear();
  return ok;
}

// --- Search -----------------------------------------------------------------------------------

bool SlotSolver::place(Frame& frame, int idx) {
  SlotInfo& s = slots_[frame.slot];
  const WordList& list = lists_[s.list];
  const CandidateWord& w = list.words[idx];
  s.placed = idx;
  s.frame = static_cast<int>(&frame - frames_.data());
  used_[list.globalId[idx]] = 1;
  for (int i = 0; i < s.length; ++i) {
    const int cell = s.cells[i];
    if (cover_[cell]++ == 0) letter_[cell] = w.letters[i];
    setMask(cell, Bit(letterBit_[static_cast<uint8_t>(w.letters[i])]));
  }
  if (!placeLiterals(frame.slot, idx)) {
    for (int q : queue_) slots_[q].queued = false;
    queue_.clear();
    return false;
  }
  return propagate();
}

// The nogoods whose prefix the word completes take their words from their slots; false when one
// of those words stands already.
bool SlotSolver::placeLiterals(int slot, int idx) {
  const auto& uses = literalUses_[slot];
  auto it = std::lower_bound(uses.begin(), uses.end(), std::pair{idx, -1});
  bool ok = true;
  for (; it != uses.end() && it->first == idx; ++it) {
    Nogood& n = nogoods_[it->second];
    if (++n.holding == n.prefixEnd - n.prefixBegin && ok) ok = applyNogood(it->second);
  }
  return ok;
}

void SlotSolver::unplaceLiterals(int slot, int idx) {
  const auto& uses = literalUses_[slot];
  auto it = std::lower_bound(uses.begin(), uses.end(), std::pair{idx, -1});
  for (; it != uses.end() && it->first == idx; ++it) --nogoods_[it->second].holding;
}

// Takes the nogood's words from its open slot (false when none is left, or when its slot holds
// one of them).
bool SlotSolver::applyNogood(int id) {
  const Nogood& n = nogoods_[id];
  SlotInfo& t = slots_[n.slot];
  if (t.placed >= 0) {
    for (int k = n.wordsBegin; k < n.wordsEnd; ++k)
      if (nogoodWords_[k] == t.placed) {
        conflictNogood_ = id;
        failedSlot_ = -1;
        return false;
      }
    return true;
  }
  int count = t.domain;
  for (int k = n.wordsBegin; k < n.wordsEnd; ++k) {
    const int idx = nogoodWords_[k];
    const int at = t.where[idx];
    if (at >= count) continue;
    const int other = t.dom[--count];
    t.dom[count] = idx;
    t.dom[at] = other;
    t.where[idx] = count;
    t.where[other] = at;
  }
  stats_.work += static_cast<uint64_t>(n.wordsEnd - n.wordsBegin);
  if (count == t.domain) return true;
  stats_.nogoodPrunings += static_cast<uint64_t>(t.domain - count);
  domainTrail_.emplace_back(n.slot, t.domain);
  t.domain = count;
  if (n.prefixEnd > n.prefixBegin) {
    firedOn_[n.slot].push_back(id);
    firedTrail_.push_back(n.slot);
  }
  queueSlot(n.slot);
  return true;
}

void SlotSolver::unplace(Frame& frame) {
  SlotInfo& s = slots_[frame.slot];
  const WordList& list = lists_[s.list];
  used_[list.globalId[s.placed]] = 0;
  unplaceLiterals(frame.slot, s.placed);
  s.placed = -1;
  s.frame = -1;
  for (int i = 0; i < s.length; ++i)
    if (--cover_[s.cells[i]] == 0) letter_[s.cells[i]] = 0;
  while (static_cast<int>(domainTrail_.size()) > frame.trailMark) {
    slots_[domainTrail_.back().first].domain = domainTrail_.back().second;
    domainTrail_.pop_back();
  }
  while (static_cast<int>(firedTrail_.size()) > frame.firedTrailMark) {
    firedOn_[firedTrail_.back()].pop_back();
    firedTrail_.pop_back();
  }
  while (static_cast<int>(maskTrail_.size()) > frame.maskTrailMark) {
    cellMask_[maskTrail_.back().cell] = maskTrail_.back().before;
    maskTrail_.pop_back();
  }
}

// Opens the open slot with the fewest fitting words per dead end met there (the earlier of
// equals) with its words in the order of trial; false when no word fits it.
bool SlotSolver::openNext() {
  int best = -1;
  for (int k = 0; k < slotCount(); ++k) {
    const SlotInfo& s = slots_[k];
    if (s.placed >= 0) continue;
    if (best < 0 || static_cast<uint64_t>(s.domain) * slots_[best].wipeouts <
                        static_cast<uint64_t>(slots_[best].domain) * s.wipeouts)
      best = k;
  }
  Frame frame;
  frame.slot = best;
  frame.candidateStart = static_cast<int>(candidates_.size());
  frame.trailMark = static_cast<int>(domainTrail_.size());
  frame.maskTrailMark = static_cast<int>(maskTrail_.size());
  frame.firedTrailMark = static_cast<int>(firedTrail_.size());
  SlotInfo& s = slots_[best];
  const WordList& list = lists_[s.list];
  stats_.work += static_cast<uint64_t>(s.domain);
  for (int i = 0; i < s.domain; ++i)
    if (fits(list, s, s.dom[i])) candidates_.push_back(s.dom[i]);
  std::sort(candidates_.begin() + frame.candidateStart, candidates_.end(),
            [&](int a, int b) { return list.rank[a] < list.rank[b]; });
  frame.candidateEnd = static_cast<int>(candidates_.size());
  frame.next = frame.candidateStart;
  if (frame.candidateEnd == frame.candidateStart) {
    ++s.wipeouts;
    failedSlot_ = best;
    return false;
  }
  frames_.push_back(frame);
  // The words that propagation took from this slot were taken for reasons that stay while the
  // levels above stand: they share the blame for every dead end here.
  const int level = static_cast<int>(frames_.size()) - 1;
  std::fill(conflictRow(level), conflictRow(level) + conflictWords_, 0);
  if (options_.backjumping) blame(best, conflictRow(level));
  return true;
}

// The levels whose words may have a part in the failure of `slot`: the open slots that the
// failure can reach form a region (open slots joined by cells that no placed word covers); its
// propagation depends on the placed words around it and, through the rule of distinct words, on
// placed words that some slot of the region could take by the letters around it.
void SlotSolver::blame(int slot, uint64_t* row) {
  if (++stamp_ == 0) {
    std::fill(slotStamp_.begin(), slotStamp_.end(), 0);
    stamp_ = 1;
  }
  auto mark = [&](int level) { row[level / 64] |= uint64_t{1} << (level % 64); };
  region_.clear();
  region_.push_back(slot);
  slotStamp_[slot] = stamp_;
  for (size_t head = 0; head < region_.size(); ++head) {
    const SlotInfo& s = slots_[region_[head]];
    for (int i = 0; i < s.length; ++i) {
      const int cell = s.cells[i];
      const bool covered = cover_[cell] > (fixed_[cell] != 0 ? 1 : 0);
      for (int t : cellSlots_[cell]) {
        const SlotInfo& other = slots_[t];
        if (other.placed >= 0) {
          mark(other.frame);
        } else if (!covered && slotStamp_[t] != stamp_) {
          slotStamp_[t] = stamp_;
          region_.push_back(t);
        }
      }
    }
  }
  // Words that learned nogoods took from slots of the region: their prefixes share the blame.
  for (int r : region_)
    for (int id : firedOn_[r])
      for (int k = nogoods_[id].prefixBegin; k < nogoods_[id].prefixEnd; ++k)
        mark(slots_[nogoodLiterals_[k].first].frame);
  if (!options_.distinctWords) return;
  for (int level = 0; level < static_cast<int>(frames_.size()); ++level) {
    if ((row[level / 64] >> (level % 64)) & 1) continue;
    const SlotInfo& p = slots_[frames_[level].slot];
    if (p.placed < 0) continue;
    const CandidateWord& w = lists_[p.list].words[p.placed];
    for (int r : region_) {
      const SlotInfo& s = slots_[r];
      if (s.length != p.length) continue;
      bool matches = true;
      for (int i = 0; i < s.length && matches; ++i)
        matches = letter_[s.cells[i]] == 0 || letter_[s.cells[i]] == w.letters[i];
      if (matches) {
        mark(level);
        break;
      }
    }
  }
}

// Adds the blame for the failure of `slot` to a level's row, the level itself left out.
void SlotSolver::blameInto(int slot, int level) {
  if (!options_.backjumping) return;
  uint64_t* row = conflictRow(level);
  if (slot >= 0) {
    blame(slot, row);
  } else {
    // A word that a learned nogood refutes stands: its prefix and that word are to blame.
    const Nogood& n = nogoods_[conflictNogood_];
    for (int k = n.prefixBegin; k < n.prefixEnd; ++k) {
      const int f = slots_[nogoodLiterals_[k].first].frame;
      row[f / 64] |= uint64_t{1} << (f % 64);
    }
    const int f = slots_[n.slot].frame;
    row[f / 64] |= uint64_t{1} << (f % 64);
  }
  row[level / 64] &= ~(uint64_t{1} << (level % 64));
}

uint64_t SlotSolver::restartLimit() const {
  return options_.restartUnit * Luby(stats_.restarts + 1);
}

// Back to the state after the first propagation, with a fresh order of trial; what the search
// learned about the slots that run dry stays, and so does what it proved on the path it leaves:
// at each level, the words tried and refuted there cannot go in that slot while the words of
// the levels before stand (a nogood; those of the first level leave the slot for good). The
// search stays complete and does not prove the same twice. False when the nogoods of the first
// level leave no fill.
bool SlotSolver::restart() {
  learnNogoods();
  while (!frames_.empty()) {
    if (slots_[frames_.back().slot].placed >= 0) unplace(frames_.back());
    frames_.pop_back();
  }
  candidates_.clear();
  ++stats_.restarts;
  deadEndsSinceRestart_ = 0;
  rankWords(static_cast<uint32_t>(stats_.restarts) + (options_.diversify ? 1 : 0));
  stats_.depth = 0;
  bool ok = true;
  for (int id = 0; id < static_cast<int>(nogoods_.size()) && ok; ++id)
    if (nogoods_[id].prefixBegin == nogoods_[id].prefixEnd && nogoods_[id].holding == 0) {
      nogoods_[id].holding = -1;  // applied for good
      ok = applyNogood(id);
    }
  ok = ok && propagate();
  for (int q : queue_) slots_[q].queued = false;
  queue_.clear();
  domainTrail_.clear();
  maskTrail_.clear();
  return ok;
}

// The nogoods of the path: level i's prefix is the words of levels 0 .. i-1, its refuted words
// those tried before the one standing now (and that one too at the top after a dead end).
void SlotSolver::learnNogoods() {
  std::vector<int> changedSlots;
  for (int level = 0; level < static_cast<int>(frames_.size()); ++level) {
    const Frame& f = frames_[level];
    const bool top = level + 1 == static_cast<int>(frames_.size());
    const SlotInfo& s = slots_[f.slot];
    int end = f.next;
    if (s.placed >= 0 && !(top && lastWasDeadEnd_)) --end;  // the word standing: a decision
    if (s.placed < 0 && !top) break;
    if (end > f.candidateStart) {
      Nogood n;
      n.prefixBegin = static_cast<int>(nogoodLiterals_.size());
      for (int k = 0; k < level; ++k)
        nogoodLiterals_.emplace_back(frames_[k].slot, slots_[frames_[k].slot].placed);
      n.prefixEnd = static_cast<int>(nogoodLiterals_.size());
      n.slot = f.slot;
      // Its prefix holds now; leaving the path counts it down to nothing.
      n.holding = level;
      n.wordsBegin = static_cast<int>(nogoodWords_.size());
      nogoodWords_.insert(nogoodWords_.end(), candidates_.begin() + f.candidateStart,
                          candidates_.begin() + end);
      n.wordsEnd = static_cast<int>(nogoodWords_.size());
      const int id = static_cast<int>(nogoods_.size());
      nogoods_.push_back(n);
      ++stats_.nogoods;
      for (int k = n.prefixBegin; k < n.prefixEnd; ++k) {
        literalUses_[nogoodLiterals_[k].first].emplace_back(nogoodLiterals_[k].second, id);
        changedSlots.push_back(nogoodLiterals_[k].first);
      }
    }
    if (s.placed < 0) break;
  }
  std::sort(changedSlots.begin(), changedSlots.end());
  changedSlots.erase(std::unique(changedSlots.begin(), changedSlots.end()), changedSlots.end());
  for (int slot : changedSlots) std::sort(literalUses_[slot].begin(), literalUses_[slot].end());
}

SolveResult SlotSolver::run(uint64_t workBudget) {
  if (!built_) build();
  if (result_ != SolveResult::BudgetUsed) return result_;
  const uint64_t startWork = stats_.work;
  auto deadEnd = [&]() {
    ++stats_.deadEnds;
    ++deadEndsSinceRestart_;
    lastWasDeadEnd_ = true;
  };
  for (;;) {
    if (frames_.empty()) {
      if (slotCount() == 0) return result_ = SolveResult::Filled;
      if (!openNext()) return result_ = SolveResult::Impossible;
    }
    lastWasDeadEnd_ = false;
    Frame& top = frames_.back();
    if (slots_[top.slot].placed >= 0) unplace(top);
    ++stats_.work;
    if (top.next == top.candidateEnd) {
      // Every word of this slot was tried with everything the levels above allow: back to the
      // latest level that shares the blame (the previous one without backjumping), which hands
      // on the rest of the blame.
      const int level = static_cast<int>(frames_.size()) - 1;
      int back = level - 1;
      if (options_.backjumping) {
        const uint64_t* row = conflictRow(level);
        back = -1;
        for (int w = conflictWords_ - 1; w >= 0 && back < 0; --w)
          if (row[w] != 0) back = w * 64 + 63 - std::countl_zero(row[w]);
      }
      candidates_.resize(top.candidateStart);
      frames_.pop_back();
      if (back < 0) {
        stats_.levelsSkipped += frames_.size();
        stats_.depth = 0;
        return result_ = SolveResult::Impossible;
      }
      while (static_cast<int>(frames_.size()) - 1 > back) {
        Frame& skipped = frames_.back();
        if (slots_[skipped.slot].placed >= 0) unplace(skipped);
        candidates_.resize(skipped.candidateStart);
        frames_.pop_back();
        ++stats_.levelsSkipped;
      }
      if (options_.backjumping) {
        const uint64_t* from = conflictRow(level);
        uint64_t* to = conflictRow(back);
        for (int w = 0; w < conflictWords_; ++w) to[w] |= from[w];
        to[back / 64] &= ~(uint64_t{1} << (back % 64));
      }
      stats_.depth = static_cast<int>(frames_.size());
      deadEnd();
    } else {
      const int idx = candidates_[top.next++];
      const int level = static_cast<int>(frames_.size()) - 1;
      ++stats_.steps;
      if (place(top, idx)) {
        stats_.depth = static_cast<int>(frames_.size());
        stats_.maxDepth = std::max(stats_.maxDepth, stats_.depth);
        if (stats_.depth == slotCount()) return result_ = SolveResult::Filled;
        // A slot that only the rule of distinct words left without words: this word goes back.
        if (!openNext()) {
          blameInto(failedSlot_, level);
          deadEnd();
        }
      } else {
        blameInto(failedSlot_, level);
        deadEnd();
      }
    }
    if (options_.restartUnit > 0 && deadEndsSinceRestart_ >= restartLimit() && !restart()) {
      stats_.depth = 0;
      return result_ = SolveResult::Impossible;
    }
    if (workBudget > 0 && stats_.work - startWork >= workBudget) return SolveResult::BudgetUsed;
  }
}

// --- The fill ---------------------------------------------------------------------------------

std::string_view SlotSolver::word(int slot) const {
  if (slot < 0 || slot >= slotCount() || slots_[slot].placed < 0) return {};
  return lists_[slots_[slot].list].words[slots_[slot].placed].view();
}

int SlotSolver::wordLevel(int slot) const {
  if (slot < 0 || slot >= slotCount() || slots_[slot].placed < 0) return 0;
  const WordList& list = lists_[slots_[slot].list];
  return list.levels.empty() ? 0 : list.levels[slots_[slot].placed];
}

char SlotSolver::letter(int cell) const {
  if (cell < 0 || cell >= cellCount()) return ' ';
  if (built_ && letter_[cell] != 0) return letter_[cell];
  return fixed_[cell] != 0 ? fixed_[cell] : ' ';
}

}  // namespace zg
