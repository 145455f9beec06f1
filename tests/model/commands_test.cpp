/*
 * Pins the start state, lookup by name and fixed table data of the program's commands.
 * CommandStates holds the changeable enabled and checked flags, CommandTable the unchanging name,
 * caption, menu and place; the last test compares the sizes of the two. Each test builds its own
 * CommandStates, so no change carries over from one test to another.
 */
#include "model/commands.h"

#include <gtest/gtest.h>

#include <set>

namespace zg {
namespace {

TEST(CommandsTest, StatesAtStart) {
  CommandStates c;
  struct Case {
    const char* name;
    bool enabled;
  } cases[] = {
      {"N63", true},           {"N8", true},
      {"ToolButton2", true},   {"WMFPreview", false},
      {"ToolButton13", false}, {"N2", true},
      {"N9", false},           {"N10", false},
      {"Solve_Btn", false},    {"N44", false},
      {"N25", false},          {"N52", false},
      {"Opr_Btn", false},      {"N42", true},
      {"N73", true},           {"N57", false},
      {"N55", false},          {"N53", false},
      {"N901", true},          {"N902", true},
      {"ToolButton12", false}, {"ToolButton14", false},
      {"N29", false},          {"N39", false},
      {"N35", false},          {"N36", false},
      {"N41", false},          {"N58", true},
      {"N110", true},          {"N141", true},
      {"LineClass", true},     {"N3", true},
      {"N74", true},
  };
  for (const Case& k : cases) {
    // A missing name has to end the test here: in a release build a query for an unknown name
    // answers false and would pass as a disabled control.
    ASSERT_TRUE(c.has(k.name)) << k.name;
    EXPECT_EQ(c.enabled(k.name), k.enabled) << k.name;
  }
  EXPECT_TRUE(c.checked("N56"));
  EXPECT_TRUE(c.checked("N2"));
  EXPECT_FALSE(c.checked("N9"));
  EXPECT_FALSE(c.checked("N6"));
}

TEST(CommandsTest, ChangingByNameAndTheExportChoice) {
  CommandStates c;
  c.setEnabled("Solve_Btn", true);
  c.setEnabled("N6", false);
  EXPECT_TRUE(c.enabled("Solve_Btn"));
  EXPECT_FALSE(c.enabled("N44"));  // the pop-up item is a control of its own
  EXPECT_FALSE(c.enabled("N6"));

  c.setChecked("N10", true);  // a radio choice: the others are unchecked
  EXPECT_TRUE(c.checked("N10"));
  // N2 is the choice checked at the start, so this shows the old choice being dropped.
  EXPECT_FALSE(c.checked("N2"));
  EXPECT_FALSE(c.checked("N9"));
  c.setChecked("N56", false);
  EXPECT_FALSE(c.checked("N56"));
  EXPECT_TRUE(c.checked("N10"));  // other groups untouched
}

TEST(CommandsTest, UnknownNameIsIgnored) {
  CommandStates c;
  EXPECT_FALSE(c.has("N999"));
  EXPECT_FALSE(c.has("N109"));
  EXPECT_FALSE(c.has("N142"));
  // With NDEBUG the macro simply runs the call in this process, so the checks below also show that
  // the name was not added.
  EXPECT_DEBUG_DEATH(c.setEnabled("N999", true), "");
#ifdef NDEBUG
  EXPECT_FALSE(c.has("N999"));
  EXPECT_FALSE(c.enabled("N999"));
#endif
}

TEST(CommandsTest, TableNamesEveryControlOnceWithItsCaption) {
  std::set<std::string> names;
  for (const CommandInfo& info : CommandTable()) {
    EXPECT_TRUE(names.insert(info.name).second) << "twice: " << info.name;
  }
  EXPECT_EQ(names.size(), CommandStates().all().size());
  for (int n = 110; n <= 141; ++n) {
    EXPECT_TRUE(names.count("N" + std::to_string(n))) << n;
  }

  // Loops by reference because the returned pointer must refer to the table's own entry; the
  // address of a copy would dangle.
  auto find = [](std::string_view name) -> const CommandInfo* {
    for (const CommandInfo& info : CommandTable())
      if (name == info.name) return &info;
    return nullptr;
  };
  ASSERT_NE(find("N26"), nullptr);
  EXPECT_STREQ(find("N26")->caption, "Линейный (Две пословицы)");
  EXPECT_STREQ(find("N9")->menu, "Файл|Экспорт");
  EXPECT_EQ(find("ToolButton5")->place, CommandPlace::ToolBar);
  EXPECT_EQ(find("N40")->place, CommandPlace::PopupMenu);

  // Item n is named N(109 + n), so 1 gives N110 and 14 gives N123; numbers outside 1..14 give an
  // empty name.
  EXPECT_EQ(ArrowItemName(1), "N110");
  EXPECT_EQ(ArrowItemName(14), "N123");
  EXPECT_EQ(ArrowItemName(0), "");
  EXPECT_EQ(ArrowItemName(15), "");
  EXPECT_STREQ(find(ArrowItemName(8))->caption, "8");
  EXPECT_STREQ(find(ArrowItemName(8))->menu, "Стрелки|Вниз");
}

}  // namespace
}  // namespace zg
