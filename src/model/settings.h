#pragma once
// All user parameters, keyed by the names of the parameters window's controls ("CheckBox35",
// "SpinEdit39", "TrackBar1", "Edit10", ...). One table of fields (key, kind, range, default,
// settings-file line) drives defaults, clamping, reading and writing of "cross.cfg".
//
// Representation notes:
// - A radio group is one field, keyed by its first member ("RadioButton1", "RadioButton6",
//   "RadioButton8", "RadioButton11", "RadioButton14"), whose value is the number of the checked
//   member counted from 1. Every member key resolves to its group: number("RadioButton2") and
//   radio("RadioButton1") both give the checked member, flag("RadioButton2") tells whether
//   member 2 is the checked one, setFlag("RadioButton3", true) checks member 3 (setting a
//   member off is ignored, as clicking a checked radio button changes nothing).
// - `ComboBox1` holds the count itself (500, 1000, ..., 3000), not the item index, because
//   every reader wants the number; any other value is ignored. Other combo boxes hold indices.
// - A choice or radio value outside its list is ignored (the field keeps its value), as the
//   settings file reader does for radio groups.
// - The dependent rules of the parameters window live in the setters: `SpinEdit13` is raised
//   to `SpinEdit14` + 3, `SpinEdit14` lowered to `SpinEdit13` - 3, both then reset the range and
//   position of `TrackBar6`, and `SpinEdit40` sets `CheckBox36` to "the value is even".
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

struct LevelRange {
  int low = 1;
  int high = 3;
  bool contains(int level) const { return level >= low && level <= high; }
  bool operator==(const LevelRange&) const = default;
};

enum class SettingKind { Flag, Number, Range, Position, Choice, Radio, Colour, Text };

inline constexpr int kSettingsFileLineCount = 133;

class Settings {
 public:
  // One row of the field table. For a level range `def` is the low and `defHigh` the high
  // default and the field takes the file lines `line` and `line + 1`; for a radio group `max` is
  // the number of members; min == max == 0 means an unbounded number. Text defaults are UTF-8.
  struct Field {
    const char* key;
    SettingKind kind;
    int min;
    int max;
    int def;
    int defHigh;
    const char* defText;
    int line;  // 0: not stored
  };
  static std::span<const Field> fields();

  Settings();  // every field at its default

  // Accessors by key. An unknown key is a programming error (asserts in debug, neutral value
  // otherwise). Texts are 8-bit strings in the language's code page, as in the settings file.
  bool flag(std::string_view key) const;
  int number(std::string_view key) const;  // numbers, positions, choices, radio groups, colours
  int radio(std::string_view firstMemberKey) const { return number(firstMemberKey); }
  LevelRange range(std::string_view key) const;
  const std::string& text(std::string_view key) const;

  // Setters clamp numbers and positions into their ranges (when the range is not empty) and keep
  // low <= high for level ranges (a reversed pair is put in order).
  void setFlag(std::string_view key, bool value);
  void setNumber(std::string_view key, int value);
  void setRange(std::string_view key, LevelRange value);
  void setText(std::string_view key, std::string value);

  bool has(std::string_view key) const;
  SettingKind kind(std::string_view key) const;
  // The inclusive range of a number or position; `TrackBar6`'s follows `SpinEdit13` and
  // `SpinEdit14`. {0, 0} for unbounded numbers.
  std::pair<int, int> bounds(std::string_view key) const;

  bool operator==(const Settings&) const = default;

  static constexpr int kRecentWordCounts[] = {500, 1000, 1500, 2000, 2500, 3000};

 private:
  struct Value {
    int number = 0;  // flag 0/1, number, position, choice, radio member, colour
    LevelRange range;
    std::string text;
    bool operator==(const Value&) const = default;
  };
  struct Lookup {
    int field = -1;
    int member = 0;  // radio member number for a radio key, else 0
  };
  Lookup find(std::string_view key) const;
  int indexOf(std::string_view key) const { return find(key).field; }
  void storeNumber(int field, int value);
  void resetCircularPosition();

  std::vector<Value> values_;
};

// The values needed before the parameters window exists.
struct StartupCopy {
  LevelRange TrackBar1;
  std::string Edit1, Edit2, Edit3;
  bool CheckBox16 = true;
  std::string Edit10, Edit11, Edit12;
  int SpinEdit13 = 12, SpinEdit14 = 4;
};

StartupCopy MakeStartupCopy(const Settings& settings);
// Refreshes the part of the copy that a fill or the dictionary view takes from the window:
// `TrackBar1`, `Edit1`, `Edit2`, `Edit3`.
void RefreshStartupCopy(const Settings& settings, StartupCopy& copy);

}  // namespace zg
