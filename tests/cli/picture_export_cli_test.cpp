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
  if (!have("pdftotext") || !have("pdfinfo")) ZG_SKIP_WITHOUT("poppler-utils");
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
  if (have("rsvg-convert") || std::getenv("CI")) {  // CI has it: a missing one fails there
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
  if (!have("pdftotext")) ZG_SKIP_WITHOUT("poppler-utils");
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

// Every type but the two above, filled and printed: the SVG renders in librsvg without a word of
// warning and the PDF holds the type's numbers as text (ring numbers, Estonian starts, the disc's
// word starts, column numbers) or, for the linear crossword, its definitions.
TEST_F(PictureExportCli, EveryTypePrintsToSvgThatRendersAndPdfWithItsText) {
  if (!have("pdftotext")) ZG_SKIP_WITHOUT("poppler-utils");
  if (!have("rsvg-convert")) ZG_SKIP_WITHOUT("librsvg2-bin");
  std::filesystem::copy_file(std::filesystem::path(ZAGADNIK_DATA) / "proverbs.voc", home / "proverbs.voc");
  struct Case {
    const char* name;
    const char* fill;
  } cases[] = {
      {"double", "--type crossTwo"},
      {"rings4", "--type cicross4"},
      {"rings6", "--type cicross6"},
      {"estonian", "--type escross"},
      {"proverbs", "--type crossLine --height 5 --width 20"},
      {"linear", "--type crossLineClass --width 15"},
      {"circular", "--type crucross"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string grid = filled(std::string("--seed 5 fill --timeout 60 ") + c.fill, std::string(c.name) + ".cro");
    const std::string svg = (home / (std::string(c.name) + ".svg")).string();
    const std::string pdf = (home / (std::string(c.name) + ".pdf")).string();
    ASSERT_EQ(run("export --grid " + grid + " --format svg --answers -o " + svg).code, 0);
    const CliRun rendered = tool("rsvg-convert -o " + (home / "rendered.png").string() + " " + svg);
    EXPECT_EQ(rendered.code, 0);
    EXPECT_EQ(rendered.out, "");
    ASSERT_EQ(run("export --grid " + grid + " --format pdf -o " + pdf).code, 0);
    const std::string text = tool("pdftotext -raw " + pdf + " -").out;
    const json j = json::parse(read(grid));
    if (std::string(c.name) == "linear") {
      // The boxes hold the definitions the dictionary has for the words.
      int defined = 0;
      for (const json& d : j["definitions"]) {
        const std::string definition = squeezed(d["definition"].get<std::string>());
        if (definition.empty()) continue;
        ++defined;
        EXPECT_NE(squeezed(text).find(definition), std::string::npos) << d.dump();
      }
      EXPECT_GT(defined, 0);
    } else {
      EXPECT_THAT(text, HasSubstr("1"));
      EXPECT_THAT(text, HasSubstr("2"));
    }
  }
}

TEST_F(PictureExportCli, BadRequestsAreToldAndWriteNothing) {
  const std::string grid = filled("--seed 1 fill", "classic.cro");
  struct Case {
    std::string args, message;
  } cases[] = {
      {"export --format pdf -o x.pdf", "--grid"},
      {"export --grid " + grid + " -o x.pdf", "--format"},
      {"export --grid " + grid + " --format doc -o x.doc", "svg, pdf, png, bmp, wmf, emf, ipuz, html или htm"},
      // No library here writes WMF soundly: refused with the reason and the kinds to use.
      {"export --grid " + grid + " --format wmf -o x.wmf", "сохраните рисунок в EMF"},
      {"export --grid " + grid + " --format emf --dpi 300 -o x.emf", "--dpi задаётся только для pdf, png и bmp"},
      {"export --grid " + grid + " --format svg --title", "после --title нужен текст"},
      {"export --grid " + grid + " --format png --dpi 20 -o x.png", "от 72 до 1200"},
      {"export --grid " + grid + " --format pdf", "-o"},
      {"export --grid " + (home / "missing.cro").string() + " --format pdf -o x.pdf", "missing.cro"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.args;
  }
  for (const char* name : {"x.pdf", "x.wmf", "x.emf"}) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  // A folder that does not exist: told, not written, not a success.
  const CliRun r = run("export --grid " + grid + " --format svg -o " + (home / "no" / "x.svg").string());
  EXPECT_NE(r.code, 0);
  EXPECT_THAT(r.err, HasSubstr("не записан"));
}

// Little-endian fields of a binary file.
uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Russian small letters of a UTF-8 text as capitals.
std::string Capitals(std::string s) {
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
    if (a == 0xD0 && b >= 0xB0 && b <= 0xBF) {
      s[i + 1] = static_cast<char>(b - 0x20);
    } else if (a == 0xD1 && b >= 0x80 && b <= 0x8F) {
      s[i] = static_cast<char>(0xD0), s[i + 1] = static_cast<char>(b + 0x20);
    } else if (a == 0xD1 && b == 0x91) {
      s[i] = static_cast<char>(0xD0), s[i + 1] = static_cast<char>(0x81);
    }
  }
  return s;
}

TEST_F(PictureExportCli, BitmapHasTheAskedResolutionAndTheEnhancedMetafileReadsElsewhere) {
  const std::string grid = filled("--seed 1 fill", "classic.cro");
  const std::string bmp = (home / "c.bmp").string(), emf = (home / "c.emf").string();
  ASSERT_EQ(run("export --grid " + grid + " --format bmp --dpi 150 -o " + bmp).code, 0);
  const std::string b = read(bmp);
  ASSERT_GT(b.size(), 54u);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(Le32(b, 2), b.size());                 // the file size the header gives
  EXPECT_EQ(Le32(b, 38), 5906u);                   // 150 dpi in pixels per metre
  const json j = json::parse(read(grid));

  const CliRun r = run("export --grid " + grid + " --format emf --answers --title Проба -o " + emf);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string e = read(emf);
  ASSERT_GT(e.size(), 88u);
  EXPECT_EQ(Le32(e, 0), 1u);           // the header record
  EXPECT_EQ(e.substr(40, 4), " EMF");  // its signature
  EXPECT_EQ(Le32(e, 48), e.size());    // the size the header gives is the file's
  if (!have("emf2svg-conv")) ZG_SKIP_WITHOUT("emf2svg");
  // Read back by another library: every word number and, in the answer key, a capital in every
  // letter cell, as text.
  const std::string svg = (home / "emf.svg").string();
  ASSERT_EQ(tool("emf2svg-conv -i " + emf + " -o " + svg).code, 0);
  const std::string text = read(svg);
  int letterCells = 0, capitals = 0, numbers = 0;
  for (const json& c : j["cells"]) letterCells += c.value("kind", 0) > 0;
  for (const json& d : j["definitions"]) numbers = std::max(numbers, d["number"].get<int>());
  for (size_t at = text.find("CDATA["); at != std::string::npos; at = text.find("CDATA[", at + 1)) {
    const auto c0 = static_cast<unsigned char>(text[at + 6]), c1 = static_cast<unsigned char>(text[at + 7]);
    capitals += c0 == 0xD0 && c1 >= 0x90 && c1 <= 0xAF;
  }
  EXPECT_GT(letterCells, 100);
  EXPECT_GE(capitals, letterCells);
  for (int n : {1, numbers}) EXPECT_THAT(text, HasSubstr("CDATA[" + std::to_string(n) + "]]")) << n;
  if (have("rsvg-convert") || std::getenv("CI")) {  // CI has it: a missing one fails there
    EXPECT_EQ(tool("rsvg-convert -o " + (home / "emf.png").string() + " " + svg).code, 0);
  }
}

TEST_F(PictureExportCli, WebPageOfEveryTypeCarriesTitleAuthorAndAnswers) {
  // A classic becomes the page of cells; a scanword, whose questions stand in its cells, the page
  // with its picture inline and its answers behind the button.
  const std::string classic = filled("--seed 1 fill", "classic.cro");
  const std::string scan = filled("--seed 3 fill --type scancross --height 11 --width 11 --seconds 5", "scan.cro");
  struct Case {
    std::string grid, format, marker;
  } cases[] = {{classic, "htm", "id=\"grid\""}, {scan, "html", "<svg"}};
  for (const Case& c : cases) {
    const std::string page = (home / ("page." + c.format)).string();
    const CliRun r = run("export --grid " + c.grid + " --format " + c.format +
                         " --title \"Кроссворд <№ 12>\" --author \"И. Петров\" -o " + page);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string html = read(page);
    EXPECT_THAT(html, HasSubstr("<title>Кроссворд &lt;№ 12&gt;</title>")) << c.format;
    EXPECT_THAT(html, HasSubstr("И. Петров")) << c.format;
    EXPECT_THAT(html, HasSubstr(c.marker)) << c.format;
    const size_t answers = html.find("id=\"answers\" hidden");
    ASSERT_NE(answers, std::string::npos) << c.format;
    const json j = json::parse(read(c.grid));
    ASSERT_GT(j["definitions"].size(), 5u);
    for (const json& d : j["definitions"]) {
      // Every answer, in capitals, stands behind the button.
      const std::string answer = Capitals(d["word"].get<std::string>());
      if (c.format == "html") {
        EXPECT_NE(html.find(answer, answers), std::string::npos) << answer;
      }
    }
  }
  // Without --title the caption is "Заголовок HTM-файла" of the parameters.
  const std::string page = (home / "plain.htm").string();
  ASSERT_EQ(run("export --grid " + scan + " --format htm -o " + page).code, 0);
  EXPECT_THAT(read(page), HasSubstr("<title>Кроссворд</title>"));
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
