#pragma once
// The two linear fills.
//
// "crossLine" (two proverbs): a row of down words, all of height H; reading row r1 of the grid
// gives one proverb and row r2 another. The fill chooses the proverbs, the rows and one word per
// column, trying the next row pair and then the next proverb pair when a column finds no word.
//
// "crossLineClass": one line of letter cells (the middle row of the field) covered twice by two
// chains of words. Odd words follow each other end to end, and so do even words; every word
// begins with the end of the word before it, which belongs to the other chain.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fill/fill_run.h"
#include "fill/frame_fill_common.h"

namespace zg {

struct Workspace;

inline constexpr std::string_view kProverbsFile = "proverbs.voc";
inline constexpr std::string_view kNoProverbsMessage = "Нет пословиц нужной длины";
inline constexpr std::string_view kNoWordsOfLengthMessage =
    "В словаре отсутствуют слова нужной длины";
inline constexpr std::string_view kNoSolutionMessage = "Нет решения";

class ProverbFill final : public FillEngine {
 public:
  struct Entry {
    std::string letters;  // as written into the grid (8-bit code page)
    std::string text;     // as shown under the definitions
  };

  // InitProverbFill: reads the proverbs of the grid's width from the home directory.
  void prepare(Workspace& ws, bool full) override;
  // ProverbFillStep: one column.
  void step(Workspace& ws) override;
  bool serves(std::string_view gridType) const override;

  const std::vector<Entry>& proverbs() const { return proverbs_; }
  int firstProverb() const { return q1_; }
  int secondProverb() const { return q2_; }
  int firstRow() const { return r1_; }
  int secondRow() const { return r2_; }

 private:
  void nextRowPair();
  void complete(Workspace& ws);

  std::vector<Entry> proverbs_;  // 1..P as 0..P-1
  int height_ = 3;
  int q1_ = 1, q2_ = 2, r1_ = 1, r2_ = 2;
  int columns_ = 0;
  long stepCount_ = 0;
};

class LinearFill final : public FillEngine {
 public:
  // InitLinearFill.
  void prepare(Workspace& ws, bool full) override;
  // LinearFillStep: up to a batch of placements.
  void step(Workspace& ws) override;
  bool serves(std::string_view gridType) const override;

  // LinearBackTrack: takes back the last two or three words.
  void backTrack(Workspace& ws);

  enum class Placement { Placed, SteppedBack, BackTracked, Completed, Stopped };
  Placement placeOne(Workspace& ws);

  int lineStart() const { return lineStart_; }
  int lineEnd() const { return lineEnd_; }
  int row() const { return row_; }
  double depthBonus() const { return depthBonus_; }
  const SlotHistory& history() const { return history_; }
  // Where word k begins and the cell after its end; words 0 and -1 are the two empty words
  // before the line.
  int startOf(const Workspace& ws, int k) const;
  int endAfter(const Workspace& ws, int k) const;

 private:
  void clearLine(Workspace& ws, int fromX, int toX);
  bool completionTest(Workspace& ws);
  void showProgress(Workspace& ws);

  double depthBonus_ = 0;
  int lineStart_ = 1, lineEnd_ = 1, row_ = 25, length_ = 3;
  int placementCount_ = 0;
  long stepCount_ = 0;
  SlotHistory history_;
  PositionRecord positions_;
};

}  // namespace zg
