#pragma once
// Grid files of the command-line tool: the ".cro" JSON of the program.
#include <string>

#include "fill/workspace.h"

namespace zg {

bool LoadGrid(Workspace& ws, const std::string& path, std::string& error);
bool SaveGrid(Workspace& ws, const std::string& path, std::string& error);
std::string GridJson(const Workspace& ws);

}  // namespace zg
