/*
 * Builds the six-page settings window and ties each control to a key in ws_.settings. The helpers
 * under "Bound controls" create a control, append a closure to show_ that loads it from the
 * settings, and connect a handler that stores the user's change. applySettings replays these
 * closures with applying_ set, which makes the handlers return early, and then refreshes whatever
 * depends on several settings. A user's change goes from handler to settings, then to dependent
 * controls, and leaves through changed() as settingChanged. Changes take effect in memory at once;
 * saveSettings writes them to disk.
 */
#include "ui/parameters_window.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

#include "base/textfile.h"
#include "fill/workspace.h"
#include "model/alphabet.h"
#include "model/settings_file.h"
#include "render/grid_renderer.h"
#include "render/metafile_export.h"
#include "ui/para_widgets.h"
#include "ui/qt_text.h"

namespace zg {

namespace {

constexpr int kWidth = 547;
constexpr int kHeight = 396;

QLabel* Label(QWidget* parent, const char* text) {
  return new QLabel(Qs(text), parent);
}

// Places a label by coordinates, for the page that works without layouts.
QLabel* LabelAt(QWidget* parent, const char* text, int x, int y, int w, int h = 16) {
  QLabel* l = Label(parent, text);
  l->setGeometry(x, y, w, h);
  return l;
}

// The filters of the open-file dialogs, written as "caption|pattern|caption|pattern".
QString DialogFilter(const char* pairs) {
  // Each pair becomes one Qt filter, and Qt takes the pattern from the brackets in the caption, so
  // the pattern half is skipped. "Файлы словарей (*.dct)|*.dct|Все файлы (*.*)|*.*" gives "Файлы
  // словарей (*.dct);;Все файлы (*)". A last caption without a pattern is dropped.
  const QStringList parts = Qs(pairs).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString caption = parts[i];
    // "*.*" means every file on the platform this comes from.
    filters << caption.replace("(*.*)", "(*)");
  }
  return filters.join(";;");
}

// Red goes into the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023, or
// 0x0080FF. Alpha is lost.
int BgrOf(const QColor& c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Cyrillic capitals А..Я are codes 192..223 in Windows-1251, their small letters 32 higher.
bool IsCyrillicCapital(unsigned char c) {
  return c >= 192 && c <= 223;
}
// No upper limit is needed, since the small letters run up to 255, the largest unsigned char.
bool IsCyrillicSmall(unsigned char c) {
  return c >= 224;
}

std::string LowerCyrillic(std::string s) {
  // The cast to unsigned char matters where char is signed: А would otherwise be -64 and fail the
  // range test.
  for (char& ch : s)
    if (IsCyrillicCapital(static_cast<unsigned char>(ch))) ch = static_cast<char>(ch + 32);
  return s;
}

// "Ограничить гласные": the vowel typed, as a capital, when it is one of А, Е, И, О.
std::string VowelOf(const std::string& typed) {
  // Empty or longer input gives an empty result, which filterText stores as no restriction.
  if (typed.size() != 1) return {};
  unsigned char c = static_cast<unsigned char>(typed[0]);
  // Folding to the capital first lets both cases match: "е" is 229, becomes 197 and equals "Е",
  // while "ю" matches nothing and is dropped.
  if (IsCyrillicSmall(c)) c = static_cast<unsigned char>(c - 32);
  const std::string vowel(1, static_cast<char>(c));
  for (const char* v : {"А", "Е", "И", "О"})
    if (vowel == Cp(v)) return vowel;
  return {};
}

}  // namespace

// The order matters. The pages come first, because they fill show_, edits_ and the member
// pointers; then the alphabet is loaded, because pageOf and filterText depend on it; applySettings
// comes last and uses all of them.
ParametersWindow::ParametersWindow(Workspace& ws, QWidget* parent)
    : ToolWindow("TParaForm", "Параметры", kWidth, kHeight, parent), ws_(ws) {
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  setFixedSize(kWidth, kHeight);

  // Colour panels and browse buttons reach the dialogs through these two members. A cancelled
  // colour dialog returns an invalid colour, which is turned into nullopt here.
  chooseColour_ = [this](const QColor& initial) -> std::optional<QColor> {
    QColor c = QColorDialog::getColor(initial, this);
    if (!c.isValid()) return std::nullopt;
    return c;
  };
  // Cancelling gives an empty string, which browseButton takes as no choice.
  chooseFile_ = [this](const QString& filter) {
    return QFileDialog::getOpenFileName(this, QString(), QString(), filter);
  };

  pages_ = new QTabWidget(this);
  // The pages end at 4 + 354 = 358, which leaves the strip below for the save button at 362.
  pages_->setGeometry(4, 4, kWidth - 8, kHeight - 42);
  // The order of these calls fixes the page numbers, and SaveParaFormScreenshots names its
  // pictures by them: "Сетки" becomes params-3.png.
  pages_->addTab(buildWordsPage(), Qs("Лексика"));
  pages_->addTab(buildPicturesPage(), Qs("Графика"));
  pages_->addTab(buildGridsPage(), Qs("Сетки"));
  pages_->addTab(buildScanwordPage1(), Qs("Сканворд1"));
  pages_->addTab(buildScanwordPage2(), Qs("Сканворд2"));
  pages_->addTab(buildOtherPage(), Qs("Прочее"));
  pages_->setCurrentIndex(0);

  auto* save = new QPushButton(Qs("Записать параметры"), this);
  save->setObjectName("Button3");
  save->setGeometry((kWidth - 160) / 2, kHeight - 34, 160, 26);
  connect(save, &QPushButton::clicked, this, [this] { saveSettings(); });
  // What the button did stays in view until a setting changes again.
  savedNote_ = new QLabel(this);
  savedNote_->setObjectName("SavedNote");
  savedNote_->setGeometry((kWidth + 160) / 2 + 8, kHeight - 34, (kWidth - 160) / 2 - 12, 26);
  // changed() stays silent while applying_ is set, so replaying the settings into the controls
  // does not clear the note.
  connect(this, &ParametersWindow::settingChanged, savedNote_, &QLabel::clear);

  // The language is applied first and its alphabet loaded; it counts until the next start.
  const int language = ws_.settings.number("ComboBox2");
  const std::string languageFile = JoinPath(ws_.homeDir, "language.dat");
  switch (LoadAlphabet(languageFile, language, ws_.alphabet)) {
    case AlphabetLoad::Ok:
      break;
    case AlphabetLoad::FileMissing:
      // The start-up read the same file a moment ago and has told the user already.
      break;
    // Both failures are reported, and the window still opens with the alphabet that ws_ holds.
    case AlphabetLoad::SectionMissing:
    case AlphabetLoad::Damaged:
      ws_.shell->message(MessageKind::Error, "В файле алфавитов " + languageFile +
                                                 " нет алфавита " +
                                                 kLanguageSections[static_cast<size_t>(language)] +
                                                 " или он повреждён; оставлен прежний алфавит.");
      break;
  }
  // The count of recently used words starts at 1000 in every run.
  ws_.settings.setNumber("ComboBox1", 1000);
  ws_.usedWords.limit = 1000;
  applySettings();
}

ParametersWindow::~ParametersWindow() = default;

// Texts made of puzzle words or letters use the code page of the loaded alphabet, not of the
// language now chosen in ComboBox2. Edit2 stays with Cp1251, because VowelOf works with the codes
// of that page.
CodePage ParametersWindow::pageOf(const std::string& key) const {
  if (key == "Edit1" || key == "Edit3" || key == "Edit8" || key == "Edit9")
    return CodePageOfLanguage(ws_.alphabet.language);
  return CodePage::Cp1251;
}

// Handlers report through here after storing the value, so a receiver of settingChanged can read
// the new setting.
void ParametersWindow::changed(const char* key) {
  if (!applying_) emit settingChanged(QString::fromLatin1(key));
}

// --- Bound controls --------------------------------------------------------------------------

QCheckBox* ParametersWindow::flagBox(QWidget* parent, const char* key, const char* caption) {
  // The pattern of all bound controls: the key is object name and setting name at once, one
  // closure loads the control and one handler stores it. The closures keep the pointer and not a
  // copy of the text, so key must outlive the window, as string literals do.
  auto* box = new QCheckBox(Qs(caption), parent);
  box->setObjectName(key);
  show_.push_back([this, box, key] { box->setChecked(ws_.settings.flag(key)); });
  connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
    if (applying_) return;
    ws_.settings.setFlag(key, on);
    changed(key);
  });
  return box;
}

