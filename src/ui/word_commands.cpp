/*
 * Carries out the word commands of the grid's menu: finds the word under a pixel, then deletes it
 * at once or offers other words in a window that is not modal. openChoice sets target_ and
 * alternatives_, refilter renews the lines when the levels change, and applyChoice, started
 * through the timer, looks the target up again because other commands can change the grid
 * meanwhile. mode_ carries the kind of operation from the command to that later write. A deletion
 * or replacement copies the grid and the definitions first and hands the copies to record_ only
 * once it has succeeded.
 */
#include "ui/word_commands.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include "fill/fillword_display.h"
#include "fill/word_session.h"
#include "fill/workspace.h"
#include "model/grid_ops.h"
#include "render/grid_renderer.h"
#include "ui/alternatives_window.h"
#include "ui/definitions_window.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace zg {

namespace {

bool IsType(const Workspace& ws, const char* type) { return ws.grid.GridType == type; }

// "Слово 4 по горизонтали: А·Р"
QString SlotCaption(const Workspace& ws, const WordTarget& t) {
  const CodePage cp = CodePageOfLanguage(ws.alphabet.language);
  QString pattern;
  for (char c : t.word) pattern += c == ' ' ? QStringLiteral("·") : FromCore(std::string(1, c), cp).toUpper();
  // Slot 0 means that no word covers the cell, which has to be settled before WordSlot is indexed
  // below.
  if (t.slot == 0) return Qs("Клетка ") + QString::number(t.x) + "," + QString::number(t.y) + Qs(" не входит ни в одно слово");
  const char dir = ws.grid.WordSlot[t.slot].direction;
  const QString where = t.direction == 0 ? Qs(" (кольцо)") : dir == 'G' ? Qs(" по горизонтали") : Qs(" по вертикали");
  // The number the grid shows at the word's first cell; a ring has none and keeps its slot's.
  const Slot& s = ws.grid.WordSlot[t.slot];
  // A scanword prints no numbers: its words are named by direction alone.
  if (IsType(ws, gridtype::kScan)) return Qs("Слово") + where + ": " + pattern;
  // If slot 7 starts in a cell numbered 4, the caption says 4; where NumberWords gives 0 it falls
  // back to 7.
  const int shown = t.direction == 0 ? 0 : NumberWords(ws.grid)(s.x, s.y);
  return Qs("Слово ") + QString::number(shown > 0 ? shown : t.slot) + where + ": " + pattern;
}

}  // namespace

WordCommands::WordCommands(Workspace& ws, GridRenderer& renderer, MainWindow& main, QTimer& timer2, Record record)
    : QObject(&main), ws_(ws), renderer_(renderer), main_(main), timer2_(timer2), record_(std::move(record)) {
  // Starting a timer that already runs only restarts it, so two quick accepts still end in one
  // applyChoice.
  timer2_.setSingleShot(true);
  connect(&timer2_, &QTimer::timeout, this, &WordCommands::applyChoice);
}

// While a fill runs, deleteWord, insertWord, replaceWord and applyChoice return before they touch
// the grid.
bool WordCommands::busy() const { return ws_.fill.running; }

void WordCommands::saveView(bool definitionsToo) {
  ScrollState& s = renderer_.scroll();
  s.KeepScrollPosition = true;
  s.savedHorizontal = main_.scrollBox()->horizontalScrollBar()->value();
  s.savedVertical = main_.scrollBox()->verticalScrollBar()->value();
  // Cleared before the early return, so that a command which does not save the table's position
  // cannot bring back an older one.
  restoreDefinitions_ = false;
  if (!definitionsToo || !main_.windows().definitions) return;
  QTableWidget* table = main_.windows().definitions->grid();
  savedDefinitionsRow_ = table->verticalScrollBar()->value();
  savedDefinitionsColumn_ = table->horizontalScrollBar()->value();
  restoreDefinitions_ = true;
}

void WordCommands::restoreDefinitionsView() {
  if (!restoreDefinitions_ || !main_.windows().definitions) return;
  QTableWidget* table = main_.windows().definitions->grid();
  // Qt limits the value to the bar's range: if the list has become shorter, the view stops at its
  // end.
  table->verticalScrollBar()->setValue(savedDefinitionsRow_);
  table->horizontalScrollBar()->setValue(savedDefinitionsColumn_);
}

