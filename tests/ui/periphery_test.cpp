// The help window, the tips of the day, the sounds and choosing another dictionary.
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include "model/settings.h"
#include "ui/help_window.h"
#include "ui/tips_window.h"
#include "ui/desktop_actions.h"
#include "ui/desktop_fixture.h"
#include "ui/qt_shell.h"

namespace zg::testing {
namespace {

TEST_F(DesktopTest, HelpOpensTheManualAtItsContents) {
  // The manual is put into the home folder before the window is asked for, since the test below
  // shows that help opened without it displays a notice instead.
  std::filesystem::create_directories(home / "help");
  std::filesystem::copy_file(std::filesystem::path(ZAGADNIK_DATA) / "help/index.html",
                             home / "help/index.html");
  start();
  trigger("N32");
  auto* help = main().findChild<HelpWindow*>("HelpForm");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  QTextBrowser* browser = help->browser();
  EXPECT_TRUE(browser->source().toLocalFile().endsWith("help/index.html"));
  EXPECT_EQ(browser->documentTitle(), QString("Загадник — руководство пользователя"));
  EXPECT_TRUE(browser->toPlainText().contains("Содержание"));
}

// No manual is copied here. The window must still open and carry the notice in its own text.
TEST_F(DesktopTest, HelpWithoutItsFileSaysSo) {
  start();
  trigger("N32");
  auto* help = main().findChild<HelpWindow*>("HelpForm");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->browser()->toPlainText().contains("Файл справки не найден"));
}

TEST(TipsTest, FiveDifferentTipsInTurnAndTheStartupFlagIsKept) {
  QSet<QString> tips;
  // A set drops duplicates, so a size of 5 proves that the tips all differ.
  for (int i = 0; i < TipsWindow::kTipCount; ++i) tips.insert(QString::fromUtf8(TipsWindow::tip(i)));
  EXPECT_EQ(tips.size(), 5);
  EXPECT_FALSE(tips.contains(QString()));

  TipsWindow form;
  auto* text = form.findChild<QLabel*>("TipText");
  auto* next = form.findChild<QPushButton*>("NextTip");
  const QString first = text->text();
  // One click for each tip makes a full turn, so the check holds whichever tip the window opens
  // with.
  for (int i = 0; i < TipsWindow::kTipCount; ++i) next->click();
  EXPECT_EQ(text->text(), first) << "the sixth click comes back to the first tip";

  auto* atStartup = form.findChild<QCheckBox*>("ShowAtStartup");
  // The flag is read back through a static method, so it has to be kept outside the form. Both
  // directions are tried, and the test ends with it on.
  atStartup->setChecked(false);
  EXPECT_FALSE(TipsWindow::showAtStartup());
  atStartup->setChecked(true);
  EXPECT_TRUE(TipsWindow::showAtStartup());
}

TEST_F(DesktopTest, SoundsStaySilentWhileTheSignalIsOff) {
  start();
  QtShell sounds(ws().settings, ZAGADNIK_DATA);
  ws().settings.setFlag("CheckBox43", false);
  sounds.playSound("Applause");
  // Nothing is recorded as the last sound, so the request stopped at the flag.
  EXPECT_TRUE(sounds.lastSound().empty());
}

TEST(QtShellTest, MessageBoxesAnswerInRussian) {
  Settings settings;
  QtShell shell(settings, ZAGADNIK_DATA);
  struct Case {
    bool question;
    QString click;
    QStringList buttons;
    bool result;
  };
  const Case cases[] = {
      {true, "Да", {"Да", "Нет"}, true},
      {true, "Нет", {"Да", "Нет"}, false},
      {false, "ОК", {"ОК"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click.toStdString());
    QStringList seen;
    QString title;
    // The box runs its own event loop and blocks the caller, so the answer is queued beforehand:
    // the zero timer fires inside that loop, once the box is up. Capturing locals by reference
    // works because the call returns only after the box has closed.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      // The texts are collected before the click, which closes the box.
      for (QAbstractButton* b : box->buttons()) seen << b->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == c.click) return b->click();
      box->done(-1);  // no such button: the box goes anyway and the texts tell
    });
    bool result = false;
    if (c.question)
      result = shell.ask("Повторить?");
    else
      shell.message(MessageKind::Error, "Основной словарь не найден");
    // Button order depends on the platform's style, so both lists are sorted before comparing.
    seen.sort();
    QStringList expected = c.buttons;
    expected.sort();
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(title, QString("Загадник"));
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(DesktopTest, ChosenDictionaryServesTheNextFill) {
  // Set before start() and without wordswin.dct, so the program begins with no main dictionary and
  // says so.
  homeFiles = {"cross.cfg", "language.dat"};
  start();
  EXPECT_TRUE(shell.saw("Основной словарь не найден"));
  const auto other = home / "other.dct";
  std::filesystem::copy_file(std::filesystem::path(ZAGADNIK_DATA) / "wordswin.dct", other);
  // A path that does not exist must leave the dictionary marked as missing; only the real file
  // below clears the mark, without a restart.
  UseDictionary(ws(), (home / "absent.dct").string());
  EXPECT_TRUE(ws().dictionaryMissing);
  UseDictionary(ws(), other.string());
  EXPECT_FALSE(ws().dictionaryMissing);

  newClassicGrid();
  trigger("Solve_Btn");
  runFillToCompletion();
  // A finished fill shows that the chosen words are really in use, beyond the cleared flag.
  EXPECT_TRUE(ws().grid.GridFilled);
}

}  // namespace
}  // namespace zg::testing
