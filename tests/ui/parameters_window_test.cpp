/*
 * Exercises the parameters window through its real widgets and checks that controls and
 * ws.settings stay in step in both directions. The fixture builds the window at the first form()
 * or control() call, so values stored before that call are taken up while it is built; values
 * stored later need applySettings(). Controls are found by object name, which for a shown setting
 * is its key. User actions arrive as synthetic key and mouse events or clicks, and their effects
 * are read back from the settings, the widgets or the recorded shell messages.
 */
#include "ui/parameters_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>
#include <string>

#include "base/clock.h"
#include "base/painter.h"
#include "base/shell.h"
#include "fill/workspace.h"
#include "model/settings_file.h"
#include "ui/para_screenshots.h"
#include "ui/para_widgets.h"
#include "ui/qt_text.h"

namespace zg {
namespace {

// Widgets need a QApplication, and a process can hold just one, so an existing instance is reused.
// argc and argv are static because QApplication keeps referring to them for as long as it lives.
QApplication& App() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = QApplication::instance()
                                 ? static_cast<QApplication*>(QApplication::instance())
                                 : new QApplication(argc, argv);
  return *app;
}

// Types text into an edit key by key, as the user does (QTest's key clicks take ASCII only).
void Type(QLineEdit* edit, const QString& text) {
  for (QChar ch : text) {
    // The key code is 0 and the character travels in the event's text, which is what QLineEdit
    // inserts, so Cyrillic needs no key mapping. sendEvent delivers at once: when Type returns,
    // the edit and its slots have already run.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &release);
  }
}

// A Workspace whose home directory is a fresh temporary folder holding the shipped alphabets.
class ParaFormTest : public ::testing::Test {
 protected:
  // App() has to run before any widget is made, and homeDir and language.dat have to be in place
  // before form() builds the window. A test that wants a different start changes the settings or
  // the folder before its first form() or control() call.
  void SetUp() override {
    App();
    ASSERT_TRUE(home.isValid());
    ws.homeDir = home.path().toStdString();
    ASSERT_TRUE(QFile::copy(ZAGADNIK_DATA "/language.dat", home.filePath("language.dat")));
  }

  // Building is put off until first use so that a test can prepare ws beforehand. Later calls
  // return the same window, with whatever state the test has given it.
  ParametersWindow& form() {
    if (!form_) form_ = std::make_unique<ParametersWindow>(ws);
    return *form_;
  }
  // The lookup matches type as well as name, so a control of another class also comes back as
  // null. Asking for QWidget accepts whichever widget bears the name. The key is added to the
  // failure text because many tests call this in loops.
  template <class W>
  W* control(const char* key) {
    W* w = form().findChild<W*>(QString::fromLatin1(key));
    EXPECT_NE(w, nullptr) << key;
    return w;
  }

  RecordingShell shell;
  FixedClock clock{0};
  GridPainter painter;
  // Declared after shell, clock and painter because its initializer uses them.
  Workspace ws{shell, clock, painter};
  QTemporaryDir home;
  // Declared last and so destroyed first, while the workspace it was built on still exists.
  std::unique_ptr<ParametersWindow> form_;
};

TEST_F(ParaFormTest, IsAToolWindowWithSixPagesInOrder) {
  ParametersWindow& f = form();
  EXPECT_EQ(f.windowTitle(), Qs("Параметры"));
  EXPECT_EQ(f.size(), QSize(547, 396));
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::Tool));
  const char* names[] = {"Лексика", "Графика", "Сетки", "Сканворд1", "Сканворд2", "Прочее"};
  ASSERT_EQ(f.pages()->count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f.pages()->tabText(i), Qs(names[i]));
  EXPECT_EQ(f.pages()->currentIndex(), 0);
  // With the alphabet file present, opening the window must be silent.
  EXPECT_TRUE(shell.messages.empty());
}

