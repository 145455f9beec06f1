#pragma once
// Grid files of the command-line tool: the ".cro" JSON of the program.
#include <string>

#include "cli/commands.h"
#include "fill/workspace.h"

namespace zg {

bool LoadGrid(Workspace& ws, const std::string& path, std::string& error);
bool SaveGrid(Workspace& ws, const std::string& path, std::string& error);
std::string GridJson(const Workspace& ws);

// After a completed fill: the grid to -o and, with --record-used, its words to the used-words
// file. A failure is told on stderr and gives kExitStopped; the fill itself is not lost.
int WriteFillResults(Workspace& ws, const CliOptions& opt);

}  // namespace zg
