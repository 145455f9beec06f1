#pragma once
// The enabled and checked state of every command and control of the main window, by control
// name ("Solve_Btn", "N6", "ToolButton12", ...). The core changes them by name; the desktop
// mirrors them onto its actions.
#include <map>
#include <string>
#include <string_view>

namespace zg {

class CommandStates {
 public:
  CommandStates();  // the states at start
  bool enabled(std::string_view name) const;
  bool checked(std::string_view name) const;
  void setEnabled(std::string_view name, bool on);
  void setChecked(std::string_view name, bool on);
  bool has(std::string_view name) const;
  // Every control name, for the desktop to bind its actions.
  const std::map<std::string, std::pair<bool, bool>, std::less<>>& all() const { return states_; }

 private:
  std::map<std::string, std::pair<bool, bool>, std::less<>> states_;  // enabled, checked
};

}  // namespace zg