// Every setting the window shows has a control named by its key; the settings the window does
// not show have none.
TEST_F(ParaFormTest, EveryShownSettingHasItsControl) {
  const std::set<std::string> notShown = {"CheckBox45", "CheckBox48", "SpinEdit32", "SpinEdit33",
                                          "SpinEdit34", "SpinEdit35", "SpinEdit42", "SpinEdit40",
                                          "CheckBox36", "CheckBox14", "TrackBar3",  "CheckBox7",
                                          "CheckBox5",  "Edit4"};
  // The walk checks both ways: a field added to Settings fails here until it gets a control or is
  // listed in notShown, and a listed field fails as soon as a control bears its name.
  for (const Settings::Field& field : Settings::fields()) {
    QWidget* w = form().findChild<QWidget*>(QString::fromLatin1(field.key));
    if (notShown.count(field.key))
      EXPECT_EQ(w, nullptr) << field.key;
    else
      EXPECT_NE(w, nullptr) << field.key;
  }
  // Names looked up on their own, among them radio buttons whose choice is stored under another
  // button's key: RadioButton13, for instance, is read through RadioButton11.
  for (const char* member :
       {"RadioButton2", "RadioButton3", "RadioButton7", "RadioButton9", "RadioButton10",
        "RadioButton12", "RadioButton13", "RadioButton15", "RadioButton16", "Button20", "Button21",
        "Button22", "Button3", "StaticText3", "StaticText8", "Image5", "Image6", "Image7"})
    EXPECT_NE(form().findChild<QWidget*>(member), nullptr) << member;
}

TEST_F(ParaFormTest, ApplyShowsTheSettings) {
  // The window is built first, with the default settings, so the values written below can reach
  // the controls only through applySettings().
  form();
  Settings& s = ws.settings;
  s.setFlag("CheckBox35", false);
  s.setNumber("SpinEdit39", 17);
  s.setText("Edit10", Cp("мой словарь.dct"));
  s.setText("Edit14", Cp("Спорт"));
  s.setNumber("ComboBox3", 2);
  s.setFlag("RadioButton15", true);
  s.setNumber("TrackBar2", 2);
  s.setNumber("Panel6", 0x123456);
  s.setRange("TrackBar9", {2, 5});
  s.setNumber("TrackBar4", 42);
  s.setText("RzFontComboBox1", "Courier New");
  form().applySettings();

  EXPECT_FALSE(control<QCheckBox>("CheckBox35")->isChecked());
  EXPECT_EQ(control<QSpinBox>("SpinEdit39")->value(), 17);
  EXPECT_EQ(control<QLineEdit>("Edit10")->text(), Qs("мой словарь.dct"));
  EXPECT_EQ(control<QLineEdit>("Edit14")->text(), Qs("Спорт"));
  EXPECT_EQ(control<QComboBox>("ComboBox3")->currentIndex(), 2);
  EXPECT_EQ(control<QLabel>("StaticText3")->text(), Qs("По оси Y"));
  EXPECT_TRUE(control<QRadioButton>("RadioButton15")->isChecked());
  EXPECT_FALSE(control<QRadioButton>("RadioButton14")->isChecked());
  EXPECT_EQ(control<QSlider>("TrackBar2")->value(), 2);
  EXPECT_EQ(control<ColourPanel>("Panel6")->colour(), 0x123456);
  EXPECT_EQ(control<LevelTrackBar>("TrackBar9")->span(), (LevelRange{2, 5}));
  // A handle's left edge stands at 100 for level 1 and 40 further right for each level after it:
  // level 2 gives 140, level 5 gives 100 + 4 * 40 = 260.
  EXPECT_EQ(control<QWidget>("Button8")->x(), 140);
  EXPECT_EQ(control<QWidget>("Button9")->x(), 260);
  EXPECT_EQ(control<QLabel>("StaticText8")->text(), "42");
  EXPECT_EQ(s.text("RzFontComboBox1"), "Courier New");  // kept even where the font is missing
  // Applying writes nothing back: the settings are what they were.
  EXPECT_EQ(s.number("SpinEdit39"), 17);
  EXPECT_EQ(s.range("TrackBar9"), (LevelRange{2, 5}));
}

TEST_F(ParaFormTest, LevelHandlesStandAtTheirLevels) {
  // Stored before the window exists, so this checks that building it places the handles without a
  // separate applySettings() call. Level 3 gives 100 + 2 * 40 = 180.
  ws.settings.setRange("TrackBar1", {1, 3});
  form();
  EXPECT_EQ(control<QWidget>("Button1")->x(), 100);
  EXPECT_EQ(control<QWidget>("Button2")->x(), 180);
  EXPECT_EQ(control<QWidget>("Button1")->size(), QSize(5, 12));
  EXPECT_EQ(control<QWidget>("Button19")->x(), 180);
}

