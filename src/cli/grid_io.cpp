#include "cli/grid_io.h"

namespace zg {

// Replaced by the core's grid files once they land.
bool LoadGrid(Workspace&, const std::string& path, std::string& error) {
  error = "файлы сеток пока не поддерживаются: " + path;
  return false;
}
bool SaveGrid(Workspace&, const std::string& path, std::string& error) {
  error = "файлы сеток пока не поддерживаются: " + path;
  return false;
}
std::string GridJson(const Workspace&) { return "{}"; }

}  // namespace zg
