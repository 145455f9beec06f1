#pragma once
// What the Estonian, linear and proverb fills share: the words last placed at each slot number,
// the record of fill positions that tells an oscillating search, and their common completion.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/grid.h"

namespace zg {

struct Workspace;
class Settings;

inline constexpr int kMaxSlotHistoryDepth = 25;
inline constexpr int kPositionRecordSize = 50;

// The hidden "Глубина контроля повторов" (Edit4): 10 unless it holds a number, at most 25.
int SlotHistoryDepth(const Settings& settings);

// The last `depth` words placed at each slot number 1..800, oldest first.
class SlotHistory {
 public:
  void reset(int depth);
  void add(int slot, std::string_view word);
  bool contains(int slot, std::string_view word) const;
  int depth() const { return depth_; }

 private:
  int depth_ = 10;
  std::array<std::vector<std::string>, kMaxSlots + 1> words_{};
};

// 50 fill positions; after every 50th record the span (largest minus smallest) is taken.
class PositionRecord {
 public:
  void reset() { count_ = 0; }
  // Records a position; true when this record completed a round of 50 (the counter is back at 0).
  bool add(int position);
  int span() const { return span_; }
  int count() const { return count_; }

 private:
  std::array<int, kPositionRecordSize> positions_{};
  int count_ = 0;
  int span_ = 0;
};

// The end of a fill whose words all stand, after the engine has drawn them: the repeat question
// when `faulty` (two equal words or an empty one), the definitions list, the anagram clash
// question, the picture commands and the end-of-fill signal, and the idle menus. The engine's
// own initialiser runs for a repeat. `proverbs` are the two proverbs of "crossLine", whose fill
// asks nothing about anagram clashes (`askOnClash` false).
void FinishFrameFill(Workspace& ws, bool faulty, const std::array<std::string, 2>& proverbs = {},
                     bool askOnClash = true);

// The first steps of every completion: timer off, "Заполнить" off, "Определения" on, filled.
void MarkFrameFillDone(Workspace& ws);

// The slots a grid file keeps: the Estonian and linear fills number their words by FillPosition
// (SlotCount stays 0 there); -1 for the types whose slots are 1..SlotCount.
int SavedSlotCount(const Workspace& ws);
// After a grid file of those types is read (its words in slots 1..SlotCount): the fill position,
// and for an Estonian grid the coverage and the word-start counts its drawing reads.
void RestoreFrameFill(Workspace& ws);

// Two equal words, or an empty one, among slots 1..count.
bool HasRepeatedOrEmptyWord(const Grid& grid, int count);

}  // namespace zg