QSpinBox* ParametersWindow::numberBox(QWidget* parent, const char* key) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(key);
  auto [lo, hi] = ws_.settings.bounds(key);
  // Bounds of 0 and 0 stand for no limits. Taken literally they would pin the spin box at 0.
  if (lo == 0 && hi == 0) {
    lo = std::numeric_limits<int>::min();
    hi = std::numeric_limits<int>::max();
  }
  // The range is set before the signal is connected. With a lower bound above 0 the box raises its
  // value at once, and the handler could then overwrite the stored setting.
  spin->setRange(lo, hi);
  spin->setFixedWidth(56);
  show_.push_back([this, spin, key] { spin->setValue(ws_.settings.number(key)); });
  connect(spin, &QSpinBox::valueChanged, this, [this, key](int value) {
    if (applying_) return;
    ws_.settings.setNumber(key, value);
    const std::string k = key;
    // Rays, ray length and TrackBar6 are shown together, so a change to either number reloads all
    // three from the settings.
    if (k == "SpinEdit13" || k == "SpinEdit14") showCircular();
    // Text comparison works as number comparison only between keys of equal length. "SpinEdit3"
    // also sorts between these two limits, and the length test keeps it out.
    if (k >= "SpinEdit24" && k <= "SpinEdit31" && k.size() == 10) redrawPreviews();
    if (k == "SpinEdit37") redrawPreviews();
    changed(key);
  });
  return spin;
}

QSlider* ParametersWindow::positionBar(QWidget* parent, const char* key) {
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setObjectName(key);
  const auto [lo, hi] = ws_.settings.bounds(key);
  bar->setRange(lo, hi);
  bar->setPageStep(1);
  bar->setTickPosition(QSlider::TicksBelow);
  // Ranges wider than 20 get a tick every 10 steps, so that the marks do not run together; a range
  // of 0..20 still gets one per step.
  bar->setTickInterval(hi - lo > 20 ? 10 : 1);
  // The bounds are asked for again on each replay, as they need not be those of the time the bar
  // was built. The range goes first because a slider clamps its value to the range in force.
  show_.push_back([this, bar, key] {
    const auto [l, h] = ws_.settings.bounds(key);
    bar->setRange(l, h);
    bar->setValue(ws_.settings.number(key));
  });
  connect(bar, &QSlider::valueChanged, this, [this, key](int value) {
    if (applying_) return;
    ws_.settings.setNumber(key, value);
    // TrackBar4 has its number in a label beside it, which must follow the bar.
    if (std::string_view(key) == "TrackBar4") showControlLevel();
    changed(key);
  });
  return bar;
}

QLineEdit* ParametersWindow::textEdit(QWidget* parent, const char* key) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(key);
  // filterText, browseButton and applySettings find the edit by its key here; their at() calls
  // throw for a key that was not registered.
  edits_[key] = edit;
  show_.push_back(
      [this, edit, key] { edit->setText(FromCore(ws_.settings.text(key), pageOf(key))); });
  // textChanged also fires for setText from code, so a name put in by browseButton is stored by
  // the same path as typing.
  connect(edit, &QLineEdit::textChanged, this, [this, key] {
    if (!applying_) filterText(key, true);
  });
  return edit;
}