TEST_F(ParaFormTest, ComboBox1StartsAt1000AndDrivesTheUsedWordsLimit) {
  // The stored 3000 must not survive: opening the window, which the next line does, puts both the
  // control and the setting back to 1000.
  ws.settings.setNumber("ComboBox1", 3000);
  QComboBox* count = control<QComboBox>("ComboBox1");
  EXPECT_EQ(count->currentText(), "1000");
  EXPECT_EQ(ws.settings.number("ComboBox1"), 1000);
  count->setCurrentIndex(count->findText("2500"));
  EXPECT_EQ(ws.settings.number("ComboBox1"), 2500);
  // The limit in the workspace follows at once, without saving or reopening.
  EXPECT_EQ(ws.usedWords.limit, 2500);
}

// Each control writes its setting the moment it changes, and says so.
TEST_F(ParaFormTest, ChangingAControlWritesTheSetting) {
  ParametersWindow& f = form();
  std::vector<QString> reported;
  QObject::connect(&f, &ParametersWindow::settingChanged,
                   [&](const QString& k) { reported.push_back(k); });
  Settings& s = ws.settings;

  // A click toggles, so this step relies on CheckBox35 being on by default.
  control<QCheckBox>("CheckBox35")->click();
  EXPECT_FALSE(s.flag("CheckBox35"));
  control<QSpinBox>("SpinEdit19")->setValue(12);
  EXPECT_EQ(s.number("SpinEdit19"), 12);
  QLineEdit* title = control<QLineEdit>("Edit5");
  title->clear();
  Type(title, Qs("Сканворд"));
  EXPECT_EQ(s.text("Edit5"), Cp("Сканворд"));
  control<QComboBox>("ComboBox2")->setCurrentIndex(1);
  EXPECT_EQ(s.number("ComboBox2"), 1);
  // A radio group is stored under its first button's key as a position counted from 1:
  // RadioButton13 in the group of RadioButton11 gives 3, and RadioButton7 in the group of
  // RadioButton6 gives 2.
  control<QRadioButton>("RadioButton13")->click();
  EXPECT_EQ(s.radio("RadioButton11"), 3);
  control<QRadioButton>("RadioButton7")->click();
  EXPECT_EQ(s.radio("RadioButton6"), 2);
  control<QSlider>("TrackBar5")->setValue(4);
  EXPECT_EQ(s.number("TrackBar5"), 4);
  control<QSlider>("TrackBar4")->setValue(55);
  EXPECT_EQ(s.number("TrackBar4"), 55);
  EXPECT_EQ(control<QLabel>("StaticText8")->text(), "55");
  control<QComboBox>("ComboBox3")->setCurrentIndex(3);
  EXPECT_EQ(s.number("ComboBox3"), 3);
  EXPECT_EQ(control<QLabel>("StaticText3")->text(), Qs("Нет симметрии"));

  // Only the presence of each key is checked, not order or number, since one action may report its
  // key several times, as text typed letter by letter can. Radio groups are reported under the
  // group's key, not the clicked button's.
  for (const char* key : {"CheckBox35", "SpinEdit19", "Edit5", "ComboBox2", "RadioButton11",
                          "RadioButton6", "TrackBar5", "TrackBar4", "ComboBox3"})
    EXPECT_NE(std::find(reported.begin(), reported.end(), QString(key)), reported.end()) << key;
}

// Drags a handle by mouse: press inside it, move by dx, release.
void Drag(QWidget* handle, int dx) {
  // Handles are 5 by 12 pixels, so (2, 6) lies well inside.
  QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(2, 6));
  // The event is a move with the left button held: no button caused it, but the left one is in the
  // pressed state. Its position is relative to the handle, so 2 + dx lies dx away from the press
  // point.
  QMouseEvent move(QEvent::MouseMove, QPointF(2 + dx, 6), handle->mapToGlobal(QPointF(2 + dx, 6)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &move);
  QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(2, 6));
}

