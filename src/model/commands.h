#pragma once
// The enabled and checked state of every command and control of the main window, by control
// name ("Solve_Btn", "N6", "ToolButton12", ...). The core changes them by name; the desktop
// mirrors them onto its actions.
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace zg {

enum class CommandPlace { MainMenu, PopupMenu, ToolBar };

// One control of the command map. `menu` is the path of captions (UTF-8) from the menu bar or
// the pop-up menu down to the item's parent, joined by "|" ("Файл|Экспорт"); empty for an item
// of the menu bar itself and for tool buttons. Controls with the same nonzero `radioGroup` are a
// radio choice: checking one unchecks the others.
struct CommandInfo {
  const char* name;
  const char* caption;
  CommandPlace place;
  const char* menu;
  bool enabledAtStart;
  bool checkable;
  bool checkedAtStart;
  int radioGroup;
  // The keyboard shortcut in the portable text form ("Ctrl+N", "Ctrl+Shift+S", "F9", "Esc");
  // empty for none. A shortcut belongs to one control; the menus show it beside the caption.
  const char* keys = "";
};

// The whole command map of the main window, in menu order.
std::span<const CommandInfo> CommandTable();
// The pop-up menu item that places arrow code 1..14 ("1".."7" under "Вправо", "8".."14" under
// "Вниз"): "N110" .. "N123"; empty for any other code.
std::string ArrowItemName(int arrowCode);

class CommandStates {
 public:
  CommandStates();  // the states at start
  bool enabled(std::string_view name) const;
  bool checked(std::string_view name) const;
  void setEnabled(std::string_view name, bool on);
  void setChecked(std::string_view name, bool on);
  bool has(std::string_view name) const;  // an unknown name asserts in debug, is ignored else
  // Every control name, for the desktop to bind its actions.
  const std::map<std::string, std::pair<bool, bool>, std::less<>>& all() const { return states_; }

 private:
  std::map<std::string, std::pair<bool, bool>, std::less<>> states_;  // enabled, checked
};

}  // namespace zg