// The change handler of every text: the letter settings keep only what they accept, "Во всех
// словах есть" lowers Cyrillic capitals, the others are taken as typed.
void ParametersWindow::filterText(const char* key, bool notify) {
  // Takes the text as code page bytes, filters it, writes it back if the filter changed it, and
  // stores the result. A Д typed into Edit3 is byte 196, becomes 228, and both the edit and the
  // setting end up with д. applySettings passes notify as false to tidy loaded values without
  // reporting a change.
  QLineEdit* edit = edits_.at(key);
  const std::string k = key;
  const CodePage cp = pageOf(k);
  const std::string typed = ToCore(edit->text(), cp);
  std::string kept = typed;
  if (k == "Edit1") kept = FilterFirstLetter(ws_.alphabet, typed);
  if (k == "Edit2") kept = VowelOf(typed);
  if (k == "Edit3") kept = LowerCyrillic(typed);
  if (kept != typed) {
    // setText moves the cursor to the end, so the old place is put back, limited to the new
    // length. The blocker stops textChanged from entering this function again.
    const int cursor = edit->cursorPosition();
    QSignalBlocker block(edit);
    edit->setText(FromCore(kept, cp));
    edit->setCursorPosition(std::min(cursor, static_cast<int>(edit->text().size())));
  }
  ws_.settings.setText(key, kept);
  if (notify) changed(key);
}

// Builds one exclusive group. Each button loads and stores its own key, but a change is reported
// under firstKey, so a receiver sees the group as one setting: choosing RadioButton10 reports
// RadioButton8.
QWidget* ParametersWindow::radioGroup(QWidget* parent, const char* firstKey,
                               const std::vector<const char*>& keys,
                               const std::vector<const char*>& captions) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* group = new QButtonGroup(holder);
  for (size_t i = 0; i < keys.size(); ++i) {
    auto* radio = new QRadioButton(Qs(captions[i]), holder);
    const char* key = keys[i];
    radio->setObjectName(key);
    group->addButton(radio);
    layout->addWidget(radio);
    // Qt ignores unchecking the checked button of an exclusive group. It goes off when the button
    // whose flag is set is checked, whatever the order of the replay.
    show_.push_back([this, radio, key] { radio->setChecked(ws_.settings.flag(key)); });
    connect(radio, &QRadioButton::toggled, this, [this, key, firstKey](bool on) {
      // One choice toggles two buttons, one off and one on. Acting just on the one that goes on
      // gives a single store and a single report.
      if (applying_ || !on) return;
      ws_.settings.setFlag(key, true);
      if (std::string_view(firstKey) == "RadioButton1") redrawPreviews();
      changed(firstKey);
    });
  }
  return holder;
}

// ComboBox1 stores the number shown, other boxes the index: picking the third entry stores 1500
// for ComboBox1 but 2 for ComboBox3. The order of items is therefore part of the setting's meaning
// and must not be changed.
QComboBox* ParametersWindow::choiceBox(QWidget* parent, const char* key,
                                const std::vector<const char*>& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(key);
  // The items go in before the signal is connected, because the first one added selects itself and
  // would otherwise be stored as a choice.
  for (const char* item : items) combo->addItem(Qs(item));
  const bool isCount = std::string_view(key) == "ComboBox1";
  show_.push_back([this, combo, key, isCount] {
    const int value = ws_.settings.number(key);
    // findText gives -1 for a count that is not in the list, which leaves the box without a
    // selection.
    combo->setCurrentIndex(isCount ? combo->findText(QString::number(value)) : value);
  });
  connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, key, isCount](int index) {
    if (applying_ || index < 0) return;
    if (isCount) {
      // The used-words limit follows the count at once.
      const int count = combo->itemText(index).toInt();
      ws_.settings.setNumber(key, count);
      // The limit is read back from the settings, so both agree even if the stored number differs
      // from the one picked.
      ws_.usedWords.limit = ws_.settings.number(key);
    } else {
      ws_.settings.setNumber(key, index);
    }
    if (combo == symmetry_) symmetryText_->setText(combo->currentText());
    changed(key);
  });
  return combo;
}

ColourPanel* ParametersWindow::colourPanel(QWidget* parent, const char* key) {
  auto* panel = new ColourPanel(key, parent);
  panel->setFixedSize(34, 18);
  show_.push_back([this, panel, key] { panel->setColour(ws_.settings.number(key)); });
  // The dialog starts with the panel's colour. After a choice the panel shows what the settings
  // hold; setColour emits nothing, so this does not start a second round.
  connect(panel, &ColourPanel::clicked, this, [this, panel, key] {
    const std::optional<QColor> chosen = chooseColour_(ColourOfSetting(panel->colour()));
    if (!chosen || !chosen->isValid()) return;
    ws_.settings.setNumber(key, BgrOf(*chosen));
    panel->setColour(ws_.settings.number(key));
    changed(key);
  });
  return panel;
}

// The handles are created after the bar so that they lie above it and get the mouse. All three
// share one parent, since handle positions are read in its coordinates: the bar covers 84 to 280
// and the handles rest between 100 and 260.
void ParametersWindow::levelRow(QWidget* parent, const char* key, const char* lowKey, const char* highKey,
                         int y) {
  auto* bar = new LevelTrackBar(key, parent);
  bar->setGeometry(84, y, 196, 22);
  auto* low = new LevelHandle(lowKey, parent);
  auto* high = new LevelHandle(highKey, parent);
  // These places hold until the first replay moves the handles to the stored range.
  low->move(HandleLeftOfLevel(1), y + 4);
  high->move(HandleLeftOfLevel(3), y + 4);
  levels_.push_back({key, bar, low, high});
  show_.push_back([this, bar, low, high, key] {
    const LevelRange r = ws_.settings.range(key);
    bar->setSpan(r);
    low->moveToLevel(r.low);
    high->moveToLevel(r.high);
  });
  // Both handles use the same handler, which reads both positions, so it does not matter which one
  // moved or whether they crossed. There is no applying_ test because moveToLevel does not emit
  // released.
  auto onRelease = [this, bar, low, high, key] {
    ws_.settings.setRange(key, RangeOfHandles(low->x(), high->x()));
    bar->setSpan(ws_.settings.range(key));
    changed(key);
  };
  connect(low, &LevelHandle::released, this, onRelease);
  connect(high, &LevelHandle::released, this, onRelease);
}