TEST_F(ParaFormTest, DraggedHandlesSnapToLevels) {
  ws.settings.setRange("TrackBar1", {1, 3});
  QWidget* low = control<QWidget>("Button1");
  QWidget* high = control<QWidget>("Button2");
  struct Case {
    int target;  // where the move leaves the handle before the release
    // Resting places are 40 apart, from 100 to 260. Each one catches targets from 20 below it to
    // 19 above: 120 and 159 both come to 140, while 160 goes on to 180. Targets beyond the ends
    // stop at 100 or 260.
    int rest;
  };
  // Releases on both sides of each snapping boundary, and beyond the ends.
  const Case cases[] = {{119, 100}, {120, 140}, {159, 140}, {160, 180}, {199, 180},
                        {200, 220}, {239, 220}, {240, 260}, {300, 260}, {40, 100}};
  for (const Case& c : cases) {
    // The handle's left edge goes to the mouse position, so the press offset of 2 that Drag adds
    // is taken off here. From x = 180 and target 119, dx is -63; the move is at -61 inside the
    // handle, which is 119 in its parent. The start is read anew each time because the handle
    // rests where the previous case left it.
    Drag(high, c.target - 2 - high->x());
    EXPECT_EQ(high->x(), c.rest) << c.target;
    // The high handle may come down to the low one's level: resting at 100 gives {1, 1}.
    EXPECT_EQ(ws.settings.range("TrackBar1"), (LevelRange{1, LevelOfHandleLeft(c.rest)}))
        << c.target;
  }
  EXPECT_EQ(low->x(), 100);  // the other handle stays
}

TEST_F(ParaFormTest, LowHandleDraggedPastTheHighGivesAnOrderedRange) {
  ws.settings.setRange("TrackBar1", {1, 3});
  QWidget* low = control<QWidget>("Button1");
  // From 100 this moves the mouse to 262, which snaps to 260, level 5. The other handle is still
  // at level 3, so the handles have changed sides.
  Drag(low, 260 - low->x());
  EXPECT_EQ(low->x(), 260);
  // The range is stored smaller level first, whichever handle supplied it. Code that reads a range
  // can therefore count on its first value not exceeding the second.
  EXPECT_EQ(ws.settings.range("TrackBar1"), (LevelRange{3, 5}));
  EXPECT_EQ(control<LevelTrackBar>("TrackBar1")->span(), (LevelRange{3, 5}));

  // A section's handles drive only that section's range.
  QWidget* sectionHigh = control<QWidget>("Button13");  // TrackBar11, high
  Drag(sectionHigh, 100 - sectionHigh->x());
  EXPECT_EQ(ws.settings.range("TrackBar11"), (LevelRange{1, 1}));
  EXPECT_EQ(ws.settings.range("TrackBar1"), (LevelRange{3, 5}));
}