void WordCommands::deleteWord(QPoint pixel) {
  if (busy()) return;
  mode_ = WordOperation::Delete;
  saveView(false);
  const GridGeometry& g = renderer_.geometry();
  const CellPos cell = CellFromPoint(pixel.x(), pixel.y(), g.CellSize, g.CellSize);
  // The question is passed as a callback, so TargetAtCell decides whether the user has to be asked
  // at all.
  auto t = TargetAtCell(ws_.grid, cell.x, cell.y, ws_.grid.SlotCount,
                        [this] { return ws_.shell->ask("Удалить слово по вертикали?"); });
  if (!t) return;
  // Both copies must be taken before DeleteWord changes the originals; if it refuses, they are
  // dropped and no undo step appears.
  const Grid before = ws_.grid;
  const DefinitionList beforeList = ws_.definitions;
  if (!DeleteWord(ws_.grid, ws_.definitions, *t, ws_.alphabet)) return;
  record_(before, beforeList);
  ws_.painter->RedrawGrid();
  FinishWordOperation(ws_, WordOperation::Delete, nullptr);
}

void WordCommands::insertWord(QPoint pixel) {
  if (busy()) return;
  mode_ = WordOperation::Add;
  saveView(false);
  // A grid without letters is laid out for filling by hand first: its slots, their crossings.
  if (!GridHasLetters(ws_.grid)) {
    if (!PrepareManualInsert(ws_)) return;
  } else if (ws_.grid.SlotCount == 0 && !FindManualSlots(ws_)) {
    // Reached when the grid has letters but no slots and none could be found. A grid that already
    // has slots keeps them and goes straight to the choice.
    return;
  }
  openChoice(pixel);
}

void WordCommands::replaceWord(QPoint pixel, bool saveViewFirst) {
  if (busy()) return;
  if (saveViewFirst) {
    mode_ = WordOperation::Change;
    saveView(true);
  }
  openChoice(pixel);
}

void WordCommands::connectWindow() {
  // Called at every opening, because the window may not exist yet when this object is built. The
  // flag keeps the connections single; a second set would run refilter twice for one signal.
  if (windowConnected_ || !main_.windows().choice) return;
  AlternativesWindow* w = main_.windows().choice;
  connect(w, &AlternativesWindow::accepted, this, [this] { timer2_.start(); });
  connect(w, &AlternativesWindow::levelsChanged, this, &WordCommands::refilter);
  windowConnected_ = true;
}

void WordCommands::openChoice(QPoint pixel) {
  AlternativesWindow* window = main_.windows().choice;
  if (!window) return;
  connectWindow();
  if (std::string why = WordChoiceRefusal(ws_.grid); !why.empty()) {
    ws_.shell->message(MessageKind::Information, why);
    return;
  }
  const GridGeometry& g = renderer_.geometry();
  std::optional<WordTarget> t;
  if (IsType(ws_, gridtype::kCyclo6)) {
    // In this grid type only a replacement goes on; an insertion ends here without a message.
    if (mode_ != WordOperation::Change) return;
    // Cells are wider and taller here than in the other grids: a CellSize of 24 gives steps of 32
    // across and 36 down.
    const CellPos cell = CellFromPoint(pixel.x(), pixel.y(), g.CellSize * 4 / 3, g.CellSize * 9 / 6);
    t = TargetOfRing(ws_.grid, cell.x, cell.y);
  } else {
    const CellPos cell = CellFromPoint(pixel.x(), pixel.y(), g.CellSize, g.CellSize);
    t = TargetAtCell(ws_.grid, cell.x, cell.y, ws_.grid.SlotCount,
                     [this] { return ws_.shell->ask("Редактировать слово по вертикали?"); });
  }
  if (!t) return;
  target_ = t;
  const LevelRange levels = ws_.settings.range("TrackBar1");
  std::string error;
  if (!BuildWorkspaceAlternatives(ws_, *target_, alternatives_, error)) {
    ws_.shell->message(MessageKind::Error, error);
    return;
  }
  window->showAlternatives(SlotCaption(ws_, *target_), alternatives_, levels, CodePageOfLanguage(ws_.alphabet.language));
}