QPushButton* ParametersWindow::browseButton(QWidget* parent, const char* key, const char* editKey,
                                     const char* filter) {
  auto* button = new QPushButton(Qs(".."), parent);
  button->setObjectName(key);
  button->setFixedSize(22, 20);
  // The filter is converted once here, and the closure keeps its own copy.
  const QString qtFilter = DialogFilter(filter);
  connect(button, &QPushButton::clicked, this, [this, editKey, qtFilter] {
    const QString name = chooseFile_(qtFilter);
    if (name.isEmpty()) return;
    // The settings file keeps names in its 8-bit code page; a name it cannot hold would be
    // stored broken and the file never found again.
    if (FromCore(ToCore(name)) != name) {
      ws_.shell->message(MessageKind::Error,
                         "Имя файла " + name.toStdString() +
                             " содержит знаки, которые нельзя записать в файл параметров. "
                             "Выберите файл с другим именем.");
      return;
    }
    // Storing and reporting happen through textChanged. Picking the name that is already there
    // changes nothing and reports nothing.
    edits_.at(editKey)->setText(name);
  });
  return button;
}

// --- Pages -----------------------------------------------------------------------------------

QWidget* ParametersWindow::buildWordsPage() {
  // This page is placed by coordinates, because the level handles take their meaning from pixel
  // positions. Later children lie above earlier ones, so the order of creation counts as well.
  auto* page = new QWidget;
  // The level ranges: handle positions are counted from the left of this panel; the section
  // flags and names stand on the page to its left.
  constexpr int kPanelLeft = 24;
  auto* levels = new QWidget(page);
  levels->setGeometry(kPanelLeft, 2, 284, 232);
  LabelAt(levels, "Уровень сложности лексики", 84, 0, 196)->setAlignment(Qt::AlignCenter);
  for (int level = 1; level <= 5; ++level) {
    // The label is 13 pixels wide and starts 4 before the handle position, so its middle falls on
    // the middle of the 5 pixel handle.
    QLabel* mark = LabelAt(levels, "", HandleLeftOfLevel(level) - 4, 14, 13, 14);
    mark->setText(QString::number(level));
    mark->setAlignment(Qt::AlignCenter);
  }
  static const char* kBars[] = {"TrackBar1",  "TrackBar7",  "TrackBar8",  "TrackBar9", "TrackBar10",
                                "TrackBar11", "TrackBar12", "TrackBar13", "TrackBar14"};
  // Two handles per row, the low one first. Button3 is left out because the save button has that
  // name.
  static const char* kHandles[] = {"Button1",  "Button2",  "Button4",  "Button5",  "Button6",
                                   "Button7",  "Button8",  "Button9",  "Button10", "Button11",
                                   "Button12", "Button13", "Button14", "Button15", "Button16",
                                   "Button17", "Button18", "Button19"};
  static const char* kUse[] = {"CheckBox49", "CheckBox50", "CheckBox51", "CheckBox52", "CheckBox53",
                               "CheckBox54", "CheckBox55", "CheckBox56", "CheckBox57"};
  static const char* kNames[] = {"Edit13", "Edit14", "Edit15", "Edit16",
                                 "Edit17", "Edit18", "Edit19", "Edit20"};
  // Row 0 has a fixed caption, the others an editable name, hence kNames[row - 1]. Row 2, for
  // example, has y 72 and takes TrackBar8, CheckBox51, Edit14 and the handles Button6 and Button7.
  for (int row = 0; row < 9; ++row) {
    const int y = 28 + row * 22;
    flagBox(page, kUse[row], "")->setGeometry(4, y + 5, 16, 16);
    if (row == 0) {
      LabelAt(page, "Основной", 23, y + 5, 84);
    } else {
      QLineEdit* name = textEdit(page, kNames[row - 1]);
      name->setFrame(false);
      // The name ends just before the bar, which starts at 24 + 84 = 108 on the page. It overlaps
      // the levels panel and can be clicked because it was created after it.
      name->setGeometry(21, y + 4, kPanelLeft + 84 - 22, 18);
    }
    levelRow(levels, kBars[row], kHandles[2 * row], kHandles[2 * row + 1], y);
  }

  // Below the levels: the recently used words and the blacklist, and the key word.
  QCheckBox* recent = flagBox(page, "CheckBox3", "Не использовать последние");
  recent->move(4, 236);
  // The size must be settled here, since the count box is placed from the right edge of this check
  // box and the word after it from the count box.
  recent->adjustSize();
  QComboBox* count = choiceBox(page, "ComboBox1", {"500", "1000", "1500", "2000", "2500", "3000"});
  count->setGeometry(recent->geometry().right() + 4, 234, 58, 20);
  LabelAt(page, "слов", count->geometry().right() + 4, 236, 36);
  flagBox(page, "CheckBox16", "Не использовать  слова из \"черного списка\"")
      ->setGeometry(4, 258, 300, 18);
  LabelAt(page, "Ключевое слово", 4, 284, 100);
  QLineEdit* key = textEdit(page, "Edit8");
  key->setMaxLength(15);
  key->setGeometry(108, 282, 196, 20);
  textEdit(page, "Edit9")->setGeometry(108, 304, 196, 20);

  // The right column: language, letter filters and the files.
  constexpr int x = 314, w = 218;
  LabelAt(page, "Язык", x, 6, 40);
  choiceBox(page, "ComboBox2",
            {"русский", "английский", "литовский", "узбекский-1", "узбекский-2", "кыргызский"})
      ->setGeometry(x + 44, 3, w - 44, 20);
  LabelAt(page, "Слова начинаются с ", x, 32, 150);
  QLineEdit* first = textEdit(page, "Edit1");
  first->setMaxLength(1);
  first->setAlignment(Qt::AlignCenter);
  first->setGeometry(x + w - 26, 30, 26, 20);
  LabelAt(page, "Ограничить гласные", x, 56, 150);
  QLineEdit* vowel = textEdit(page, "Edit2");
  // VowelOf accepts exactly one character, so a longer text would be emptied.
  vowel->setMaxLength(1);
  vowel->setAlignment(Qt::AlignCenter);
  vowel->setGeometry(x + w - 26, 54, 26, 20);
  LabelAt(page, "Во всех словах есть", x, 80, w);
  textEdit(page, "Edit3")->setGeometry(x, 96, w, 20);
  flagBox(page, "CheckBox4", "Анаграммы")->setGeometry(x, 122, w, 18);
  flagBox(page, "CheckBox58", "Только слова с определениями")->setGeometry(x, 142, w, 18);

  struct FileRow {
    const char* caption;
    const char* edit;
    const char* button;
    const char* filter;
  };
  const FileRow files[] = {
      {"Файл словаря", "Edit10", "Button20", "Файлы словарей (*.dct)|*.dct|Все файлы (*.*)|*.*"},
      {"Файл \"черного списка\"", "Edit11", "Button21",
       "Файлы \"черного списка\" (*.txt)|*.txt|Все файлы (*.*)|*.*"},
      {"Файл последних использованных", "Edit12", "Button22",
       "Файлы использованных слов (*.txt)|*.txt|Все файлы (*.*)|*.*"},
  };
  int y = 166;
  // Each file takes 44 pixels: 16 for the caption, 20 for the edit and 8 of space. The rows start
  // at 166, 210 and 254. The key in f.edit ties the button to the edit it fills, so the edit must
  // be created first if the button is to find it.
  for (const FileRow& f : files) {
    LabelAt(page, f.caption, x, y, w);
    textEdit(page, f.edit)->setGeometry(x, y + 16, w - 26, 20);
    browseButton(page, f.button, f.edit, f.filter)->move(x + w - 22, y + 16);
    y += 44;
  }
  return page;
}

