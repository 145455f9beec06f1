/*
 * Checks the settings held in memory: their defaults, lookup by control key, and how values are
 * corrected when set. Setters adjust or ignore unsuitable values instead of reporting them, and
 * some touch other fields as well: a radio member answers for its whole group, the circular spin
 * edits move the slider's bounds, and the fill method switches a flag. A StartupCopy is a snapshot
 * apart from the Settings; later changes reach it only through a refresh, and then only in part.
 */
#include "model/settings.h"

#include <gtest/gtest.h>

#include "base/codepage.h"

namespace zg {
namespace {

TEST(SettingsTest, DefaultsOfEveryKind) {
  Settings s;
  EXPECT_EQ(s.number("ComboBox2"), 0);
  EXPECT_EQ(s.range("TrackBar1"), (LevelRange{1, 3}));
  EXPECT_EQ(s.range("TrackBar14"), (LevelRange{1, 3}));
  EXPECT_TRUE(s.flag("CheckBox49"));
  EXPECT_FALSE(s.flag("CheckBox4"));
  EXPECT_EQ(s.text("Edit13"), Cp("Искусство"));
  EXPECT_EQ(s.text("Edit20"), Cp("Аббревиатуры"));
  EXPECT_EQ(s.text("Edit5"), Cp("Кроссворд"));
  EXPECT_EQ(s.text("Edit10"), "wordswin.dct");
  EXPECT_EQ(s.text("Edit7"), "5.0");
  EXPECT_EQ(s.text("Edit6"), "40");
  EXPECT_EQ(s.text("Edit4"), "10");
  EXPECT_EQ(s.text("RzFontComboBox1"), "Arial");
  EXPECT_EQ(s.text("Edit1"), "");
  EXPECT_EQ(s.number("ComboBox1"), 1000);
  EXPECT_EQ(s.number("Panel1"), 12632256);
  EXPECT_EQ(s.number("Panel7"), 16711680);
  EXPECT_EQ(s.number("SpinEdit21"), 9);
  EXPECT_EQ(s.number("SpinEdit39"), 5);
  EXPECT_EQ(s.number("SpinEdit42"), 1);
  EXPECT_EQ(s.number("SpinEdit34"), 0);
  EXPECT_EQ(s.number("SpinEdit36"), 15);
  EXPECT_EQ(s.number("TrackBar3"), 5);
  EXPECT_EQ(s.number("TrackBar4"), 100);
  EXPECT_TRUE(s.flag("CheckBox36"));
  EXPECT_TRUE(s.flag("CheckBox48"));
  EXPECT_FALSE(s.flag("CheckBox6"));
  // The circular slider after the window applies 12 rays of length 4.
  EXPECT_EQ(s.bounds("TrackBar6"), (std::pair{2, 7}));
  // Half the width of the bounds, rounded down: (7 - 2) / 2 = 2.
  EXPECT_EQ(s.number("TrackBar6"), 2);
}

TEST(SettingsTest, ArrowKindFlagsFollowTheirPattern) {
  Settings s;
  // Entry i belongs to CheckBox(21 + i), so the pattern runs from CheckBox21 to CheckBox34.
  const bool expected[14] = {true, false, true, false, false, true, false,
                             true, false, true, false, false, true, false};
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(s.flag("CheckBox" + std::to_string(21 + i)), expected[i]) << 21 + i;
}

TEST(SettingsTest, RadioGroupsAnswerByAnyMember) {
  Settings s;
  EXPECT_EQ(s.radio("RadioButton1"), 1);
  EXPECT_TRUE(s.flag("RadioButton1"));
  EXPECT_FALSE(s.flag("RadioButton2"));

  // Checking a member stores its position in the group, counted from 1, and this also unchecks the
  // member chosen before.
  s.setFlag("RadioButton3", true);
  EXPECT_EQ(s.radio("RadioButton1"), 3);
  EXPECT_EQ(s.number("RadioButton2"), 3);
  EXPECT_TRUE(s.flag("RadioButton3"));
  EXPECT_FALSE(s.flag("RadioButton1"));
  EXPECT_EQ(s.kind("RadioButton2"), SettingKind::Radio);

  // Unchecking a member and values outside the group change nothing.
  s.setFlag("RadioButton3", false);
  s.setNumber("RadioButton1", 4);
  s.setNumber("RadioButton1", 0);
  EXPECT_EQ(s.radio("RadioButton1"), 3);

  s.setNumber("RadioButton14", 2);
  EXPECT_TRUE(s.flag("RadioButton15"));
  // Belongs to another group, which the change above must leave as it was.
  EXPECT_TRUE(s.flag("RadioButton6"));
  EXPECT_FALSE(s.has("RadioButton4"));  // the window has no fourth or fifth radio button
  EXPECT_FALSE(s.has("RadioButton17"));
}

// Bounded fields take the nearer bound: SpinEdit18 accepts 1..4, so 9 becomes 4 and 0 becomes 1.
// The choice lists differ: 6 for ComboBox2 and 1234 for ComboBox1 end at 0 and 1000, their start
// values, not at the nearest entry.
TEST(SettingsTest, NumbersArePutIntoTheirRange) {
  struct Case {
    const char* key;
    int set;
    int expected;
  } cases[] = {
      {"SpinEdit18", 9, 4},
      {"SpinEdit18", 0, 1},
      {"SpinEdit4", 40, 29},
      {"SpinEdit20", -3, 0},
      {"TrackBar5", 1, 2},
      {"TrackBar4", 250, 100},
      {"SpinEdit23", 12345, 12345},
      {"SpinEdit23", -2, -2},  // not bounded
      {"Panel2", -1, 0},
      {"ComboBox2", 6, 0},
      {"ComboBox2", 5, 5},
      {"ComboBox3", -1, 0},
      {"ComboBox1", 1500, 1500},
      {"ComboBox1", 1234, 1000},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so that a value left by one row cannot decide the result of
    // the next.
    Settings s;
    s.setNumber(c.key, c.set);
    EXPECT_EQ(s.number(c.key), c.expected) << c.key << " := " << c.set;
  }
}

TEST(SettingsTest, LevelRangeStaysOrderedWithinLevels) {
  Settings s;
  // Ends given in the wrong order are swapped; ends outside the levels 1..5 are then cut to them
  // below.
  s.setRange("TrackBar7", {5, 3});
  EXPECT_EQ(s.range("TrackBar7"), (LevelRange{3, 5}));
  s.setRange("TrackBar7", {0, 9});
  EXPECT_EQ(s.range("TrackBar7"), (LevelRange{1, 5}));
}

TEST(SettingsTest, CircularSpinEditsKeepThreeApartAndResetTheSlider) {
  Settings s;
  s.setNumber("SpinEdit14", 13);  // 12 rays allow at most 9
  EXPECT_EQ(s.number("SpinEdit14"), 9);
  // The upper bound is rays - length - 1: 12 - 9 - 1 = 2 here, and 24 - 4 - 1 = 19 further down.
  // Half of the empty width would be 0, so the lower bound 2 holds.
  EXPECT_EQ(s.bounds("TrackBar6"), (std::pair{2, 2}));
  EXPECT_EQ(s.number("TrackBar6"), 2);

  s.setNumber("SpinEdit13", 8);  // raised to 9 + 3
  EXPECT_EQ(s.number("SpinEdit13"), 12);

  s.setNumber("SpinEdit14", 4);
  s.setNumber("SpinEdit13", 24);
  EXPECT_EQ(s.bounds("TrackBar6"), (std::pair{2, 19}));
  EXPECT_EQ(s.number("TrackBar6"), 8);  // (19 - 2) div 2
  // Setting the slider directly is limited by the bounds in force at that moment, not by fixed
  // ones.
  s.setNumber("TrackBar6", 30);
  EXPECT_EQ(s.number("TrackBar6"), 19);
}

TEST(SettingsTest, FillMethodDecidesGridAnalysis) {
  Settings s;
  // The flag is on by default, so switching it off first makes both changes visible.
  s.setNumber("SpinEdit40", 3);
  EXPECT_FALSE(s.flag("CheckBox36"));
  s.setNumber("SpinEdit40", 4);
  EXPECT_TRUE(s.flag("CheckBox36"));
}

TEST(SettingsTest, UnknownKeyGivesNeutralValues) {
  Settings s;
  EXPECT_FALSE(s.has("CheckBox99"));
  EXPECT_TRUE(s.has("CheckBox35"));
  // In a release build this runs the call itself, so the comparison with fresh Settings below
  // covers the ignored write.
  EXPECT_DEBUG_DEATH(s.setNumber("CheckBox99", 1), "");
#ifdef NDEBUG
  EXPECT_EQ(s.number("SpinEdit99"), 0);
  EXPECT_EQ(s.text("Edit99"), "");
  EXPECT_FALSE(s.flag("CheckBox99"));
  EXPECT_EQ(s, Settings());  // nothing was changed by the unknown key
#endif
}

TEST(SettingsTest, StartupCopyTakesTheLoadedValues) {
  Settings s;
  s.setRange("TrackBar1", {2, 4});
  s.setText("Edit1", Cp("К"));
  s.setFlag("CheckBox16", false);
  s.setText("Edit12", "used.txt");
  s.setNumber("SpinEdit14", 6);
  StartupCopy copy = MakeStartupCopy(s);
  EXPECT_EQ(copy.TrackBar1, (LevelRange{2, 4}));
  EXPECT_EQ(copy.Edit1, Cp("К"));
  EXPECT_FALSE(copy.CheckBox16);
  EXPECT_EQ(copy.Edit12, "used.txt");
  // SpinEdit13 was not set above, so the copy carries its default.
  EXPECT_EQ(copy.SpinEdit13, 12);
  EXPECT_EQ(copy.SpinEdit14, 6);

  // A fill refreshes only the level range and the three word filters.
  s.setRange("TrackBar1", {1, 1});
  s.setText("Edit3", Cp("ка"));
  s.setText("Edit12", "other.txt");
  RefreshStartupCopy(s, copy);
  EXPECT_EQ(copy.TrackBar1, (LevelRange{1, 1}));
  EXPECT_EQ(copy.Edit3, Cp("ка"));
  // The refresh passes over the file name: the copy keeps the one taken at startup although the
  // settings now hold another.
  EXPECT_EQ(copy.Edit12, "used.txt");
}

}  // namespace
}  // namespace zg
