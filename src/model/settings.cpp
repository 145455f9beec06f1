/*
 * Describes the settings of the parameters window in one compile-time table and holds their
 * current values in a list of the same order, so one index serves both. Keys are resolved through
 * a sorted index in which a radio button leads to the field of its group and its own place there.
 * The getters and setters build on that lookup; setNumber goes on to storeNumber, which applies
 * the limits and keeps dependent settings in step. The last two functions copy selected values
 * into a separate StartupCopy.
 */
#include "model/settings.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "base/codepage.h"

namespace zg {

namespace {

using F = Settings::Field;
using K = SettingKind;

// The last argument is the line in the settings file; 0 keeps a field out of the line check below.
// The value is held as a number, 1 for on and 0 for off.
constexpr F Flag(const char* key, bool on, int line) {
  return {key, K::Flag, 0, 1, on ? 1 : 0, 0, "", line};
}
// Limits of 0 and 0 mean no limits, because storeNumber then skips the clamping. That is how
// "SpinEdit23" can have 0, 0 and a default of 5.
constexpr F Number(const char* key, int lo, int hi, int def, int line) {
  return {key, K::Number, lo, hi, def, 0, "", line};
}
constexpr F Position(const char* key, int lo, int hi, int def, int line) {
  return {key, K::Position, lo, hi, def, 0, "", line};
}
constexpr F Choice(const char* key, int lo, int hi, int def, int line) {
  return {key, K::Choice, lo, hi, def, 0, "", line};
}
// One field stands for the whole group: the key is that of its first button, and the value
// 1..members tells which button is chosen, the first by default.
constexpr F Radio(const char* firstMember, int members, int line) {
  return {firstMember, K::Radio, 1, members, 1, 0, "", line};
}
// Both ends lie in 1..5, and the default runs from 1 to 3. The low end's line is given; the field
// also takes the line after it.
constexpr F Range(const char* key, int line) {
  return {key, K::Range, 1, 5, 1, 3, "", line};
}
constexpr F Colour(const char* key, int value, int line) {
  return {key, K::Colour, 0, 0xFFFFFF, value, 0, "", line};
}
// The numeric members have no use for a text. The default is written in UTF-8 here and converted
// by Cp when the defaults are built.
constexpr F Text(const char* key, const char* utf8, int line) {
  return {key, K::Text, 0, 0, 0, 0, utf8, line};
}

// Grouped by page of the parameters window; the last column is the line of "cross.cfg".
constexpr std::array kFields = {
    // Лексика
    Choice("ComboBox2", 0, 5, 0, 1),
    Range("TrackBar1", 2),
    Range("TrackBar7", 4),
    Range("TrackBar8", 6),
    Range("TrackBar9", 8),
    Range("TrackBar10", 10),
    Range("TrackBar11", 12),
    Range("TrackBar12", 14),
    Range("TrackBar13", 16),
    Range("TrackBar14", 18),
    Flag("CheckBox49", true, 111),
    Flag("CheckBox50", true, 112),
    Flag("CheckBox51", true, 113),
    Flag("CheckBox52", true, 114),
    Flag("CheckBox53", true, 115),
    Flag("CheckBox54", true, 116),
    Flag("CheckBox55", true, 117),
    Flag("CheckBox56", true, 118),
    Flag("CheckBox57", true, 119),
    Text("Edit13", "Искусство", 126),
    Text("Edit14", "География", 127),
    Text("Edit15", "Россия", 128),
    Text("Edit16", "Морской", 129),
    Text("Edit17", "Мифология", 130),
    Text("Edit18", "Биология", 131),
    Text("Edit19", "Имена", 132),
    Text("Edit20", "Аббревиатуры", 133),
    Text("Edit1", "", 20),
    Text("Edit2", "", 21),
    Text("Edit3", "", 22),
    Flag("CheckBox4", false, 27),
    Text("Edit8", "", 0),
    Text("Edit9", "", 0),
    Flag("CheckBox3", true, 26),
    F{"ComboBox1", K::Choice, 500, 3000, 1000, 0, "", 0},
    Flag("CheckBox16", true, 28),
    Flag("CheckBox58", false, 0),  // "Только слова с определениями": kept in cross-extra.cfg
    Text("Edit10", "wordswin.dct", 123),
    Text("Edit11", "blacklist.txt", 124),
    Text("Edit12", "limitword.txt", 125),
    // Графика
    Colour("Panel1", 12632256, 31),
    Colour("Panel2", 0, 32),
    Colour("Panel5", 16777215, 33),
    Colour("Panel6", 65535, 34),
    Colour("Panel7", 16711680, 35),
    Colour("Panel8", 16777215, 36),
    Number("SpinEdit18", 1, 4, 1, 54),
    Number("SpinEdit19", 4, 18, 7, 55),
    Number("SpinEdit20", 0, 30, 0, 56),
    Number("SpinEdit38", 1, 4, 1, 0),
    Number("SpinEdit41", 5, 20, 15, 0),
    Number("SpinEdit43", 1, 10, 7, 0),
    Text("RzFontComboBox1", "Arial", 0),
    Flag("CheckBox6", false, 0),
    Flag("CheckBox13", true, 68),
    Flag("CheckBox47", false, 110),
    Flag("CheckBox1", false, 23),
    Flag("CheckBox2", true, 24),
    Flag("CheckBox18", true, 29),
    Flag("CheckBox39", false, 25),
    Text("Edit5", "Кроссворд", 0),
    // Сетки
    Number("SpinEdit1", 7, 49, 7, 37),
    Number("SpinEdit2", 7, 49, 7, 38),
    Number("SpinEdit3", 3, 49, 3, 39),
    Number("SpinEdit4", 3, 29, 3, 40),
    Number("SpinEdit5", 3, 49, 3, 41),
    Number("SpinEdit6", 3, 49, 3, 42),
    Number("SpinEdit7", 3, 49, 3, 43),
    Number("SpinEdit8", 3, 49, 3, 44),
    Number("SpinEdit9", 3, 14, 3, 45),
    Number("SpinEdit10", 3, 16, 3, 46),
    Number("SpinEdit11", 3, 49, 3, 47),
    Number("SpinEdit12", 3, 49, 3, 48),
    Number("SpinEdit13", 7, 24, 12, 49),
    Number("SpinEdit14", 4, 13, 4, 50),
    Position("TrackBar6", 2, 7, 2, 0),  // range follows SpinEdit13 and SpinEdit14
    Number("SpinEdit15", 3, 13, 3, 51),
    Number("SpinEdit16", 3, 49, 3, 52),
    Number("SpinEdit17", 3, 49, 3, 53),
    Number("SpinEdit21", 3, 49, 9, 0),
    Number("SpinEdit22", 3, 49, 9, 0),
    Flag("CheckBox8", true, 61),
    Flag("CheckBox12", true, 65),
    Flag("CheckBox15", true, 66),
    Flag("CheckBox9", true, 62),
    Flag("CheckBox10", true, 63),
    Flag("CheckBox11", true, 64),
    Flag("CheckBox20", true, 67),
    Choice("ComboBox3", 0, 3, 0, 30),
    // Сканворд1
    Flag("CheckBox21", true, 71),
    Flag("CheckBox22", false, 72),
    Flag("CheckBox23", true, 73),
    Flag("CheckBox24", false, 74),
    Flag("CheckBox25", false, 75),
    Flag("CheckBox26", true, 76),
    Flag("CheckBox27", false, 77),
    Flag("CheckBox28", true, 78),
    Flag("CheckBox29", false, 79),
    Flag("CheckBox30", true, 80),
    Flag("CheckBox31", false, 81),
    Flag("CheckBox32", false, 82),
    Flag("CheckBox33", true, 83),
    Flag("CheckBox34", false, 84),
    Radio("RadioButton1", 3, 85),
    Number("SpinEdit24", 0, 20, 10, 87),
    Number("SpinEdit25", 0, 20, 5, 88),
    Number("SpinEdit26", 0, 20, 1, 89),
    Number("SpinEdit27", 0, 20, 10, 90),
    Number("SpinEdit28", 0, 20, 7, 91),
    Number("SpinEdit29", 0, 20, 10, 92),
    Number("SpinEdit30", 0, 20, 10, 93),
    Number("SpinEdit31", 0, 20, 10, 94),
    Radio("RadioButton6", 2, 97),
    Number("SpinEdit37", 0, 8, 3, 96),
    Flag("CheckBox37", true, 102),
    Flag("CheckBox38", true, 103),
    Flag("CheckBox40", false, 104),
    Flag("CheckBox41", false, 105),
    Flag("CheckBox42", true, 106),
    Position("TrackBar5", 2, 4, 3, 121),
    Flag("CheckBox44", true, 108),
    Position("TrackBar4", 1, 100, 100, 120),
    Radio("RadioButton8", 3, 98),
    Radio("RadioButton11", 3, 99),
    Flag("CheckBox45", false, 109),
    // Сканворд2
    Number("SpinEdit23", 0, 0, 5, 86),
    Text("Edit7", "5.0", 122),
    Number("SpinEdit36", 0, 0, 15, 95),
    Flag("CheckBox35", true, 101),
    Radio("RadioButton14", 3, 100),
    Flag("CheckBox48", true, 0),
    Number("SpinEdit32", 0, 0, 4, 0),
    Number("SpinEdit33", 0, 0, 4, 0),
    Number("SpinEdit34", 0, 0, 0, 0),
    Number("SpinEdit35", 0, 0, 4, 0),
    Number("SpinEdit42", 0, 0, 1, 0),
    // Прочее
    Number("SpinEdit39", 5, 20, 5, 0),
    Number("SpinEdit40", 1, 4, 2, 0),
    Flag("CheckBox36", true, 0),  // follows SpinEdit40: on when it is even
    Position("TrackBar2", 1, 4, 4, 60),
    Flag("CheckBox46", false, 0),
    Flag("CheckBox14", false, 69),
    Text("Edit6", "40", 70),
    Flag("CheckBox43", false, 107),
    Position("TrackBar3", 1, 5, 5, 0),
    Flag("CheckBox7", false, 58),
    Flag("CheckBox5", true, 57),
    Text("Edit4", "10", 59),
};

// Every file line 1..133 belongs to exactly one field (a level range takes two).
constexpr bool EveryFileLineOnce() {
  std::array<int, kSettingsFileLineCount + 1> uses{};
  for (const F& f : kFields) {
    if (f.line == 0) continue;
    int last = f.kind == K::Range ? f.line + 1 : f.line;
    for (int l = f.line; l <= last; ++l) {
      // Must come before the count below, which would otherwise index outside the array.
      if (l < 1 || l > kSettingsFileLineCount) return false;
      ++uses[l];
    }
  }
  for (int l = 1; l <= kSettingsFileLineCount; ++l)
    if (uses[l] != 1) return false;
  return true;
}
static_assert(EveryFileLineOnce(), "the settings table must cover every file line once");

// The field is an index into both kFields and the value list. The member is 0 for an ordinary key
// and counts from 1 for the buttons of a radio group.
struct KeyEntry {
  std::string key;
  int field;
  int member;
};

// Field keys plus every radio member key, sorted for binary search.
const std::vector<KeyEntry>& KeyIndex() {
  static const std::vector<KeyEntry> index = [] {
    std::vector<KeyEntry> entries;
    for (int i = 0; i < static_cast<int>(kFields.size()); ++i) {
      const F& f = kFields[i];
      if (f.kind != K::Radio) {
        entries.push_back({f.key, i, 0});
        continue;
      }
      constexpr std::string_view kPrefix = "RadioButton";
      // The button numbers follow on from the first key: "RadioButton8" with 3 members yields
      // "RadioButton8", "RadioButton9" and "RadioButton10" as members 1, 2 and 3. Groups must
      // therefore not overlap in their numbers, or a key would appear twice.
      int first = std::stoi(std::string(std::string_view(f.key).substr(kPrefix.size())));
      for (int m = 1; m <= f.max; ++m)
        entries.push_back({std::string(kPrefix) + std::to_string(first + m - 1), i, m});
    }
    // FindKey's binary search relies on this order, and both compare keys as plain text, so
    // "TrackBar10" comes before "TrackBar2".
    std::sort(entries.begin(), entries.end(),
              [](const KeyEntry& a, const KeyEntry& b) { return a.key < b.key; });
    return entries;
  }();
  return index;
}

const KeyEntry* FindKey(std::string_view key) {
  const auto& index = KeyIndex();
  auto it = std::lower_bound(index.begin(), index.end(), key,
                             [](const KeyEntry& e, std::string_view k) { return e.key < k; });
  // lower_bound gives the first key not less than the one sought, which may be a different key, so
  // equality still has to be tested. The pointer refers to the static index and stays valid.
  return it != index.end() && it->key == key ? &*it : nullptr;
}

bool IsRecentWordCount(int value) {
  return std::find(std::begin(Settings::kRecentWordCounts), std::end(Settings::kRecentWordCounts),
                   value) != std::end(Settings::kRecentWordCounts);
}

// text() returns a reference, so an unknown key needs an empty string that outlives the call.
const std::string kNoText;

}  // namespace

std::span<const Settings::Field> Settings::fields() {
  return kFields;
}

Settings::Settings() {
  // The texts are converted once; every Settings starts as a copy of these defaults.
  static const std::vector<Value> defaults = [] {
    // One value per table row in the same order; the accessors depend on this when they use a
    // field index for both.
    std::vector<Value> values(kFields.size());
    for (size_t i = 0; i < kFields.size(); ++i) {
      const F& f = kFields[i];
      values[i].number = f.def;
      // For a range, the ordinary default doubles as the low end.
      if (f.kind == K::Range) values[i].range = {f.def, f.defHigh};
      if (f.kind == K::Text) values[i].text = Cp(f.defText);
    }
    return values;
  }();
  values_ = defaults;
}

// Asserts on an unknown key; with assertions compiled out the caller gets a default Lookup, which
// flag and setFlag recognise by its negative field.
Settings::Lookup Settings::find(std::string_view key) const {
  const KeyEntry* e = FindKey(key);
  assert(e && "unknown settings key");
  return e ? Lookup{e->field, e->member} : Lookup{};
}

// Goes to the index directly and so does not assert on an unknown key. Keys of single radio
// buttons count as known too.
bool Settings::has(std::string_view key) const {
  return FindKey(key) != nullptr;
}

SettingKind Settings::kind(std::string_view key) const {
  int i = indexOf(key);
  return i < 0 ? K::Text : kFields[i].kind;
}

std::pair<int, int> Settings::bounds(std::string_view key) const {
  int i = indexOf(key);
  if (i < 0) return {0, 0};
  // The limits of this slider depend on two other settings: the defaults 12 and 4 give 12 - 4 - 1
  // = 7, the figure in the table. storeNumber keeps the first at least 3 above the second, so the
  // upper limit does not fall below 2.
  if (std::string_view(kFields[i].key) == "TrackBar6")
    return {2, number("SpinEdit13") - number("SpinEdit14") - 1};
  return {kFields[i].min, kFields[i].max};
}

bool Settings::flag(std::string_view key) const {
  Lookup l = find(key);
  if (l.field < 0) return false;
  // For a radio button the stored number is the chosen member of the group, so the button is on
  // only when that is its own.
  if (l.member > 0) return values_[l.field].number == l.member;
  return values_[l.field].number != 0;
}

int Settings::number(std::string_view key) const {
  int i = indexOf(key);
  return i < 0 ? 0 : values_[i].number;
}

LevelRange Settings::range(std::string_view key) const {
  int i = indexOf(key);
  return i < 0 ? LevelRange{} : values_[i].range;
}

const std::string& Settings::text(std::string_view key) const {
  int i = indexOf(key);
  return i < 0 ? kNoText : values_[i].text;
}

// Setting a radio button chooses it in its group. Clearing one does nothing, so the group keeps
// its choice until another button is set.
void Settings::setFlag(std::string_view key, bool value) {
  Lookup l = find(key);
  if (l.field < 0) return;
  if (l.member > 0) {
    if (value) values_[l.field].number = l.member;
    return;
  }
  assert(kFields[l.field].kind == K::Flag);
  values_[l.field].number = value ? 1 : 0;
}

void Settings::setNumber(std::string_view key, int value) {
  int i = indexOf(key);
  if (i >= 0) storeNumber(i, value);
}

// Out-of-range input is treated by kind: a choice or radio value that is not allowed is ignored
// and the old one stays, while numbers, positions and colours are moved to the nearest limit.
// Dependent settings are updated only after the new value is stored.
void Settings::storeNumber(int i, int value) {
  const F& f = kFields[i];
  std::string_view key = f.key;
  switch (f.kind) {
    case K::Flag:
      values_[i].number = value != 0 ? 1 : 0;
      return;
    case K::Choice:
    case K::Radio:
      // "ComboBox1" accepts only the values listed in kRecentWordCounts, so lying between its
      // table limits is not enough. Other choices are checked by range: 7 for "ComboBox2", which
      // allows 0..5, changes nothing.
      if (key == "ComboBox1" ? IsRecentWordCount(value) : value >= f.min && value <= f.max)
        values_[i].number = value;
      return;
    case K::Range:
    case K::Text:
      assert(!"not a numeric setting");
      return;
    case K::Number:
    case K::Position:
    case K::Colour:
      break;
  }
  auto [lo, hi] = bounds(key);
  // std::clamp is undefined when the lower limit exceeds the upper one, hence the first test; the
  // second lets fields without limits through.
  if (lo <= hi && !(lo == 0 && hi == 0)) value = std::clamp(value, lo, hi);
  // Keeps the two at least 3 apart by bending the one being set, not the other. From the defaults
  // 12 and 4, setting "SpinEdit14" to 10 stores 9, whereas setting "SpinEdit13" to 20 first lets
  // the 10 stand. When both change, the order of the calls matters.
  if (key == "SpinEdit13") value = std::max(value, number("SpinEdit14") + 3);
  if (key == "SpinEdit14") value = std::min(value, number("SpinEdit13") - 3);
  values_[i].number = value;
  // Runs after the store because the slider's limits are computed from the new numbers. It
  // overwrites the slider, so a wanted "TrackBar6" position has to be set after these two.
  if (key == "SpinEdit13" || key == "SpinEdit14") resetCircularPosition();
  // The link goes one way: changing "CheckBox36" itself leaves "SpinEdit40" alone.
  if (key == "SpinEdit40") setFlag("CheckBox36", value % 2 == 0);
}

// The slider's range is 2..(rays - length - 1); its position goes to the middle of the span
// measured from zero, raised to the minimum, as the track bar does.
void Settings::resetCircularPosition() {
  // With 12 and 4 the limits are 2 and 7, and (7 - 2) / 2 = 2 in integers. With 24 and 4 the upper
  // limit is 19, and the position becomes 17 / 2 = 8.
  auto [lo, hi] = bounds("TrackBar6");
  values_[indexOf("TrackBar6")].number = std::max(lo, (hi - lo) / 2);
}

// Clamps each end and then swaps them if needed, so low never exceeds high in what is stored: 7
// and 2 become 5 and 2, then 2 and 5.
void Settings::setRange(std::string_view key, LevelRange value) {
  int i = indexOf(key);
  if (i < 0) return;
  assert(kFields[i].kind == K::Range);
  value.low = std::clamp(value.low, 1, 5);
  value.high = std::clamp(value.high, 1, 5);
  if (value.low > value.high) std::swap(value.low, value.high);
  values_[i].range = value;
}

// Stores the text as given. The defaults went through Cp, so a new text should already be in that
// same encoding.
void Settings::setText(std::string_view key, std::string value) {
  int i = indexOf(key);
  if (i < 0) return;
  assert(kFields[i].kind == K::Text);
  values_[i].text = std::move(value);
}

// Takes the refreshable values through RefreshStartupCopy, so their list exists in one place, and
// adds those that are read only when the copy is made.
StartupCopy MakeStartupCopy(const Settings& s) {
  StartupCopy copy;
  RefreshStartupCopy(s, copy);
  copy.CheckBox16 = s.flag("CheckBox16");
  copy.Edit10 = s.text("Edit10");
  copy.Edit11 = s.text("Edit11");
  copy.Edit12 = s.text("Edit12");
  copy.SpinEdit13 = s.number("SpinEdit13");
  copy.SpinEdit14 = s.number("SpinEdit14");
  return copy;
}

// Updates just the first level range and three texts. The file names in "Edit10" to "Edit12",
// "CheckBox16" and the two circular numbers keep the values they had in the copy.
void RefreshStartupCopy(const Settings& s, StartupCopy& copy) {
  copy.TrackBar1 = s.range("TrackBar1");
  copy.Edit1 = s.text("Edit1");
  copy.Edit2 = s.text("Edit2");
  copy.Edit3 = s.text("Edit3");
}

}  // namespace zg
