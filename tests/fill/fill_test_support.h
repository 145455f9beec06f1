#pragma once
// A fresh workspace for fill tests, with a recording shell, a scripted clock and words put into
// the store by hand (ASCII letters; the alphabet's base code sits just below 'a').
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "base/clock.h"
#include "base/textfile.h"
#include "model/alphabet.h"
#include "base/painter.h"
#include "base/shell.h"
#include "dictionary/loader.h"
#include "fill/classic_fill.h"
#include "fill/fill_run.h"
#include "fill/workspace.h"
#include "fixtures/grid_pattern.h"

namespace zg::testing {

struct FillRig {
  RecordingShell shell;
  FixedClock clock{12'345'678};
  GridPainter painter;
  Workspace ws{shell, clock, painter};

  FillRig() {
    ws.alphabet.baseCode = 'a' - 1;
    // One engine step per tick unless a test asks for more.
    ws.fill.SpeedFactor = 166.0 / 40.0;
  }

  // Words with their levels; every word goes into the list of its length.
  void setLevelledWords(std::initializer_list<std::pair<std::string_view, int>> words) {
    ws.store.clear();
    for (const auto& [word, level] : words) ws.store.add(word, level);
    BuildCandidateTable(ws.store, shell);
  }
  void setWords(std::initializer_list<std::string_view> words) {
    ws.store.clear();
    for (std::string_view word : words) ws.store.add(word, 1);
    BuildCandidateTable(ws.store, shell);
  }

  void draw(std::initializer_list<std::string_view> rows, int x0 = 1, int y0 = 1) {
    DrawPattern(ws.grid, rows, x0, y0);
  }

  ClassicFill& engine() { return ClassicEngine(ws); }

  // PrepareClassicFill as the fill command runs it, timer included.
  void prepare() {
    ws.fill.abortFlag = false;
    ws.fill.startOk = true;
    engine().prepare(ws, true);
    ws.fill.running = ws.fill.startOk && !ws.fill.abortFlag;
  }

  std::string word(int slot) const { return ws.grid.WordSlot[slot].word; }
  // The slot that starts at (x, y) in direction d, 0 when none.
  int slotAt(int x, int y, char d) const {
    for (int k = 1; k <= ws.grid.SlotCount; ++k) {
      const Slot& s = ws.grid.WordSlot[k];
      if (s.x == x && s.y == y && s.direction == d) return k;
    }
    return 0;
  }
};

// A workspace that runs the whole fill command against a dictionary file.
struct CommandRig : FillRig {
  explicit CommandRig(const std::string& dictionary, int64_t clockStart = 36'000'000)
      : simulated(clockStart) {
    ws.clock = &simulated;
    EXPECT_EQ(LoadAlphabet(JoinPath(ZAGADNIK_DATA, "language.dat"), 0, ws.alphabet),
              AlphabetLoad::Ok);
    ws.dictionaryPath = dictionary;
    ws.commands.setEnabled("Solve_Btn", true);
    ws.commands.setEnabled("N44", true);
  }
  SimulatedClock simulated;
};

inline const std::string kMainDictionary = JoinPath(ZAGADNIK_DATA, "wordswin.dct");

// Every crossing cell holds the same letter in both slots, and no word stands twice.
inline ::testing::AssertionResult FillIsConsistent(const Grid& grid) {
  CellMatrix<char> seen;
  seen.fill(0);
  for (int k = 1; k <= grid.SlotCount; ++k) {
    const Slot& s = grid.WordSlot[k];
    if (static_cast<int>(s.word.size()) != s.length)
      return ::testing::AssertionFailure() << "slot " << k << " holds '" << s.word << "'";
    for (int i = 0; i < s.length; ++i) {
      const int x = s.x + (s.direction == 'G' ? i : 0);
      const int y = s.y + (s.direction == 'G' ? 0 : i);
      if (seen(x, y) != 0 && seen(x, y) != s.word[i])
        return ::testing::AssertionFailure() << "cell " << x << "," << y << " disagrees";
      seen(x, y) = s.word[i];
      if (grid.CellKind(x, y) == kFixedLetter && grid.CellLetter(x, y) != s.word[i])
        return ::testing::AssertionFailure() << "fixed letter at " << x << "," << y << " lost";
    }
    for (int j = k + 1; j <= grid.SlotCount; ++j)
      if (grid.WordSlot[j].word == s.word)
        return ::testing::AssertionFailure() << "'" << s.word << "' twice";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace zg::testing