QWidget* ParametersWindow::buildPicturesPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(4, 6, 4, 6);
  grid->setSpacing(4);
  // Gives the group boxes of this page the same narrow margins, so that three columns fit the
  // fixed window width.
  auto form = [](QGroupBox* box) {
    auto* f = new QFormLayout(box);
    f->setContentsMargins(6, 4, 6, 4);
    f->setHorizontalSpacing(4);
    f->setVerticalSpacing(4);
    return f;
  };

  auto* colours = new QGroupBox(Qs("Цвета"), page);
  QFormLayout* cf = form(colours);
  cf->addRow(Qs("Окна"), colourPanel(colours, "Panel1"));
  cf->addRow(Qs("Линии"), colourPanel(colours, "Panel2"));
  cf->addRow(Qs("Стрелки"), colourPanel(colours, "Panel7"));
  auto* cells = new QGroupBox(Qs("Клетки"), page);
  QFormLayout* kf = form(cells);
  kf->addRow(Qs("Обычные"), colourPanel(cells, "Panel5"));
  kf->addRow(Qs("Фиксированные"), colourPanel(cells, "Panel6"));
  kf->addRow(Qs("С вопросами"), colourPanel(cells, "Panel8"));
  grid->addWidget(colours, 0, 0);
  grid->addWidget(cells, 1, 0);

  auto* drawing = new QGroupBox(page);
  QFormLayout* df = form(drawing);
  // The first entry names std::pair so that the type of the list can be deduced; whichever entry
  // stands first has to keep it.
  for (auto [caption, key] : {std::pair{"Толщина линий", "SpinEdit18"},
                              {"Размер шрифта", "SpinEdit19"},
                              {"Скругление клеток", "SpinEdit20"},
                              {"Толщина стрелок", "SpinEdit38"},
                              {"Размер клеток", "SpinEdit41"},
                              {"Интерлиньяж", "SpinEdit43"}}) {
    QSpinBox* spin = numberBox(drawing, key);
    spin->setFixedWidth(44);
    df->addRow(Qs(caption), spin);
  }
  auto* font = new QFontComboBox(drawing);
  font->setObjectName("RzFontComboBox1");
  font->setMaximumWidth(150);
  // The font box has no helper of its own but follows the same pattern: a closure to load it, an
  // applying_ test and a store under its key.
  show_.push_back([this, font] {
    font->setCurrentFont(QFont(FromCore(ws_.settings.text("RzFontComboBox1"))));
  });
  connect(font, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
    if (applying_) return;
    ws_.settings.setText("RzFontComboBox1", ToCore(f.family()));
    changed("RzFontComboBox1");
  });
  df->addRow(font);
  df->addRow(flagBox(drawing, "CheckBox6", "Обводка"));
  df->addRow(flagBox(drawing, "CheckBox13", "Показывать номера"));
  df->addRow(flagBox(drawing, "CheckBox47", "Только \"скелет\""));
  grid->addWidget(drawing, 0, 1, 2, 1);

  // The export files, without a frame: the captions need the width.
  auto* files = new QWidget(page);
  auto* ff = new QVBoxLayout(files);
  ff->setContentsMargins(2, 8, 0, 4);
  ff->addWidget(flagBox(files, "CheckBox1", "Создавать .BMP файл"));
  // WMF has no sound writer on this system: the setting stands for the enhanced metafile.
  QCheckBox* metafile = flagBox(files, "CheckBox2", "Создавать .EMF файл (вместо .WMF)");
  // section(": ", 1) keeps what follows the first colon and space of kNoWmfMessage, so the tooltip
  // gives the reason behind a shorter opening. If that message lost its separator, the reason
  // would be empty.
  metafile->setToolTip(QString::fromUtf8("Файлы WMF не записываются: ") + QString::fromUtf8(kNoWmfMessage).section(": ", 1));
  ff->addWidget(metafile);
  ff->addWidget(flagBox(files, "CheckBox18", "Создавать .HTM файл"));
  ff->addWidget(flagBox(files, "CheckBox39", "Ответы в отдельный файл"));
  ff->addSpacing(8);
  ff->addWidget(Label(files, "Заголовок HTM-файла"));
  ff->addWidget(textEdit(files, "Edit5"));
  ff->addStretch();
  grid->addWidget(files, 0, 2, 2, 1);
  grid->setColumnStretch(2, 1);
  return page;
}

