#pragma once
// All user parameters, keyed by the names of the parameters window's controls ("CheckBox35",
// "SpinEdit39", "TrackBar1", "Edit10", ...). One table of fields (key, kind, range, default,
// settings-file line) drives defaults, clamping, reading and writing of "cross.cfg".
#include <string>
#include <string_view>
#include <vector>

namespace zg {

struct LevelRange {
  int low = 1;
  int high = 3;
  bool contains(int level) const { return level >= low && level <= high; }
};

enum class SettingKind { Flag, Number, Range, Position, Choice, Radio, Colour, Text };

class Settings {
 public:
  Settings();  // every field at its default

  // Accessors by key. An unknown key is a programming error (asserts in debug, neutral value
  // otherwise). Texts are 8-bit strings in the language's code page, as in the settings file.
  bool flag(std::string_view key) const;
  int number(std::string_view key) const;  // numbers, positions, choices, radio groups, colours
  LevelRange range(std::string_view key) const;
  const std::string& text(std::string_view key) const;

  // Setters clamp numbers and positions into their ranges (when the range is not empty) and keep
  // low <= high for level ranges.
  void setFlag(std::string_view key, bool value);
  void setNumber(std::string_view key, int value);
  void setRange(std::string_view key, LevelRange value);
  void setText(std::string_view key, std::string value);

  bool has(std::string_view key) const;
  SettingKind kind(std::string_view key) const;

  struct Field;  // defined in settings.cpp

 private:
  struct Value {
    int number = 0;  // flag 0/1, number, position, choice, radio member, colour
    LevelRange range;
    std::string text;
  };
  int indexOf(std::string_view key) const;
  std::vector<Value> values_;
  friend class SettingsFile;
};

// The values needed before the parameters window exists.
struct StartupCopy {
  LevelRange TrackBar1;
  std::string Edit1, Edit2, Edit3;
  bool CheckBox16 = true;
  std::string Edit10, Edit11, Edit12;
  int SpinEdit13 = 12, SpinEdit14 = 4;
};

}  // namespace zg
