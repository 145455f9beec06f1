#pragma once
// A temporary home made from the shipped data, and zagadnik-cli run in it as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A check that needs a program of another project skips where that program is missing, but not
// in CI: scripts/setup-deps.sh installs every one of them there, so a missing one is a fault.
#define ZG_SKIP_WITHOUT(what)                                              \
  do {                                                                     \
    if (std::getenv("CI")) FAIL() << what << " missing in CI (scripts/setup-deps.sh)"; \
    GTEST_SKIP() << what << " missing (scripts/setup-deps.sh)";            \
  } while (0)

namespace zg::clitest {

struct CliRun {
  int code = -1;
  std::string out;
  std::string err;
};

class CliHome : public ::testing::Test {
 public:
  void SetUp() override {
    home = std::filesystem::temp_directory_path() /
           ("zg_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));  // test runs of other work trees share /tmp
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    for (const char* f : {"cross.cfg", "language.dat", "wordswin.dct", "blacklist.txt", "limitword.txt"})
      std::filesystem::copy_file(std::filesystem::path(ZAGADNIK_DATA) / f, home / f);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(home, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(home, ec);
  }

  // The command without "--home" when `args` starts with it.
  std::string command(const std::string& args) const {
    return std::string(ZAGADNIK_CLI) + (args.rfind("--home", 0) == 0 ? "" : " --home " + home.string()) + " " +
           args;
  }
  CliRun run(const std::string& args) {
    static int counter = 0;
    const std::string errFile = (home / ("stderr" + std::to_string(++counter) + ".txt")).string();
    CliRun r;
    FILE* p = popen((command(args) + " 2>" + errFile).c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = read(errFile);
    std::filesystem::remove(errFile);
    return r;
  }
  std::string write(const std::string& name, const std::string& content) {
    std::ofstream f(home / name, std::ios::binary);
    f << content;
    return (home / name).string();
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::filesystem::path home;
};

}  // namespace zg::clitest