TEST_F(ParaFormTest, MovingWithoutPressingDoesNotDrag) {
  QWidget* low = control<QWidget>("Button4");
  const int before = low->x();
  // Neither the causing button nor the pressed state is set, unlike the move in Drag. The handle
  // must tell a drag from a pointer merely passing over it.
  QMouseEvent move(QEvent::MouseMove, QPointF(30, 6), low->mapToGlobal(QPointF(30, 6)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(low, &move);
  EXPECT_EQ(low->x(), before);
}

// The rule is rays >= length + 3, and the spin box just changed is the one corrected. The slider
// runs from 2 to rays - length - 1, so the distance of 3 is exactly what keeps its maximum from
// falling below its minimum.
TEST_F(ParaFormTest, RayCountAndLengthKeepTheirDistanceAndResetTheSlider) {
  QSpinBox* rays = control<QSpinBox>("SpinEdit13");
  QSpinBox* length = control<QSpinBox>("SpinEdit14");
  QSlider* slider = control<QSlider>("TrackBar6");
  EXPECT_EQ(slider->minimum(), 2);
  EXPECT_EQ(slider->maximum(), 7);
  EXPECT_EQ(slider->value(), 2);

  length->setValue(13);  // rays 12: the length goes back to 9
  EXPECT_EQ(length->value(), 9);
  EXPECT_EQ(ws.settings.number("SpinEdit14"), 9);
  // 12 - 9 - 1 = 2: at the smallest distance the slider has a single position.
  EXPECT_EQ(slider->maximum(), 2);

  rays->setValue(24);
  EXPECT_EQ(slider->minimum(), 2);
  // 24 - 9 - 1 = 14. The slider does not keep its old value of 2 but is set anew, and the new
  // value must reach the setting too.
  EXPECT_EQ(slider->maximum(), 14);
  EXPECT_EQ(slider->value(), 6);
  EXPECT_EQ(ws.settings.number("TrackBar6"), 6);

  rays->setValue(10);  // below length + 3: raised to 12
  EXPECT_EQ(rays->value(), 12);
  EXPECT_EQ(ws.settings.number("SpinEdit13"), 12);

  slider->setValue(2);
  EXPECT_EQ(ws.settings.number("TrackBar6"), 2);
}

TEST_F(ParaFormTest, LetterSettingsKeepOnlyWhatTheyAccept) {
  struct Case {
    const char* key;
    const char* typed;
    const char* kept;
  };
  // The three edits treat case differently: Edit2 turns a vowel into a capital, Edit1 refuses a
  // small letter instead of converting it, and Edit3 turns its text small and keeps the comma.
  const Case cases[] = {
      {"Edit2", "а", "А"}, {"Edit2", "о", "О"}, {"Edit2", "И", "И"}, {"Edit2", "б", ""},
      {"Edit2", "a", ""},  // a Latin a is no vowel of the list
      {"Edit1", "К", "К"}, {"Edit1", "к", ""},  {"Edit1", "7", ""},  {"Edit3", "ТОР,ок", "тор,ок"},
  };
  for (const Case& c : cases) {
    QLineEdit* edit = control<QLineEdit>(c.key);
    // All cases share one window, so a letter kept by the previous case would otherwise still be
    // there.
    edit->clear();
    Type(edit, Qs(c.typed));
    EXPECT_EQ(edit->text(), Qs(c.kept)) << c.key << " " << c.typed;
    EXPECT_EQ(ws.settings.text(c.key), Cp(c.kept)) << c.key << " " << c.typed;
  }
}

TEST_F(ParaFormTest, ApplyKeepsOnlyAcceptedLettersFromTheFile) {
  ws.settings.setText("Edit1", Cp("ж"));
  ws.settings.setText("Edit2", Cp("е"));
  ws.settings.setText("Edit3", Cp("АБ"));
  // Building the window applies the same rules to stored text as to typed text and writes the
  // result back: the small letter in Edit1 is dropped, Edit2 gets its capital and Edit3 its small
  // letters.
  form();
  EXPECT_EQ(ws.settings.text("Edit1"), "");
  EXPECT_EQ(ws.settings.text("Edit2"), Cp("Е"));
  EXPECT_EQ(ws.settings.text("Edit3"), Cp("аб"));
  EXPECT_TRUE(control<QLineEdit>("Edit2")->isEnabled());
}

TEST_F(ParaFormTest, VowelLimitIsEmptyAndDisabledForOtherLanguages) {
  ws.settings.setNumber("ComboBox2", 1);
  ws.settings.setText("Edit2", Cp("А"));
  QLineEdit* vowel = control<QLineEdit>("Edit2");
  // Building the window loaded the alphabet row chosen by ComboBox2 into the workspace; the letter
  // edits judge their input by that row.
  EXPECT_EQ(ws.alphabet.language, 1);
  EXPECT_FALSE(vowel->isEnabled());
  EXPECT_TRUE(vowel->text().isEmpty());
  EXPECT_EQ(ws.settings.text("Edit2"), "");
  // The first letter now comes from the English row.
  QLineEdit* first = control<QLineEdit>("Edit1");
  // This is the Latin K, a different character from the Cyrillic one accepted under the Russian
  // row, though they look alike.
  Type(first, "K");
  EXPECT_EQ(ws.settings.text("Edit1"), "K");
}

// The start-up read the same file just before and told the user; once is enough.
TEST_F(ParaFormTest, MissingAlphabetFileIsNotToldASecondTime) {
  // Has to come before form(): SetUp has already copied the file, and the window reads it while
  // being built.
  QFile::remove(home.filePath("language.dat"));
  form();
  EXPECT_FALSE(shell.saw("language.dat"));
}

TEST_F(ParaFormTest, ColourPanelTakesTheChosenColour) {
  ParametersWindow& f = form();
  QColor offered;
  std::optional<QColor> answer = QColor(0x11, 0x22, 0x33);
  // Stands in for the modal colour dialog, which would wait for a user. answer is captured by
  // reference, so the test can change the reply between clicks.
  f.setColourChooser([&](const QColor& initial) {
    offered = initial;
    return answer;
  });
  ColourPanel* lines = control<ColourPanel>("Panel7");  // blue, 0x00FF0000
  QTest::mouseClick(lines, Qt::LeftButton);
  EXPECT_EQ(offered, QColor(0, 0, 255));
  // Colour settings hold red in the lowest byte and blue in the third: (0x11, 0x22, 0x33) is
  // stored as 0x332211, and the initial 0x00FF0000 was offered as pure blue.
  EXPECT_EQ(ws.settings.number("Panel7"), 0x332211);
  EXPECT_EQ(lines->colour(), 0x332211);

  answer.reset();  // the dialog cancelled
  QTest::mouseClick(lines, Qt::LeftButton);
  EXPECT_EQ(ws.settings.number("Panel7"), 0x332211);
}

TEST_F(ParaFormTest, BrowseButtonsFillTheFileNames) {
  ParametersWindow& f = form();
  QString asked;
  QString answer;
  // Replaces the file dialog, records the filter it was given and returns answer; an empty string
  // means the user cancelled.
  f.setFileChooser([&](const QString& filter) {
    asked = filter;
    return answer;
  });
  struct Case {
    const char* button;
    const char* edit;
    const char* filter;
  };
  const Case cases[] = {
      {"Button20", "Edit10", "Файлы словарей (*.dct);;Все файлы (*)"},
      {"Button21", "Edit11", "Файлы \"черного списка\" (*.txt);;Все файлы (*)"},
      {"Button22", "Edit12", "Файлы использованных слов (*.txt);;Все файлы (*)"},
  };
  for (const Case& c : cases) {
    answer = Qs("/данные/") + c.edit + ".x";
    control<QPushButton>(c.button)->click();
    EXPECT_EQ(asked, Qs(c.filter));
    EXPECT_EQ(ws.settings.text(c.edit), ToCore(answer)) << c.button;
  }
  // Cancelling leaves the name; a name the settings file cannot hold is refused with a message.
  answer.clear();
  // Edit10 still holds the name from the first case, so a name wrongly cleared or replaced would
  // show.
  control<QPushButton>("Button20")->click();
  EXPECT_EQ(ws.settings.text("Edit10"), Cp("/данные/Edit10.x"));
  answer = Qs("/data/日本.dct");
  control<QPushButton>("Button20")->click();
  EXPECT_EQ(ws.settings.text("Edit10"), Cp("/данные/Edit10.x"));
  EXPECT_TRUE(shell.saw("日本.dct"));
}

TEST_F(ParaFormTest, SaveWritesASettingsFileThatReadsBackEqual) {
  control<QSpinBox>("SpinEdit1")->setValue(15);
  control<QCheckBox>("CheckBox43")->click();
  // Takes the high handle to level 5, which the file must give back as {1, 5}.
  Drag(control<QWidget>("Button2"), 260 - control<QWidget>("Button2")->x());
  QLineEdit* name = control<QLineEdit>("Edit16");
  name->clear();
  Type(name, Qs("Флот"));
  control<QPushButton>("Button3")->click();
  EXPECT_TRUE(shell.messages.empty());

  // A fresh Settings, so the values compared below come from the file and not from the window's
  // workspace.
  Settings back;
  StartupCopy startup;
  const SettingsLoadResult r = LoadSettingsFile(ws.homeDir, back, startup);
  ASSERT_TRUE(r.ok()) << r.message;
  for (const Settings::Field& field : Settings::fields()) {
    if (field.line == 0) continue;
    const std::string key = field.key;
    switch (field.kind) {
      case SettingKind::Range:
        EXPECT_EQ(back.range(key), ws.settings.range(key)) << key;
        break;
      case SettingKind::Text:
        EXPECT_EQ(back.text(key), ws.settings.text(key)) << key;
        break;
      default:
        EXPECT_EQ(back.number(key), ws.settings.number(key)) << key;
    }
  }
  // The loop alone would also pass if the controls had changed nothing, since both sides would
  // hold defaults. These literal values prove that the edits reached the file.
  EXPECT_EQ(back.number("SpinEdit1"), 15);
  EXPECT_TRUE(back.flag("CheckBox43"));
  EXPECT_EQ(back.range("TrackBar1"), (LevelRange{1, 5}));
  EXPECT_EQ(back.text("Edit16"), Cp("Флот"));
}

TEST_F(ParaFormTest, SaveFailureIsToldInRussian) {
  form();
  // The home "directory" is a file: nothing can be written into it.
  QFile blocker(home.filePath("not-a-dir"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Changed only after the window was built, so the alphabet was still read from the real folder.
  // The save must use homeDir as it stands at the click.
  ws.homeDir = home.filePath("not-a-dir").toStdString();
  control<QPushButton>("Button3")->click();
  // An assertion rather than an expectation, because the next line indexes the list.
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(shell.saw("Параметры не записаны"));
}

QRgb Pixel(const ArrowPreview* p, int x, int y) {
  // The mask drops the alpha byte so that pixels compare equal to plain 0xRRGGBB values.
  return p->image().pixel(x, y) & 0xFFFFFF;
}

TEST_F(ParaFormTest, ArrowPreviewsFollowTheShapeValues) {
  const QRgb black = 0x000000, white = 0xFFFFFF, silver = 0xC0C0C0;
  ArrowPreview* first = control<ArrowPreview>("Image5");
  // Defaults a = 10, b = 5: the shaft runs at y = 27 from x = 55 to 73.
  EXPECT_EQ(Pixel(first, 20, 20), silver);
  EXPECT_EQ(Pixel(first, 80, 10), white);
  EXPECT_EQ(Pixel(first, 60, 27), black);
  EXPECT_EQ(Pixel(first, 60, 47), white);
  // The shaft moves from y = 27 to y = 47. Both rows are checked, so a preview that drew the new
  // shaft without clearing the old one would fail.
  control<QSpinBox>("SpinEdit24")->setValue(0);
  EXPECT_EQ(Pixel(first, 60, 47), black);
  EXPECT_EQ(Pixel(first, 60, 27), white);

  // Preview 2, defaults c = 1, d = 10, e = 7: down from (9, 55) to (9, 82), then right to 23.
  ArrowPreview* second = control<ArrowPreview>("Image6");
  EXPECT_EQ(Pixel(second, 9, 70), black);
  EXPECT_EQ(Pixel(second, 12, 82), black);
  // Nine steps, from 1 to 10, shift the shaft by 18 pixels, two for each step: 9 + 18 = 27.
  control<QSpinBox>("SpinEdit26")->setValue(10);  // the shaft moves to x = 27
  EXPECT_EQ(Pixel(second, 9, 70), white);
  EXPECT_EQ(Pixel(second, 27, 70), black);

  // The arrow type widens the head's notch: with type 3 the head's back middle is open.
  ArrowPreview* third = control<ArrowPreview>("Image7");  // head tip at (102, 82), back at 94
  EXPECT_EQ(Pixel(third, 95, 84), black);
  control<QRadioButton>("RadioButton3")->click();
  EXPECT_EQ(ws.settings.radio("RadioButton1"), 3);
  EXPECT_EQ(Pixel(third, 95, 84), white);
  // Close to the tip the head stays filled, so the white pixel above is the notch and not a
  // missing head.
  EXPECT_EQ(Pixel(third, 100, 81), black);
}

TEST_F(ParaFormTest, ScreenshotsOfEveryPage) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  // The return value is the number of pages saved. Files are numbered from 1, and one that is
  // missing or unreadable loads as an image of width 0, which fails the size checks below.
  EXPECT_EQ(SaveParaFormScreenshots(ws, out.path()), 6);
  for (int n = 1; n <= 6; ++n) {
    QImage image(QDir(out.path()).filePath(QString("params-%1.png").arg(n)));
    EXPECT_EQ(image.width(), 547) << n;
    EXPECT_EQ(image.height(), 396) << n;
  }
}

}  // namespace
}  // namespace zg