QWidget* ParametersWindow::buildGridsPage() {
  auto* page = new QWidget;
  auto* outer = new QHBoxLayout(page);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->setSpacing(6);

  auto* sizes = new QGroupBox(page);
  auto* g = new QGridLayout(sizes);
  g->setContentsMargins(6, 4, 6, 4);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(3);
  g->addWidget(Label(sizes, "Высота"), 0, 1, Qt::AlignCenter);
  g->addWidget(Label(sizes, "Ширина"), 0, 2, Qt::AlignCenter);
  // Narrows the spin boxes from numberBox so that two columns fit beside the captions.
  auto spin = [&](const char* key) {
    QSpinBox* s = numberBox(sizes, key);
    s->setFixedWidth(46);
    return s;
  };
  struct SizeRow {
    const char* caption;
    const char* height;
    const char* width;
  };
  const SizeRow rows[] = {
      {"Классический", "SpinEdit1", "SpinEdit2"},
      {"Двойной", "SpinEdit3", "SpinEdit4"},
      {"Сканворд", "SpinEdit5", "SpinEdit6"},
      {"Циклокроссворд - 4", "SpinEdit7", "SpinEdit8"},
      {"Циклокроссворд - 6", "SpinEdit9", "SpinEdit10"},
      {"Эстонский", "SpinEdit11", "SpinEdit12"},
      {"Линейный", "SpinEdit15", "SpinEdit16"},
      {"Филлворд", "SpinEdit21", "SpinEdit22"},
  };
  int r = 1;
  // r goes on counting after the loop: the eight sizes fill rows 1 to 8, and the linear classic
  // type, which has a length only, takes rows 9 and 10.
  for (const SizeRow& row : rows) {
    g->addWidget(Label(sizes, row.caption), r, 0);
    g->addWidget(spin(row.height), r, 1);
    g->addWidget(spin(row.width), r, 2);
    ++r;
  }
  g->addWidget(Label(sizes, "Линейный классический"), r, 0, 1, 2);
  ++r;
  g->addWidget(Label(sizes, "Длина"), r, 1, Qt::AlignRight);
  g->addWidget(spin("SpinEdit17"), r, 2);
  // The empty row below takes the spare height, which keeps the others close together.
  g->setRowStretch(r + 1, 1);
  outer->addWidget(sizes);

  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  auto* circular = new QGroupBox(Qs("Круговой"), page);
  auto* cg = new QGridLayout(circular);
  cg->setContentsMargins(6, 2, 6, 2);
  cg->setVerticalSpacing(2);
  cg->addWidget(Label(circular, "Количество лучей"), 0, 0, 1, 2);
  // These three controls are kept as members because showCircular reloads them together.
  rays_ = numberBox(circular, "SpinEdit13");
  rays_->setFixedWidth(46);
  cg->addWidget(rays_, 0, 2);
  cg->addWidget(Label(circular, "Длина лучей"), 1, 0, 1, 2);
  rayLength_ = numberBox(circular, "SpinEdit14");
  rayLength_->setFixedWidth(46);
  cg->addWidget(rayLength_, 1, 2);
  circular_ = positionBar(circular, "TrackBar6");
  cg->addWidget(circular_, 2, 0, 1, 3);
  cg->addWidget(Label(circular, "от центра"), 3, 0);
  cg->addWidget(Label(circular, "к центру"), 3, 2, Qt::AlignRight);
  right->addWidget(circular);

  auto* automatic = new QGroupBox(Qs("Создавать автоматически"), page);
  auto* al = new QVBoxLayout(automatic);
  al->setContentsMargins(6, 2, 6, 2);
  al->setSpacing(0);
  for (auto [key, caption] : {std::pair{"CheckBox8", "Классический"},
                              {"CheckBox12", "Двойной"},
                              {"CheckBox15", "Сканворд"},
                              {"CheckBox9", "Циклокроссворд - 4"},
                              {"CheckBox10", "Циклокроссворд - 6"},
                              {"CheckBox11", "Эстонский"},
                              {"CheckBox20", "Филлворд"}})
    al->addWidget(flagBox(automatic, key, caption));
  right->addWidget(automatic);

  auto* symmetry = new QHBoxLayout;
  symmetry->addWidget(Label(page, "Симметрия"));
  // The handler made in choiceBox compares with symmetry_ when it fires, not when it is made, so
  // setting the member after the call is early enough. symmetryText_ has to exist before the user
  // can change the box.
  symmetry_ =
      choiceBox(page, "ComboBox3", {"По обеим осям", "По оси X", "По оси Y", "Нет симметрии"});
  symmetry->addWidget(symmetry_, 1);
  // StaticText3 lies over the combo box's text and shows the chosen item; the combo box's own
  // text is drawn invisible, its list keeps the usual colours.
  symmetryText_ = new QLabel(symmetry_);
  symmetryText_->setObjectName("StaticText3");
  // Clicks pass through the label to the combo box, which would otherwise not open where the text
  // lies.
  symmetryText_->setAttribute(Qt::WA_TransparentForMouseEvents);
  symmetryText_->move(6, 0);
  // The usual colours are saved before the text is made transparent. The list and the label get
  // them back explicitly, since both would otherwise take over the invisible text from the combo
  // box.
  QPalette list = symmetry_->view()->palette();
  QPalette hidden = symmetry_->palette();
  hidden.setColor(QPalette::ButtonText, Qt::transparent);
  hidden.setColor(QPalette::Text, Qt::transparent);
  symmetry_->setPalette(hidden);
  symmetry_->view()->setPalette(list);
  symmetryText_->setPalette(list);
  // eventFilter keeps the label on the text field whenever the combo box changes its size.
  symmetry_->installEventFilter(this);
  right->addLayout(symmetry);
  right->addStretch();
  outer->addLayout(right, 1);
  return page;
}

