/*
 * Carries the workspace from a finished fill back to idle and keeps small records that a search
 * can feed and query. Completion goes through MarkFrameFillDone and then FinishFrameFill: the
 * first sets DuplicateAnswer to 0, and the second reads it to tell an accepted fill from one whose
 * repeat question was declined, which leaves 2 there. An accepted repeat leaves FinishFrameFill
 * early with the engine prepared again, while the other paths end in StopFill and a redraw. The
 * save and restore helpers take FillPosition as the word count of the Estonian and linear types.
 */
#include "fill/frame_fill_common.h"

#include <algorithm>
#include <charconv>

#include "base/textfile.h"
#include "fill/fill_run.h"
#include "fill/workspace.h"
#include "words/definitions.h"

namespace zg {

namespace {

constexpr std::string_view kPictureCommands[] = {"N9", "N10", "WMFPreview", "ToolButton13"};
constexpr std::string_view kFillCommands[] = {"Solve_Btn", "N44"};

template <size_t N>
void SetEnabled(CommandStates& commands, const std::string_view (&names)[N], bool on) {
  for (std::string_view name : names)
    if (commands.has(name)) commands.setEnabled(name, on);
}

std::string DictionaryFileOf(const Workspace& ws) {
  std::string name = ws.dictionaryPath;
  if (name.empty()) name = ws.startup.Edit10.empty() ? "wordswin.dct" : ws.startup.Edit10;
  return JoinPath(ws.homeDir, name);
}

// The repeat question. True when the user chose to fill again (the engine is prepared anew).
bool AskForRepeat(Workspace& ws) {
  // The commands and GridFilled go back to the unfilled state before the question is asked, so
  // this holds for both answers.
  SetEnabled(ws.commands, kPictureCommands, false);
  SetEnabled(ws.commands, kFillCommands, true);
  ws.commands.setEnabled("Opr_Btn", false);
  ws.grid.GridFilled = false;
  if (ws.shell->ask(kDuplicateQuestion)) {
    ws.fill.abortFlag = false;
    ws.fill.startOk = true;
    if (ws.fill.engine) ws.fill.engine->prepare(ws, false);
    // Worked out after prepare, so an engine that clears startOk or raises abortFlag there keeps
    // the fill from running.
    ws.fill.running = ws.fill.startOk && !ws.fill.abortFlag;
    return true;
  }
  ws.fill.DuplicateAnswer = 2;
  return false;
}

}  // namespace

int SlotHistoryDepth(const Settings& settings) {
  if (!settings.has("Edit4")) return 10;
  const std::string& text = settings.text("Edit4");
  int value = 10;
  // Only a leading number is read: "12x" gives 12, while text without one, or a number too large
  // for int, gives 10. "40" is cut to 25 and "-3" to 0, which switches the history off.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error != std::errc()) return 10;
  return std::clamp(value, 0, kMaxSlotHistoryDepth);
}

void SlotHistory::reset(int depth) {
  depth_ = std::clamp(depth, 0, kMaxSlotHistoryDepth);
  for (auto& list : words_) list.clear();
}

void SlotHistory::add(int slot, std::string_view word) {
  if (slot < 1 || slot > kMaxSlots || depth_ == 0) return;
  auto& list = words_[slot];
  // At the limit the oldest word makes room: with depth 2, adding A, B and C leaves B and C.
  if (static_cast<int>(list.size()) >= depth_) list.erase(list.begin());
  list.emplace_back(word);
}

bool SlotHistory::contains(int slot, std::string_view word) const {
  if (slot < 1 || slot > kMaxSlots) return false;
  for (const std::string& w : words_[slot])
    if (w == word) return true;
  return false;
}

bool PositionRecord::add(int position) {
  positions_[count_] = position;
  if (++count_ < kPositionRecordSize) return false;
  // The whole array may be searched only because all 50 places were rewritten in this round.
  // Positions between 112 and 140 give a span of 28.
  const auto [lo, hi] = std::minmax_element(positions_.begin(), positions_.end());
  span_ = *hi - *lo;
  count_ = 0;
  return true;
}

int SavedSlotCount(const Workspace& ws) {
  const std::string& t = ws.grid.GridType;
  if (t == gridtype::kEstonian || t == gridtype::kLineClass)
    return std::clamp(ws.fill.FillPosition, 0, kMaxSlots);
  return -1;
}

void RestoreFrameFill(Workspace& ws) {
  Grid& g = ws.grid;
  const std::string& t = g.GridType;
  if (t != gridtype::kEstonian && t != gridtype::kLineClass) return;
  ws.fill.FillPosition = std::clamp(g.SlotCount, 0, kMaxSlots);
  if (t != gridtype::kEstonian) return;
  g.CrossSlotSum.fill(0);
  g.CrossMark.fill(0);
  // Each field cell starts at 1; an across word adds 1 and a down word adds 2. One across word
  // alone gives 2, one down word alone 3, and a crossing of the two 4.
  for (int x = 1; x <= g.FieldSize; ++x)
    for (int y = 1; y <= g.FieldSize; ++y) g.CrossSlotSum(x, y) = 1;
  for (int k = 1; k <= ws.fill.FillPosition; ++k) {
    const Slot& s = g.WordSlot[k];
    const bool across = s.direction == 'G';
    if (!across && s.direction != 'H') continue;
    g.CrossMark(s.x, s.y) += 1;
    for (int i = 0; i < s.length; ++i) {
      const int x = s.x + (across ? i : 0), y = s.y + (across ? 0 : i);
      if (x < 1 || y < 1 || x > g.FieldSize || y > g.FieldSize) break;
      g.CrossSlotSum(x, y) += across ? 1 : 2;
    }
  }
}

bool HasRepeatedOrEmptyWord(const Grid& grid, int count) {
  count = std::clamp(count, 0, kMaxSlots);
  for (int i = 1; i <= count; ++i) {
    const std::string& a = grid.WordSlot[i].word;
    // One empty word is enough, even without a second one to match it. With a count of 0 nothing
    // is compared and the result is false.
    if (a.empty()) return true;
    for (int j = i + 1; j <= count; ++j)
      if (grid.WordSlot[j].word == a) return true;
  }
  return false;
}

void MarkFrameFillDone(Workspace& ws) {
  ws.fill.running = false;
  ws.fill.DuplicateAnswer = 0;
  SetEnabled(ws.commands, kFillCommands, false);
  ws.commands.setEnabled("Opr_Btn", true);
  ws.grid.GridFilled = true;
}

void FinishFrameFill(Workspace& ws, bool faulty, const std::array<std::string, 2>& proverbs,
                     bool askOnClash) {
  if (faulty && AskForRepeat(ws)) return;
  if (ws.fill.DuplicateAnswer == 0) {
    DefinitionsContext context{ws.grid,     ws.definitions, ws.definitionsWindow, ws.settings,
                               ws.alphabet, ws.store,       DictionaryFileOf(ws), ws.rng,
                               *ws.clock,   *ws.shell,      ws.commands};
    context.fillPosition = ws.fill.FillPosition;
    context.proverbs = proverbs;
    ShowDefinitions(context, true);
    // Asked only after the list is shown, because the clash flag is read from the definitions.
    // Declining sets DuplicateAnswer to 2, so the picture commands and the sound below are
    // skipped, but the fill is still stopped and the grid redrawn.
    if (askOnClash && ws.settings.flag("CheckBox4") && ws.definitions.ClashFlag && AskForRepeat(ws))
      return;
  }
  if (ws.fill.DuplicateAnswer != 2) {
    SetEnabled(ws.commands, kPictureCommands, true);
    if (ws.settings.flag("CheckBox43")) ws.shell->playSound("Applause");
  }
  // Stops the timer and gives back the new-grid, open, clear and type commands.
  StopFill(ws);
  // The redraw shows the definition boxes and word ends with the list just built.
  ws.painter->RedrawGrid();
}

}  // namespace zg
