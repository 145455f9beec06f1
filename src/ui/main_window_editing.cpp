// The main window's part of editing the grid by hand: the grid picture's mouse and key events
// go to the core's GridEditor; what it asks for (the letter fixer, the word replacement, the
// pop-up menu) and what it changed (commands, panes, the typing cursor, the title) is shown here.
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include "base/codepage.h"
#include "fill/grid_editing.h"
#include "fill/word_session.h"
#include "fill/workspace.h"
#include "render/grid_renderer.h"
#include "ui/grid_view.h"
#include "ui/letter_fixer_window.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace zg {

namespace {

PointerButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::MiddleButton) return PointerButton::Middle;
  if (button == Qt::RightButton) return PointerButton::Right;
  return PointerButton::Left;
}

}  // namespace

void MainWindow::buildEditing() {
  editor_ = std::make_unique<GridEditor>(ws_, history_);
  savedRevision_ = history_.revision();
  coordinatePane_ = new QLabel(statusBar());
  coordinatePane_->setObjectName("CoordinatePane");
  coordinatePane_->setMinimumWidth(110);
  coordinatePane_->setAlignment(Qt::AlignCenter);
  statusBar()->addPermanentWidget(coordinatePane_);
  connect(view_, &GridView::moved, this, &MainWindow::onGridMoved);
  connect(view_, &GridView::released, this, &MainWindow::onGridReleased);
  connect(view_, &GridView::keyPressed, this, &MainWindow::onGridKey);
}

bool MainWindow::gridModified() const {
  return history_.revision() != savedRevision_;
}

void MainWindow::markSaved() {
  savedRevision_ = history_.revision();
  updateTitle();
}

void MainWindow::holdView() {
  ScrollState& s = renderer_.scroll();
  s.KeepScrollPosition = true;
  s.savedHorizontal = scroll_->horizontalScrollBar()->value();
  s.savedVertical = scroll_->verticalScrollBar()->value();
}

void MainWindow::afterEdit() {
  // The redraw has kept the position; the saved one must not linger for a later redraw.
  renderer_.scroll().KeepScrollPosition = false;
  const CellPos c = editor_->cursor();
  const GridGeometry& g = renderer_.geometry();
  if (c.x > 0 && g.CellSize > 0)
    view_->setCursorCell(QRect((c.x - 1) * g.columnWidth, (c.y - 1) * g.CellSize,
                               g.columnWidth + 1, g.CellSize + 1),
                         editor_->direction() == 'H');
  else
    view_->setCursorCell({}, false);
  syncAll();
}

void MainWindow::onGridPressed(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers) {
  holdView();
  editor_->press(ButtonOf(button), pixel.x(), pixel.y(), renderer_.geometry().CellSize);
  renderer_.scroll().KeepScrollPosition = false;
}

void MainWindow::onGridMoved(QPoint pixel) {
  holdView();
  const int redraws = editor_->painting() ? 1 : 0;
  editor_->move(pixel.x(), pixel.y(), renderer_.geometry().CellSize);
  coordinatePane_->setText(Qs(editor_->coordinates()));
  if (redraws) afterEdit();
  renderer_.scroll().KeepScrollPosition = false;
}

void MainWindow::onGridReleased(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                                bool inside) {
  holdView();
  if (button == Qt::LeftButton && inside) {
    EditModifiers held{modifiers_.ctrl || mods.testFlag(Qt::ControlModifier),
                       modifiers_.alt || mods.testFlag(Qt::AltModifier),
                       modifiers_.shift || mods.testFlag(Qt::ShiftModifier)};
    switch (editor_->click(held)) {
      case ClickOutcome::FixLetter:
        editor_->release(PointerButton::Left);
        fixCell(editor_->pressedCell());
        afterEdit();
        return;
      case ClickOutcome::ReplaceWord:
        editor_->release(PointerButton::Left);
        replaceWordAt({editor_->pressPosition()[0], editor_->pressPosition()[1]});
        afterEdit();
        return;
      case ClickOutcome::None:
        break;
    }
  }
  if (editor_->release(ButtonOf(button))) {
    // The pop-up items act on the cell of the right click that opened the menu.
    mouseCell_ = editor_->pressedCell();
    mousePixel_ = pixel;
    afterEdit();
    popup_->popup(view_->mapToGlobal(pixel) + QPoint(6, 6));
    return;
  }
  afterEdit();
}

void MainWindow::onGridKey(QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return;  // shortcuts
  GridEditor& e = *editor_;
  bool handled = true;
  holdView();
  switch (event->key()) {
    case Qt::Key_Left: e.moveCursor(-1, 0); break;
    case Qt::Key_Right: e.moveCursor(1, 0); break;
    case Qt::Key_Up: e.moveCursor(0, -1); break;
    case Qt::Key_Down: e.moveCursor(0, 1); break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: e.switchDirection(); break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: e.backspace(); break;
    case Qt::Key_Escape: e.clearSelection(); break;
    default: {
      const QString text = event->text();
      if (text.isEmpty() || !text[0].isPrint() || e.cursor().x == 0) {
        handled = false;
        break;
      }
      const std::string typed = ToCore(text, CodePageOfLanguage(ws_.alphabet.language));
      bool written = false;
      for (char c : typed) {
        const TypeOutcome outcome = e.type(c);
        if (outcome == TypeOutcome::Refused) QApplication::beep();
        written = written || outcome == TypeOutcome::Written;
      }
      // The last empty cell typed in: the puzzle is finished and gets its definitions; a
      // scanword whose questions and words do not match yet says what is missing.
      std::string why;
      if (written && !FinishTypedGrid(ws_, &why) && !why.empty())
        statusBar()->showMessage(Qs(why), 10000);
    }
  }
  if (handled) {
    event->accept();
    afterEdit();
  }
  renderer_.scroll().KeepScrollPosition = false;
}

void MainWindow::changeGrid(const std::function<void()>& change) {
  if (ws_.fill.running) {
    change();
    return;
  }
  const Grid before = ws_.grid;
  const DefinitionList list = ws_.definitions;
  change();
  if (!SameGrid(before, ws_.grid)) history_.record(before, list);
}

bool MainWindow::settleUnsavedChanges() {
  if (!gridModified()) return true;
  const std::string name =
      gridFile_.empty() ? std::string() : " «" + QFileInfo(Qs(gridFile_)).fileName().toStdString() + "»";
  switch (ws_.shell->choose("Сохранить изменения в сетке" + name + "?")) {
    case Choice::Yes:
      chooseGridToSave();
      return !gridModified();  // a save dialog that was cancelled keeps the grid
    case Choice::No:
      return true;
    case Choice::Cancel:
      return false;
  }
  return false;
}

}  // namespace zg