void WordCommands::refilter(LevelRange levels) {
  if (!target_ || !main_.windows().choice) return;
  EntryFilter filter = EntryFilterFromSettings(ws_.settings);
  // The levels come from the window, not from the stored settings; the rest of the filter stays as
  // the settings have it.
  filter.main = levels;
  std::string error;
  Alternatives fresh;
  // Built into a separate object, so that a failure leaves alternatives_ as it was, matching the
  // lines still shown.
  if (!BuildAlternatives(ws_.grid, *target_, ws_.dictionaryPath, ws_.alphabet, filter, fresh, error)) {
    ws_.shell->message(MessageKind::Error, error);
    return;
  }
  // The current word as written stays known even when its levels are filtered out now.
  if (fresh.oldRawWord.empty()) fresh.oldRawWord = alternatives_.oldRawWord;
  alternatives_ = std::move(fresh);
  main_.windows().choice->setLines(alternatives_);
}

void WordCommands::applyChoice() {
  // The method is public and may be called without a tick; stopping the timer keeps a pending one
  // from writing the line again.
  timer2_.stop();
  AlternativesWindow* window = main_.windows().choice;
  // busy is asked again here, since a fill may have started after the window opened.
  if (!window || !window->chosen() || !target_ || busy()) return;
  // A copy, so that the line stays valid through the redraw and the syncing below, whatever they
  // do to the window's own choice.
  const AlternativeLine line = *window->chosen();
  // The grid may have changed since the window opened (undo, another command): the slot must
  // still be the one the lines were found for.
  auto now = target_->direction == 0 ? TargetOfRing(ws_.grid, target_->x, target_->y)
                                     : TargetOfSlot(ws_.grid, target_->slot);
  // Only the length is compared: a line found for five letters must not be written into a slot
  // that now has six.
  if (!now || now->length() != target_->length()) return;
  if (target_->direction != 0) {
    // TargetOfSlot is given just the slot, so the cell the user clicked is carried over from the
    // old target.
    now->x = target_->x;
    now->y = target_->y;
  }
  const Grid before = ws_.grid;
  const DefinitionList beforeList = ws_.definitions;
  if (!ApplyAlternative(ws_.grid, ws_.definitions, mode_, *now, alternatives_.oldRawWord, line, ws_.alphabet)) return;
  record_(before, beforeList);
  ws_.painter->RedrawGrid();
  FinishWordOperation(ws_, mode_, &line);
  // A definition rewritten in the window follows the definitions window's check box: the text
  // as the list keeps it goes into the dictionary too.
  if (line.edited && main_.addsEditedDefinitions()) {
    std::string definition = line.definition;
    // The last entry with this answer wins; without a match the text from the window is used.
    for (int i = 1; i <= ws_.definitions.EntryCount; ++i)
      if (ws_.definitions.entries[static_cast<size_t>(i)].answer == line.rawWord)
        definition = ws_.definitions.entries[static_cast<size_t>(i)].definition;
    main_.addDefinitionToDictionary(line.rawWord, definition);
  }
  main_.syncAll();
  // Comes after syncAll, because a table refilled later could move the scroll bars again.
  restoreDefinitionsView();
}

void WordCommands::placeKeyWord() {
  PlaceWorkspaceKeyWord(ws_);
}

void WordCommands::showFillwordWords() {
  if (!IsType(ws_, gridtype::kFillword)) return;
  // Set before the painting loop, so that the coloured cells are drawn in the chosen font.
  renderer_.setLetterFace(ToUtf8(ws_.settings.text("RzFontComboBox1"), CodePageOfLanguage(ws_.alphabet.language)));
  for (const WordColouring& w : FillwordWordColours(ws_.fillword, ws_.rng))
    for (const CellPos& c : w.cells) renderer_.PaintColouredCell(c.x, c.y, QColor(w.red, w.green, w.blue));
  // update only schedules a repaint, so one call after the loop shows all the painted cells
  // together.
  main_.gridView()->update();
}

}  // namespace zg
