// The command line of zagadnik-cli: any list of arguments (the input split at NUL bytes) is read
// without a crash into options that keep their limits, or refused with exit code 2; only a help
// request gives 0.
#include <algorithm>

#include "cli/arguments.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zg;
  std::vector<std::string> args;
  std::string current;
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0) {
      args.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) args.push_back(std::move(current));

  CliOptions opt;
  const std::optional<int> code = ParseArguments(args, opt);
  const bool help = std::any_of(args.begin(), args.end(),
                                [](const std::string& a) { return a == "--help" || a == "-h"; });
  if (code) {
    fuzz::Require(*code == kExitBadInput || (*code == kExitOk && help), "refused with 2, or help");
    return 0;
  }
  fuzz::Require(!help, "help does not run a command");
  fuzz::Require(!opt.command.empty(), "a command is chosen");
  fuzz::Require(opt.timeoutSeconds > 0, "time limit positive");
  fuzz::Require(opt.attempts >= 1 && opt.attempts <= 100, "attempts 1..100");
  fuzz::Require(!opt.seed || *opt.seed >= 0, "seed not negative");
  fuzz::Require(!opt.maxSteps || (*opt.maxSteps >= 1 && *opt.maxSteps <= kMaxFillSteps),
                "step limit 1..kMaxFillSteps");
  fuzz::Require(!opt.height || *opt.height > 0, "height positive");
  fuzz::Require(!opt.width || *opt.width > 0, "width positive");
  fuzz::Require(opt.gridFile.empty() || opt.patternFile.empty(), "grid and pattern exclusive");
  return 0;
}
