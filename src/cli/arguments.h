#pragma once
// The command line of zagadnik-cli: options into CliOptions, with the help text.
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace zg {

extern const char* const kUsage;

// Reads the arguments after the program's name. Returns nothing when the command is to run, or
// the exit code: 0 after printing the help, kExitBadInput after telling on stderr what is wrong.
std::optional<int> ParseArguments(const std::vector<std::string>& args, CliOptions& opt);

}  // namespace zg