QWidget* ParametersWindow::buildScanwordPage1() {
  auto* page = new QWidget;
  auto* outer = new QGridLayout(page);
  outer->setContentsMargins(6, 4, 6, 4);
  outer->setSpacing(4);

  // The fourteen arrow kinds: "Вправо" (1..7) in the first row, "Вниз" (8..14) in the second.
  auto* arrows = new QGroupBox(Qs("Использовать стрелки"), page);
  auto* ag = new QGridLayout(arrows);
  ag->setContentsMargins(6, 2, 6, 2);
  ag->setSpacing(2);
  static const char* kArrowKeys[] = {"CheckBox21", "CheckBox22", "CheckBox23", "CheckBox24",
                                     "CheckBox25", "CheckBox26", "CheckBox27", "CheckBox28",
                                     "CheckBox29", "CheckBox30", "CheckBox31", "CheckBox32",
                                     "CheckBox33", "CheckBox34"};
  // Code 9, for example, goes to row 1, column 1. A cell size of 9 makes the icon 3 * 9 + 1 = 28
  // pixels wide, which matches the icon size and avoids scaling.
  for (int code = 1; code <= 14; ++code) {
    QCheckBox* box = flagBox(arrows, kArrowKeys[code - 1], "");
    box->setIcon(QPixmap::fromImage(ArrowKindIcon(code, 9)));
    box->setIconSize(QSize(28, 28));
    ag->addWidget(box, (code - 1) / 7, (code - 1) % 7);
  }
  outer->addWidget(arrows, 0, 0);

  // The arrow type and the three shape previews, each with its shape values under it; preview 1
  // is one cell high, so the arrow type goes under its values.
  auto* type = new QGroupBox(Qs("Тип стрелки"), page);
  auto* tg = new QGridLayout(type);
  tg->setContentsMargins(6, 2, 6, 4);
  tg->setHorizontalSpacing(3);
  tg->setVerticalSpacing(2);
  struct PreviewCol {
    const char* image;
    std::vector<const char*> spins;
  };
  // The table is gone when this function returns, but the closures in numberBox hold pointers to
  // the literals themselves, which stay valid.
  const PreviewCol cols[] = {{"Image5", {"SpinEdit24", "SpinEdit25"}},
                             {"Image6", {"SpinEdit26", "SpinEdit27", "SpinEdit28"}},
                             {"Image7", {"SpinEdit29", "SpinEdit30", "SpinEdit31"}}};
  for (int i = 0; i < 3; ++i) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* preview = new ArrowPreview(cols[i].image, i + 1, type);
    // redrawPreviews addresses the previews by index, so they must be added in the order 1, 2, 3.
    previews_.push_back(preview);
    column->addWidget(preview);
    auto* spins = new QHBoxLayout;
    spins->setSpacing(1);
    for (const char* key : cols[i].spins) {
      QSpinBox* spin = numberBox(type, key);
      spin->setFixedWidth(36);
      spins->addWidget(spin);
    }
    spins->addStretch();
    column->addLayout(spins);
    if (i == 0) {
      QWidget* types = radioGroup(type, "RadioButton1",
                                  {"RadioButton1", "RadioButton2", "RadioButton3"}, {"", "", ""});
      for (int t = 1; t <= 3; ++t) {
        // radioGroup returns just the holder, so the buttons are found by object name, which is
        // their key. The captions are empty; the arrowhead picture tells the types apart.
        auto* radio = types->findChild<QRadioButton*>(QString("RadioButton%1").arg(t));
        radio->setIcon(QPixmap::fromImage(ArrowHeadIcon(t)));
        radio->setIconSize(QSize(24, 12));
      }
      column->addWidget(types);
    }
    column->addStretch();
    tg->addLayout(column, 0, i);
  }
  outer->addWidget(type, 1, 0);

  // The right column: the question texts and the word limits.
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* margin = new QHBoxLayout;
  margin->addWidget(Label(page, "Ширина поля"));
  margin->addWidget(numberBox(page, "SpinEdit37"));
  margin->addStretch();
  texts->addLayout(margin);
  texts->addWidget(flagBox(page, "CheckBox37", "Автоформатирование"));
  texts->addWidget(flagBox(page, "CheckBox38", "Знаки переноса"));
  texts->addWidget(flagBox(page, "CheckBox40", "Добавлять номера"));
  texts->addWidget(flagBox(page, "CheckBox41", "Заглавными"));
  texts->addWidget(flagBox(page, "CheckBox42", "Рисунки"));
  texts->addSpacing(6);
  texts->addWidget(Label(page, "Ограничить длину слов"));
  auto* lengths = new QHBoxLayout;
  lengths->addWidget(positionBar(page, "TrackBar5"), 1);
  lengths->addWidget(flagBox(page, "CheckBox44", "И менее"));
  texts->addLayout(lengths);
  texts->addSpacing(6);
  texts->addWidget(Label(page, "Степень контроля"));
  auto* control = new QHBoxLayout;
  control_ = positionBar(page, "TrackBar4");
  control->addWidget(control_, 1);
  // The label has no closure in show_. showControlLevel fills it, called from applySettings and
  // from the handler of TrackBar4.
  controlLevel_ = new QLabel(page);
  controlLevel_->setObjectName("StaticText8");
  controlLevel_->setFixedWidth(24);
  controlLevel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  control->addWidget(controlLevel_);
  texts->addLayout(control);
  texts->addStretch();
  outer->addLayout(texts, 0, 1, 2, 1);

  // The bottom row: scanword variant, optimisation and the alignment of question texts.
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(4);
  // The first argument is the key under which changes of the group are reported, and each group
  // gets its own frame in the bottom row.
  auto group = [&](const char* first, std::vector<const char*> keys,
                   std::vector<const char*> captions) {
    auto* box = new QGroupBox(page);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(6, 3, 6, 3);
    l->addWidget(radioGroup(box, first, keys, captions));
    bottom->addWidget(box);
  };
  group("RadioButton8", {"RadioButton8", "RadioButton9", "RadioButton10"},
        {"Обычный", "Сборный", "Безгласный"});
  group("RadioButton11", {"RadioButton11", "RadioButton12", "RadioButton13"},
        {"Без оптимизации", "По min уровню", "По min длине"});
  group("RadioButton6", {"RadioButton6", "RadioButton7"},
        {"Выравнивать по центру", "Выравнивать по левому краю"});
  bottom->addStretch();
  outer->addLayout(bottom, 2, 0, 1, 2);
  outer->setColumnStretch(1, 1);
  outer->setRowStretch(1, 1);
  return page;
}

