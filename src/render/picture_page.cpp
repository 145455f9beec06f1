/*
 * Makes a self-contained web page of a puzzle in two steps. PageSourceOf copies what the page
 * needs from the grid and the definitions into a PageSource; PuzzlePageHtml later works from that
 * source, the picture and the title data alone. Where the type can be exported as a table, the
 * page comes from PuzzleToHtml; otherwise the picture is encoded as SVG and set inline, followed
 * by the lists of definitions and a hidden block of answers that the script shows and hides.
 */
#include "render/picture_page.h"

#include <QByteArray>

#include "render/picture_export.h"
#include "words/html_export.h"

namespace zg {

namespace {

// The [hidden] rule needs !important: .lists sets display: flex, which would otherwise win over
// the browser's own rule for the hidden attribute and leave the answers in view.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 1.5em; color: #000; background: #fff; }
h1 { font-size: 1.4em; }
#picture svg { max-width: 100%; height: auto; }
[hidden] { display: none !important; }
.lists { display: flex; flex-wrap: wrap; gap: 2em; }
.lists section { flex: 1 1 20em; }
#show { margin: 1em 0; font: inherit; padding: 0.3em 1em; }
@media print { #show { display: none; } }
)";

// Finds its elements by the ids show and answers that PuzzlePageHtml writes, and runs from the end
// of the body, when both already exist.
constexpr const char* kScript = R"(
(function () {
  "use strict";
  var button = document.getElementById("show"), answers = document.getElementById("answers");
  button.addEventListener("click", function () {
    answers.hidden = !answers.hidden;
    button.textContent = answers.hidden ? "Показать ответы" : "Скрыть ответы";
  });
})();
)";

// Writes nothing when no clue has this direction, so the caller can ask for the across, down and
// undirected lists in turn without leaving empty headings.
void List(std::string& out, const std::string& caption, const std::vector<PageClue>& clues, char direction,
          bool answers) {
  bool any = false;
  for (const PageClue& c : clues) any = any || c.direction == direction;
  if (!any) return;
  out += "<section><h2>" + HtmlEscape(caption) + "</h2>\n<ol>\n";
  for (const PageClue& c : clues) {
    if (c.direction != direction) continue;
    out += "<li value=\"" + std::to_string(c.number) + "\">" + HtmlEscape(answers ? c.answer : c.text) + "</li>\n";
  }
  out += "</ol></section>\n";
}

}  // namespace

bool PageSourceOf(const Grid& grid, const DefinitionList& definitions, CodePage cp, PageSource& source,
                  std::string& error) {
  source = PageSource();
  source.typeCaption = GridTypeCaption(grid.GridType);
  if (ExportableType(grid.GridType)) {
    source.table = BuildExportPuzzle(grid, definitions, cp, source.puzzle, error);
    return source.table;
  }
  source.questionsInPicture = grid.GridType == gridtype::kScan;
  const bool directed = grid.GridType == gridtype::kCross || grid.GridType == gridtype::kCrossTwo ||
                        grid.GridType == gridtype::kEstonian || grid.GridType == gridtype::kLine;
  for (int i = 1; i <= std::min(definitions.EntryCount, kMaxDefinitions); ++i) {
    const DefinitionEntry& e = definitions.entries[static_cast<size_t>(i)];
    PageClue c;
    // Entries count from 1. One without a number of its own is shown under its place in the list.
    c.number = e.number > 0 ? e.number : i;
    // A type without directions, or an entry marked neither G nor H, gets the blank that the
    // undirected lists ask for, so its clue still appears on the page.
    c.direction = directed && (e.direction == 'G' || e.direction == 'H') ? e.direction : ' ';
    c.text = ToUtf8(e.definition, cp);
    c.answer = Utf8Capitals(ToUtf8(e.answer, cp));
    source.clues.push_back(std::move(c));
  }
  return true;
}

bool PuzzlePageHtml(const PageSource& source, const PuzzlePicture& picture, const ExportInfo& info,
                    std::string& html, std::string& error) {
  if (!source.error.empty()) {
    error = source.error;
    return false;
  }
  if (source.table) {
    html = PuzzleToHtml(source.puzzle, info);
    return true;
  }
  const std::string title = HtmlEscape(info.title.empty() ? std::string("Кроссворд") : info.title);
  QByteArray svg;
  // The resolution has no effect on SVG; the default only fills the argument.
  if (!EncodePicture(picture, PictureFormat::Svg, kDefaultExportDpi, QString::fromStdString(info.title), svg, error))
    return false;
  // The SVG goes inline: without its XML declaration.
  if (const qsizetype at = svg.indexOf("<svg"); at > 0) svg.remove(0, at);
  html.clear();
  html += "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<title>" + title + "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  html += "<h1>" + title + "</h1>\n";
  if (!info.author.empty()) html += "<p class=\"author\">" + HtmlEscape(info.author) + "</p>\n";
  html += "<div id=\"picture\">\n" + svg.toStdString() + "\n</div>\n";
  if (!source.questionsInPicture) {
    html += "<div class=\"lists\">\n";
    List(html, "По горизонтали", source.clues, 'G', false);
    List(html, "По вертикали", source.clues, 'H', false);
    List(html, "Определения", source.clues, ' ', false);
    html += "</div>\n";
  }
  html += "<button type=\"button\" id=\"show\">Показать ответы</button>\n<div class=\"lists\" id=\"answers\" hidden>\n";
  List(html, "Ответы по горизонтали", source.clues, 'G', true);
  List(html, "Ответы по вертикали", source.clues, 'H', true);
  List(html, "Ответы", source.clues, ' ', true);
  html += "</div>\n<script>" + std::string(kScript) + "</script>\n</body>\n</html>\n";
  return true;
}

}  // namespace zg
