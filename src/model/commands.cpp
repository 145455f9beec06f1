/*
 * Keeps one fixed description of each command of the main window and, apart from it, the states
 * that change while the program runs. The descriptions are a compile-time array of menu, pop-up
 * and tool bar entries, to which Table adds the numbered arrow items when it is first called.
 * CommandTable hands out that shared table, while each CommandStates copies the start states into
 * a map of its own. Later changes go by name to that map, and checking a radio item goes back to
 * the table to find the rest of its group.
 */
#include "model/commands.h"

#include <array>
#include <cassert>
#include <string>
#include <vector>

namespace zg {

namespace {

using P = CommandPlace;

// The trailing values make a plain command: not checkable, not checked at start and in no radio
// group. The shortcut is left out and so takes the empty default of its member.
constexpr CommandInfo Item(const char* name, const char* caption, P place, const char* menu,
                           bool on) {
  return {name, caption, place, menu, on, false, false, 0};
}
constexpr CommandInfo Tool(const char* name, const char* caption, bool on) {
  return {name, caption, P::ToolBar, "", on, false, false, 0};
}
// Takes the entry by value and returns the changed copy, so it can wrap another builder inside the
// constexpr array.
constexpr CommandInfo Keys(CommandInfo c, const char* keys) {
  c.keys = keys;
  return c;
}
// The one flag sets both the enabled and the checked state at start: "N2" starts enabled and
// checked, "N9" and "N10" start with neither. All share radio group 1.
constexpr CommandInfo ExportChoice(const char* name, const char* caption, bool on) {
  return {name, caption, P::MainMenu, "Файл|Экспорт", on, true, on, 1};
}

// Serves both as the caption of "N41" and as the parent path of the items below it, so the two
// cannot drift apart.
constexpr const char* kPopupArrows = "Стрелки";
constexpr const char* kHelpMenu = "    ?    ";

// The enabled state at start is the one of the window's definition; later commands change it.
constexpr std::array kMainCommands = {
    Keys(Item("N63", "Открыть", P::MainMenu, "Файл", true), "Ctrl+O"),
    Keys(Item("N64", "Сохранить", P::MainMenu, "Файл", true), "Ctrl+S"),
    Keys(Item("SaveAs", "Сохранить как…", P::MainMenu, "Файл", true), "Ctrl+Shift+S"),
    Item("WMFPreview", "Просмотр", P::MainMenu, "Файл|Экспорт", false),
    ExportChoice("N2", "Сетка", true),
    ExportChoice("N9", "Сетка+вопросы", false),
    ExportChoice("N10", "Сетка+вопросы+ответы", false),
    Item("N13", "Показать панель", P::MainMenu, "Файл", true),
    Keys(Item("N5", "Выход", P::MainMenu, "Файл", true), "Ctrl+Q"),
    Item("N17", "Классический", P::MainMenu, "Сетка|Тип", true),
    Item("N24", "Двойной", P::MainMenu, "Сетка|Тип", true),
    Item("N28", "Сканворд", P::MainMenu, "Сетка|Тип", true),
    Item("N18", "Циклокроссворд - 4", P::MainMenu, "Сетка|Тип", true),
    Item("N61", "Циклокроссворд - 6", P::MainMenu, "Сетка|Тип", true),
    Item("N23", "Круговой", P::MainMenu, "Сетка|Тип", true),
    Item("N20", "Эстонский", P::MainMenu, "Сетка|Тип", true),
    Item("LineClass", "Линейный", P::MainMenu, "Сетка|Тип", true),
    Item("N26", "Линейный (Две пословицы)", P::MainMenu, "Сетка|Тип", true),
    Item("N47", "Филлворд", P::MainMenu, "Сетка|Тип", true),
    Keys(Item("N6", "Новая", P::MainMenu, "Сетка", true), "Ctrl+N"),
    Item("N901", "Поворот на 90°", P::MainMenu, "Сетка", true),
    Item("N27", "Убрать фиксированные", P::MainMenu, "Сетка", true),
    Item("N8", "Открыть", P::MainMenu, "Сетка", true),
    Item("N7", "Сохранить", P::MainMenu, "Сетка", true),
    Item("N29", "Расставить", P::MainMenu, "Стрелки", false),
    Item("N35", "Скрыть", P::MainMenu, "Стрелки", false),
    Item("N36", "Показать", P::MainMenu, "Стрелки", false),
    CommandInfo{"N56", "Ручное заполнение", P::MainMenu, "Заполнение", true, true, true, 0},
    Keys(Item("Solve_Btn", "Заполнить", P::MainMenu, "Заполнение", false), "F9"),
    Keys(Item("N25", "Прервать", P::MainMenu, "Заполнение", false), "Esc"),
    Keys(Item("N52", "Продолжить", P::MainMenu, "Заполнение", false), "Shift+F9"),
    Item("Opr_Btn", "Определения", P::MainMenu, "", false),
    Item("N4", "Показать", P::MainMenu, "Словарь", true),
    Item("N37", "Редактировать", P::MainMenu, "Словарь", true),
    Item("N22", "Загрузить новый", P::MainMenu, "Словарь", true),
    Item("N33", "Конвертировать", P::MainMenu, "Словарь", true),
    Item("N38", "Соединить 2 в 1", P::MainMenu, "Словарь", true),
    Item("N70", "Поиск", P::MainMenu, "Словарь", true),
    Item("N59", "Внести в список", P::MainMenu, "Словарь", true),
    Item("N45", "Пословицы", P::MainMenu, "Словарь", true),
    Item("N67", "Просмотр рисунков", P::MainMenu, "Словарь|Рисунки", true),
    Item("N69", "Добавление рисунков", P::MainMenu, "Словарь|Рисунки", true),
    Item("N12", "Параметры", P::MainMenu, "", true),
    Keys(Item("N32", "Помощь", P::MainMenu, kHelpMenu, true), "F1"),
    Item("N11", "О программе", P::MainMenu, kHelpMenu, true),
    Item("N74", "Совет дня", P::MainMenu, kHelpMenu, true),
    // The grid pop-up menu.
    Item("N43", "Новая", P::PopupMenu, "", true),
    Item("N902", "Поворот на 90°", P::PopupMenu, "", true),
    Item("N19", "Убрать фиксированные", P::PopupMenu, "", true),
    Item("N40", "Фиксировать", P::PopupMenu, "", true),
    Item("N41", kPopupArrows, P::PopupMenu, "", false),
    Item("N39", "Расставить", P::PopupMenu, kPopupArrows, false),
    Item("N58", "Очистить", P::PopupMenu, kPopupArrows, true),
    Item("N44", "Заполнить", P::PopupMenu, "", false),
    Item("N42", "Замена слов", P::PopupMenu, "", true),
    Item("N73", "Ключевое слово", P::PopupMenu, "", true),
    Item("N57", "Показать по словам", P::PopupMenu, "", false),
    Item("N55", "Вставить слово", P::PopupMenu, "", false),
    Item("N53", "Удалить слово", P::PopupMenu, "", false),
    Item("N3", "Очистить сетку", P::PopupMenu, "", true),
    // The tool bar.
    Tool("ToolButton1", "Новая сетка", true),
    Tool("ToolButton2", "Открыть", true),
    Tool("ToolButton3", "Сохранить", true),
    Tool("ToolButton13", "Просмотр", false),
    Tool("ToolButton12", "Поворот", false),
    Tool("ToolButton10", "Симметрия", true),
    Tool("ToolButton11", "Нет симметрии", true),
    Tool("ToolButton14", "Просмотр сеток", false),
    Tool("ToolButton5", "Показать словарь", true),
    Tool("ToolButton6", "Редактировать", true),
    Tool("ToolButton8", "Конвертировать", true),
    Tool("ToolButton7", "Соединить 2 в 1", true),
    Tool("ToolButton15", "Поиск", true),
};

// The window's definition names the arrow items N110 .. N141; the first fourteen place the
// arrow codes, the rest carry no caption and are kept so that every name of the range exists.
constexpr int kFirstArrowItem = 110;
constexpr int kLastArrowItem = 141;
// The first half of the codes run across and the second half down, matching the 'G' and 'H'
// entries of kArrows; Table splits the menus at the same point.
constexpr int kArrowCodes = 14;

// Built once, on the first call, and unchanged afterwards, so references and pointers into it stay
// valid between calls.
const std::vector<CommandInfo>& Table() {
  static const std::vector<CommandInfo> table = [] {
    // Static because CommandInfo holds bare character pointers: the table keeps the c_str() of
    // these strings and of the captions, which would dangle if the arrays ended with the lambda.
    static const std::array<std::string, kLastArrowItem - kFirstArrowItem + 1> names = [] {
      std::array<std::string, kLastArrowItem - kFirstArrowItem + 1> n;
      for (int i = 0; i < static_cast<int>(n.size()); ++i)
        n[i] = "N" + std::to_string(kFirstArrowItem + i);
      return n;
    }();
    static const std::array<std::string, kArrowCodes> captions = [] {
      std::array<std::string, kArrowCodes> c;
      for (int i = 0; i < kArrowCodes; ++i) c[i] = std::to_string(i + 1);
      return c;
    }();
    std::vector<CommandInfo> t(kMainCommands.begin(), kMainCommands.end());
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      // With i counted from 0, items 0..6 get captions "1".."7" under "Вправо" and items 7..13 get
      // "8".."14" under "Вниз". Items 14..31, "N124".."N141", get an empty caption directly under
      // "Стрелки".
      const char* caption = i < kArrowCodes ? captions[i].c_str() : "";
      const char* menu = i < kArrowCodes / 2 ? "Стрелки|Вправо"
                         : i < kArrowCodes   ? "Стрелки|Вниз"
                                             : kPopupArrows;
      t.push_back(Item(names[i].c_str(), caption, P::PopupMenu, menu, true));
    }
    return t;
  }();
  return table;
}

// A linear search over the table; null means that no command has this name.
const CommandInfo* InfoOf(std::string_view name) {
  for (const CommandInfo& c : Table())
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace

std::span<const CommandInfo> CommandTable() {
  return Table();
}

// Code 1 gives "N110" and code 14 gives 110 + 14 - 1, "N123"; codes 0 and 15 are outside the range
// and give an empty string.
std::string ArrowItemName(int arrowCode) {
  if (arrowCode < 1 || arrowCode > kArrowCodes) return {};
  return "N" + std::to_string(kFirstArrowItem + arrowCode - 1);
}

// The map is keyed by name, so names must be unique in the table: a repeated one would share a
// single entry, with the states of its last row.
CommandStates::CommandStates() {
  for (const CommandInfo& c : Table()) states_[c.name] = {c.enabledAtStart, c.checkedAtStart};
}

// Does not assert, so this is the way to test a name that may be unknown. The map's transparent
// comparison lets the string_view be looked up without building a string.
bool CommandStates::has(std::string_view name) const {
  return states_.find(name) != states_.end();
}

// With assertions compiled out, an unknown name reads as disabled; checked treats it the same way.
bool CommandStates::enabled(std::string_view name) const {
  auto it = states_.find(name);
  assert(it != states_.end() && "unknown command");
  return it != states_.end() && it->second.first;
}

bool CommandStates::checked(std::string_view name) const {
  auto it = states_.find(name);
  assert(it != states_.end() && "unknown command");
  return it != states_.end() && it->second.second;
}

void CommandStates::setEnabled(std::string_view name, bool on) {
  auto it = states_.find(name);
  assert(it != states_.end() && "unknown command");
  if (it != states_.end()) it->second.first = on;
}

// Checking a radio item unchecks its whole group first. Unchecking touches only the named item, so
// a group can be left with nothing checked.
void CommandStates::setChecked(std::string_view name, bool on) {
  auto it = states_.find(name);
  assert(it != states_.end() && "unknown command");
  if (it == states_.end()) return;
  // Not null here: the name was found in the map, and the map's keys all come from the same table.
  const CommandInfo* info = InfoOf(name);
  // The loop also clears the named item, so its own state has to be written afterwards. Checking
  // "N9" clears "N2", "N9" and "N10", then sets "N9".
  if (on && info->radioGroup != 0) {
    for (const CommandInfo& c : Table())
      if (c.radioGroup == info->radioGroup) states_.find(c.name)->second.second = false;
  }
  it->second.second = on;
}

}  // namespace zg
