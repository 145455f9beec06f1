// zagadnik-cli export: the printable picture of a filled grid, checked with tools that are not
// ours (poppler's pdftotext and pdfinfo, librsvg's rsvg-convert).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace zg::clitest {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

class PictureExportCli : public CliHome {
 public:
  // A command of the system, its stdout and (merged) stderr.
  static CliRun tool(const std::string& command) {
    CliRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  static bool have(const char* program) { return tool(std::string("command -v ") + program).code == 0; }

  std::string filled(const std::string& args, const std::string& name) {
    const std::string file = (home / name).string();
    const CliRun r = run(args + " -o " + file);
    EXPECT_EQ(r.code, 0) << r.err;
    return file;
  }
  // Letters of a text only: spaces, line ends and hyphens (the picture splits words) removed.
  static std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : s)
      if (c != ' ' && c != '\n' && c != '\r' && c != '-' && c != '\f') out += c;
    return out;
  }
};

#ifdef ZAGADNIK_WITH_PICTURES

TEST_F(PictureExportCli, ScanwordPdfHoldsEveryQuestionAsTextOnAnA4Page) {
  if (!have("pdftotext") || !have("pdfinfo")) GTEST_SKIP() << "poppler-utils missing (scripts/setup-deps.sh)";
  const std::string grid = filled("--seed 3 fill --type scancross --height 11 --width 11 --seconds 5", "scan.cro");
  const std::string pdf = (home / "scan.pdf").string();
  const CliRun r = run("export --grid " + grid + " --format pdf -o " + pdf);
  ASSERT_EQ(r.code, 0) << r.err;
  const CliRun info = tool("pdfinfo " + pdf);
  EXPECT_THAT(info.out, HasSubstr("Page size:       595 x 842 pts (A4)"));
  EXPECT_THAT(info.out, ::testing::ContainsRegex("Pages: +1\n"));
  const CliRun text = tool("pdftotext -raw " + pdf + " -");
  ASSERT_EQ(text.code, 0) << text.out;
  const std::string all = squeezed(text.out);
  const json j = json::parse(read(grid));
  ASSERT_GT(j["definitions"].size(), 10u);
  for (const json& d : j["definitions"]) {
    const std::string question = squeezed(d["definition"].get<std::string>());
    EXPECT_NE(all.find(question), std::string::npos) << d.dump();
  }
}

TEST_F(PictureExportCli, ClassicSvgRendersAndPngHasTheAskedResolution) {
  const std::string grid = filled("--seed 1 fill", "classic.cro");
  const std::string svg = (home / "classic.svg").string(), png = (home / "classic.png").string();
  ASSERT_EQ(run("export --grid " + grid + " --format svg --answers -o " + svg).code, 0);
  const std::string svgText = read(svg);
  EXPECT_THAT(svgText, HasSubstr("<svg"));
  // Word numbers are text of the picture: 1 and the last number of a 15 × 15 classic.
  EXPECT_THAT(svgText, HasSubstr(">1</text>"));
  if (have("rsvg-convert")) {
    const CliRun rendered = tool("rsvg-convert -o " + (home / "svg.png").string() + " " + svg);
    EXPECT_EQ(rendered.code, 0);
    EXPECT_EQ(rendered.out, "");  // no warnings
  }
  const CliRun r = run("export --grid " + grid + " --format png --dpi 150 -o " + png);
  ASSERT_EQ(r.code, 0) << r.err;
  // The resolution in the PNG's pHYs chunk: pixels per metre, big-endian.
  const std::string bytes = read(png);
  ASSERT_EQ(bytes.substr(1, 3), "PNG");
  const size_t phys = bytes.find("pHYs");
  ASSERT_NE(phys, std::string::npos);
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  EXPECT_EQ(be32(phys + 4), 5906u);  // 150 dpi
  // The width in the header grows with the resolution: twice the dpi, twice the pixels.
  const uint32_t width150 = be32(16);
  ASSERT_EQ(run("export --grid " + grid + " --format png --dpi 300 -o " + png).code, 0);
  const std::string bytes300 = read(png);
  uint32_t width300 = 0;
  for (int i = 0; i < 4; ++i) width300 = (width300 << 8) | static_cast<unsigned char>(bytes300[16 + i]);
  EXPECT_NEAR(double(width300), 2.0 * width150, 2.0);
}

TEST_F(PictureExportCli, ClassicPdfShowsTheNumbersAndWithAnswersTheLetters) {
  if (!have("pdftotext")) GTEST_SKIP() << "poppler-utils missing (scripts/setup-deps.sh)";
  const std::string grid = filled("--seed 1 fill", "classic.cro");
  const std::string pdf = (home / "c.pdf").string(), key = (home / "key.pdf").string();
  ASSERT_EQ(run("export --grid " + grid + " --format pdf -o " + pdf).code, 0);
  ASSERT_EQ(run("export --grid " + grid + " --format pdf --answers -o " + key).code, 0);
  const std::string bare = tool("pdftotext -raw " + pdf + " -").out;
  const std::string withKey = tool("pdftotext -raw " + key + " -").out;
  const json j = json::parse(read(grid));
  int numbers = 0;
  for (const json& d : j["definitions"]) numbers = std::max(numbers, d["number"].get<int>());
  ASSERT_GT(numbers, 20);
  for (int n : {1, 2, numbers}) {
    EXPECT_THAT(bare, HasSubstr(std::to_string(n))) << n;
  }
  // The answer grid writes a capital into every letter cell; the puzzle alone holds no letter.
  auto capitals = [](const std::string& t) {
    int n = 0;
    for (size_t i = 0; i + 1 < t.size(); ++i)
      n += static_cast<unsigned char>(t[i]) == 0xD0 && static_cast<unsigned char>(t[i + 1]) >= 0x90 &&
           static_cast<unsigned char>(t[i + 1]) <= 0xAF;
    return n;
  };
  int letterCells = 0;
  for (const json& c : j["cells"]) letterCells += c.value("kind", 0) > 0;
  EXPECT_EQ(capitals(bare), 0);
  EXPECT_GE(capitals(withKey), letterCells);
  EXPECT_GT(letterCells, 100);
}

TEST_F(PictureExportCli, BadRequestsAreToldAndWriteNothing) {
  const std::string grid = filled("--seed 1 fill", "classic.cro");
  struct Case {
    std::string args, message;
  } cases[] = {
      {"export --format pdf -o x.pdf", "--grid"},
      {"export --grid " + grid + " -o x.pdf", "--format"},
      {"export --grid " + grid + " --format doc -o x.doc", "svg, pdf, png, ipuz или html"},
      {"export --grid " + grid + " --format png --dpi 20 -o x.png", "от 72 до 1200"},
      {"export --grid " + grid + " --format pdf", "-o"},
      {"export --grid " + (home / "missing.cro").string() + " --format pdf -o x.pdf", "missing.cro"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.args;
  }
  EXPECT_FALSE(std::filesystem::exists("x.pdf"));
  // A folder that does not exist: told, not written, not a success.
  const CliRun r = run("export --grid " + grid + " --format svg -o " + (home / "no" / "x.svg").string());
  EXPECT_NE(r.code, 0);
  EXPECT_THAT(r.err, HasSubstr("не записан"));
}

#else

TEST_F(PictureExportCli, CoreOnlyBuildSaysTheExportIsNotBuilt) {
  const CliRun r = run("export --grid x.cro --format pdf -o x.pdf");
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, HasSubstr("не собран"));
}

#endif

}  // namespace
}  // namespace zg::clitest
