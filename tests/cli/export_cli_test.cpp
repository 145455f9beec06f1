// zagadnik-cli export --format ipuz|html on grids made by the tool itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace zg::clitest {
namespace {

using ::testing::HasSubstr;

// Grids are first made with the generate and fill commands, then exported, so the tests cover the
// path from a saved grid file to the finished export. Accepted output is checked by a separate
// Python script or by its text; refused exports must give code 2, name the cause and leave no
// output file.
class ExportCli : public CliHome {};

TEST_F(ExportCli, AFilledGridGoesToIpuzThatAnOutsideCheckerAccepts) {
  const std::string cro = (home / "f.cro").string(), ipuz = (home / "f.ipuz").string();
  ASSERT_EQ(run("--seed 3 fill --type cross --height 9 --width 9 -o " + cro).code, 0);
  CliRun r = run("export --grid " + cro + " --format ipuz -o " + ipuz);
  ASSERT_EQ(r.code, 0) << r.err;
  // The script gets both the export and its source grid, and its errors join the captured output
  // so that a failure shows them.
  const std::string check = "python3 " + std::string(ZAGADNIK_FIXTURES) + "/../tools/check_ipuz.py " + ipuz + " " +
                            cro + " 2>&1";
  FILE* p = popen(check.c_str(), "r");
  char buf[4096];
  std::string said;
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) said.append(buf, n);
  // pclose returns the wait status, which is 0 only when the script exited normally with code 0.
  EXPECT_EQ(pclose(p), 0) << said;

  const std::string html = (home / "f.html").string();
  r = run("export --grid " + cro + " --format html -o " + html);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(read(html), HasSubstr("<h2>По вертикали</h2>"));
}

TEST_F(ExportCli, RefusesWhatItCannotWrite) {
  const std::string empty = (home / "empty.cro").string(), filled = (home / "f.cro").string();
  ASSERT_EQ(run("generate --type cross --height 7 --width 7 -o " + empty).code, 0);
  // This grid is filled, so its refusal for ipuz concerns its type and not absent letters.
  ASSERT_EQ(run("--seed 1 fill --type cicross4 --height 5 --width 5 -o " + filled).code, 0);
  const std::string out = " -o " + (home / "out").string();
  struct Case {
    std::string args;
    int code;
    const char* says;
  } cases[] = {
      {"export --grid " + filled + " --format svgz" + out, 2, "ipuz, html или htm"},
      {"export --format ipuz" + out, 2, "--grid"},
      {"export --grid " + filled + " --format ipuz", 2, "-o OUT"},
      {"export --grid " + filled + " --format ipuz" + out, 2, "«Циклокроссворд - 4»"},
      {"export --grid " + empty + " --format html" + out, 2, "нет буквы"},
      {"export --grid " + (home / "none.cro").string() + " --format html" + out, 2, "none.cro"},
  };
  for (const Case& c : cases) {
    CliRun r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args;
    EXPECT_THAT(r.err, HasSubstr(c.says)) << c.args;
  }
  // The cases share one output path, so this single check covers them together.
  EXPECT_FALSE(std::filesystem::exists(home / "out"));
}

}  // namespace
}  // namespace zg::clitest
