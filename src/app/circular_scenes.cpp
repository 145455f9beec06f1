/*
 * Drives the live main window by command names and grabs its widgets into PNG files. A disc is set
 * up and solved while the event loop is pumped, then pictured; after two sizes the dictionary
 * windows are opened, filled in and pictured one by one. The order matters at the end: the
 * converter writes the dictionary that the merge takes as its second input.
 */
#include "app/circular_scenes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cstdio>

#include "base/textfile.h"
#include "fill/workspace.h"
#include "ui/converter_window.h"
#include "ui/dictionary_editor_window.h"
#include "ui/dictionary_merge_window.h"
#include "ui/dictionary_search_window.h"
#include "ui/grid_view.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace zg::scenes {

namespace {

// Pumps for the whole interval even when the queue is empty, so timers and repaints due within it
// get their turn.
void Settle(QApplication& app, int ms = 200) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) app.processEvents(QEventLoop::AllEvents, 20);
}

// A null widget gives false with no message. The folder is not created here, so a missing one
// makes the save fail.
bool Save(QApplication& app, QWidget* w, const QString& dir, const char* name) {
  if (!w) return false;
  Settle(app);
  const QString path = QDir(dir).filePath(QString(name) + ".png");
  const bool written = w->grab().save(path);
  std::fprintf(written ? stdout : stderr, "%s %s\n", written ? "wrote" : "cannot write",
               path.toLocal8Bit().constData());
  return written;
}

// The part of the grid picture the disc covers: 2n cells square from the top left.
bool SaveDisc(QApplication& app, MainWindow& main, Workspace& ws, const QString& dir,
              const char* name) {
  Settle(app);
  // With 12 rays and a cell size of 20, for instance, this is 2 * 12 * 20 + 2 = 482 pixels.
  const int side = 2 * ws.grid.RayCount * ws.view.cellSize + 2;
  const QString path = QDir(dir).filePath(QString(name) + ".png");
  const bool written = main.gridView()->grab(QRect(0, 0, side, side)).save(path);
  std::fprintf(written ? stdout : stderr, "%s %s\n", written ? "wrote" : "cannot write",
               path.toLocal8Bit().constData());
  return written;
}

bool FillDisc(QApplication& app, MainWindow& main, Workspace& ws, int rays, int length) {
  // The length goes to 4 before the ray count changes and gets its real value last, so the new
  // rays are not set beside a length left from earlier.
  ws.settings.setNumber("SpinEdit14", 4);
  ws.settings.setNumber("SpinEdit13", rays);
  ws.settings.setNumber("SpinEdit14", length);
  std::printf("circular grid %d x %d\n", rays, length);
  // N23 chooses the circular type; when the grid already has it, N6 makes the new grid instead.
  main.runCommand(ws.grid.GridType == gridtype::kCircular ? "N6" : "N23");
  main.runCommand("Solve_Btn");
  // The wait gives up after 60 seconds; the result is then whatever GridFilled says.
  QElapsedTimer waited;
  waited.start();
  while (ws.fill.running && waited.elapsed() < 60000) app.processEvents(QEventLoop::AllEvents, 50);
  Settle(app);
  std::printf("  filled: %s\n", ws.grid.GridFilled ? "yes" : "no");
  return ws.grid.GridFilled;
}

}  // namespace

bool CircularAndDictionaryScenes(QApplication& app, MainWindow& main, Workspace& ws,
                                 const QString& dir) {
  bool ok = FillDisc(app, main, ws, 12, 4);
  // The call stands left of &&, so later pictures are still taken after an earlier failure.
  ok = SaveDisc(app, main, ws, dir, "disc-12x4") && ok;
  ok = Save(app, &main, dir, "disc-12x4-window") && ok;
  ok = FillDisc(app, main, ws, 24, 10) && ok;
  ok = SaveDisc(app, main, ws, dir, "disc-24x10") && ok;
  main.runCommand("N17");  // back to the classic type for whatever follows

  MainWindow::Windows& w = main.windows();
  main.runCommand("N37");
  if (auto* editor = qobject_cast<DictionaryEditorWindow*>(w.editor.data())) {
    editor->loadFile(ws.dictionaryPath);
    editor->showLetter(12);  // К
    editor->selectRow(3);
    editor->editEntry();
    ok = Save(app, editor, dir, "editor") && ok;
    editor->hide();
  }
  main.runCommand("N70");
  if (auto* search = qobject_cast<DictionarySearchWindow*>(w.search.data())) {
    search->findChild<QLineEdit*>("Edit3")->setText(Qs("К****"));
    search->findChild<QSpinBox*>("RzNumericEdit1")->setValue(3);
    search->search();
    ok = Save(app, search, dir, "search") && ok;
    search->hide();
  }
  // Lives until the function returns, so words.dct is still there for the merge; its destructor
  // then removes the folder.
  QTemporaryDir temp;
  const std::string source = JoinPath(temp.path().toStdString(), "words.txt");
  WriteFileAtomic(source, "кот - зверь; хищник\nя1 - плохо\nдом - жильё\nсоль - приправа\n");
  main.runCommand("N33");
  if (auto* conv = qobject_cast<ConverterWindow*>(w.converter.data())) {
    auto* s2 = conv->findChild<QLineEdit*>("Edit2");
    s2->setText(" - ");
    // setText does not emit textEdited, which Qt keeps for user typing, so the signal is sent by
    // hand.
    emit s2->textEdited(s2->text());
    auto* s3 = conv->findChild<QLineEdit*>("Edit3");
    s3->setText(";");
    emit s3->textEdited(s3->text());
    // Set by property name, so the concrete button class need not be known here.
    conv->findChild<QWidget*>("CheckBox1")->setProperty("checked", false);
    auto* level = conv->findChild<QLineEdit*>("Edit5");
    level->setText("2");
    conv->convert(source, JoinPath(temp.path().toStdString(), "words.dct"));
    ok = Save(app, conv, dir, "converter") && ok;
    conv->hide();
  }
  main.runCommand("N38");
  if (auto* merge = qobject_cast<DictionaryMergeWindow*>(w.merge.data())) {
    merge->findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(ws.dictionaryPath));
    merge->findChild<QLineEdit*>("Edit2")->setText(
        QString::fromStdString(JoinPath(temp.path().toStdString(), "words.dct")));
    merge->findChild<QLineEdit*>("Edit3")->setText(
        QString::fromStdString(JoinPath(temp.path().toStdString(), "all.dct")));
    merge->findChild<QRadioButton*>("RadioButton4")->setChecked(true);
    merge->merge();
    ok = Save(app, merge, dir, "merge") && ok;
    merge->hide();
  }
  return ok;
}

}  // namespace zg::scenes