QWidget* ParametersWindow::buildScanwordPage2() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(10, 10, 10, 10);
  auto* form = new QFormLayout;
  form->addRow(Qs("Максимальное время генерации, мин"), numberBox(page, "SpinEdit23"));
  // A text setting, unlike its neighbours: filterText stores it as typed, with no range applied
  // here.
  QLineEdit* parameter = textEdit(page, "Edit7");
  parameter->setFixedWidth(56);
  form->addRow(Qs("Минимальный параметр сетки"), parameter);
  form->addRow(Qs("Максимальная длина слов в сканворде"), numberBox(page, "SpinEdit36"));
  layout->addLayout(form);
  layout->addWidget(flagBox(page, "CheckBox35", "Контролировать висячки"));
  auto* criterion = new QGroupBox(Qs("Критерий выбора сеток"), page);
  auto* cl = new QVBoxLayout(criterion);
  cl->addWidget(radioGroup(criterion, "RadioButton14",
                           {"RadioButton14", "RadioButton15", "RadioButton16"},
                           {"По параметру", "По min коротких слов", "По количеству слов"}));
  // The stretch beside the group box keeps it at its natural width instead of the full page.
  auto* row = new QHBoxLayout;
  row->addWidget(criterion);
  row->addStretch();
  layout->addLayout(row);
  layout->addStretch();
  return page;
}

QWidget* ParametersWindow::buildOtherPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(10, 10, 10, 10);
  auto* fill = new QFormLayout;
  fill->addRow(Qs("Диапазон отката"), numberBox(page, "SpinEdit39"));
  layout->addLayout(fill);
  layout->addWidget(Label(page, "Глубина поиска (эстонский и линейный кроссворд)"));
  QSlider* depth = positionBar(page, "TrackBar2");
  depth->setFixedWidth(160);
  layout->addWidget(depth);
  layout->addWidget(flagBox(page, "CheckBox46", "Оптимизировать решение по сложности"));
  layout->addSpacing(8);
  QLabel* cells = Label(page,
                        "Размер клеток сканворда (только в файлах BMP). Превышение параметра над "
                        "максимально допустимым значением для Вашей системы может приводить к "
                        "сбою.");
  cells->setWordWrap(true);
  layout->addWidget(cells);
  QLineEdit* size = textEdit(page, "Edit6");
  size->setMaxLength(2);
  // Limits typing to at most two digits. The pattern also accepts an empty field, so the setting
  // can be an empty text. The edit owns the validator.
  size->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), size));
  size->setFixedWidth(40);
  layout->addWidget(size);
  layout->addSpacing(8);
  layout->addWidget(flagBox(page, "CheckBox43", "Звуковой сигнал"));
  layout->addStretch();
  return page;
}

// --- Apply, dependent values, save -----------------------------------------------------------

void ParametersWindow::applySettings() {
  applying_ = true;
  for (const auto& show : show_) show();
  applying_ = false;
  // The vowel restriction exists for Russian only.
  QLineEdit* vowel = edits_.at("Edit2");
  if (ws_.alphabet.language != 0) {
    // applying_ is off again here, so emptying a filled edit runs filterText and reports the
    // change. The line below also empties the setting when the edit was already empty.
    vowel->setText(QString());
    ws_.settings.setText("Edit2", "");
  }
  vowel->setEnabled(ws_.alphabet.language == 0);
  // The letter settings hold only what their edits accept.
  for (const char* key : {"Edit1", "Edit2", "Edit3"}) filterText(key, false);
  // The handler that normally sets this text returned early during the replay. The same holds for
  // the previews, the control level and the circular group below.
  symmetryText_->setText(symmetry_->currentText());
  redrawPreviews();
  showControlLevel();
  showCircular();
}

void ParametersWindow::showCircular() {
  // Without the blockers each setValue would run its handler, which stores the value and calls
  // this function again, with the three controls only partly updated.
  QSignalBlocker b1(rays_), b2(rayLength_), b3(circular_);
  rays_->setValue(ws_.settings.number("SpinEdit13"));
  rayLength_->setValue(ws_.settings.number("SpinEdit14"));
  const auto [lo, hi] = ws_.settings.bounds("TrackBar6");
  // The new range goes in before the value, or the slider would cut the value to the old range.
  circular_->setRange(lo, hi);
  circular_->setValue(ws_.settings.number("TrackBar6"));
}

void ParametersWindow::showControlLevel() {
  controlLevel_->setText(QString::number(ws_.settings.number("TrackBar4")));
}

void ParametersWindow::redrawPreviews() {
  const Settings& s = ws_.settings;
  const int type = s.radio("RadioButton1");
  // The 0 only fills the array; preview 1 does not use a third value. A value outside 0..20 makes
  // redraw keep the earlier picture.
  previews_[0]->redraw(type, {s.number("SpinEdit24"), s.number("SpinEdit25"), 0});
  previews_[1]->redraw(type,
                       {s.number("SpinEdit26"), s.number("SpinEdit27"), s.number("SpinEdit28")});
  previews_[2]->redraw(type,
                       {s.number("SpinEdit29"), s.number("SpinEdit30"), s.number("SpinEdit31")});
}

// On success the note beside the button appears and stays until the next settingChanged. On
// failure the note is cleared, so that an earlier success does not stand beside the error message.
// The button ignores the result; it is there for other callers.
bool ParametersWindow::saveSettings() {
  std::string error;
  if (SaveSettingsFile(ws_.homeDir, ws_.settings, &error)) {
    savedNote_->setText(Qs("Записано в cross.cfg"));
    return true;
  }
  savedNote_->clear();
  ws_.shell->message(MessageKind::Error, "Параметры не записаны. " + error);
  return false;
}

bool ParametersWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == symmetry_ && event->type() == QEvent::Resize) {
    QStyleOptionComboBox option;
    option.initFrom(symmetry_);
    // The style tells where it would draw the combo box's own text, so the label covers that place
    // and leaves the arrow button free. The event is passed on, and the combo box still handles
    // its resize.
    symmetryText_->setGeometry(symmetry_->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, symmetry_));
  }
  return QWidget::eventFilter(watched, event);
}

// Activation changes arrive both when the window gains and when it loses the focus; the test picks
// the gain. A cleared handle ignores mouse moves until it is pressed again. The stored range is
// untouched, since it is written on release.
void ParametersWindow::changeEvent(QEvent* event) {
  // A drag that lost its mouse release (another window took the mouse) must not go on.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    for (LevelRow& row : levels_) {
      row.low->clearDragging();
      row.high->clearDragging();
    }
  QWidget::changeEvent(event);
}

}  // namespace zg
