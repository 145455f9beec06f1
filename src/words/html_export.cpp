/*
 * Builds the puzzle as a single HTML page by appending to one string: the table, the clue lists,
 * the hidden answer lists, a JSON data block and the script. The script finds the cells by the
 * data-x and data-y attributes written into the table, and the clue items carry the same
 * attributes to point at a cell, so markup and script have to change together. The file writer
 * first converts the grid to an ExportPuzzle and writes nothing if that fails.
 */
#include "words/html_export.h"

#include <nlohmann/json.hpp>

#include "base/textfile.h"

namespace zg {

namespace {

// The ids and classes are shared with the markup and the script: b is a block, c an open cell, w a
// cell of the current word, set and removed by the script. The number lies over the input, so
// pointer-events: none lets a click on it reach the input. The hidden rule needs !important
// because .lists sets display: flex, which would otherwise show the answers from the start.
constexpr const char* kStyle = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 1.5em; color: #000; background: #fff; }
h1 { font-size: 1.4em; }
#grid { border-collapse: collapse; margin-bottom: 1.5em; }
#grid td { width: 2.2em; height: 2.2em; padding: 0; border: 1px solid #000; position: relative; }
#grid td.b { background: #000; }
#grid td.c.w { background: #dde8ff; }
#grid .n { position: absolute; left: 2px; top: 1px; font-size: 0.6em; line-height: 1; pointer-events: none; }
#grid input { box-sizing: border-box; width: 100%; height: 100%; border: 0; margin: 0; padding: 0.45em 0 0 0;
  background: transparent; text-align: center; font: inherit; font-size: 1.05em; text-transform: uppercase; }
#grid input:focus { outline: 2px solid #2050c0; outline-offset: -2px; }
[hidden] { display: none !important; }
.lists { display: flex; flex-wrap: wrap; gap: 2em; }
.lists section { flex: 1 1 20em; }
.lists li { margin-bottom: 0.2em; cursor: pointer; }
#show { margin: 1em 0; font: inherit; padding: 0.3em 1em; }
@media print { #show { display: none; } #grid td.c.w { background: none; } }
)";

// Moves the typing along the words; the answers come from the data block of the page.
constexpr const char* kScript = R"(
(function () {
  "use strict";
  var data = JSON.parse(document.getElementById("puzzle-data").textContent);
  var grid = document.getElementById("grid");
  var cells = {};
  var inputs = grid.querySelectorAll("input");
  var dir = "a";
  var current = null;
  inputs.forEach(function (el) { cells[el.dataset.x + "," + el.dataset.y] = el; });
  function at(x, y) { return cells[x + "," + y] || null; }
  function pos(el) { return [Number(el.dataset.x), Number(el.dataset.y)]; }
  function step(d) { return d === "a" ? [1, 0] : [0, 1]; }
  function inWord(el, d) {
    var p = pos(el), s = step(d);
    return !!(at(p[0] + s[0], p[1] + s[1]) || at(p[0] - s[0], p[1] - s[1]));
  }
  function mark() {
    inputs.forEach(function (el) { el.parentNode.classList.remove("w"); });
    if (!current) return;
    var p = pos(current), s = step(dir), x = p[0], y = p[1];
    while (at(x - s[0], y - s[1])) { x -= s[0]; y -= s[1]; }
    for (var el = at(x, y); el; x += s[0], y += s[1], el = at(x, y)) el.parentNode.classList.add("w");
  }
  function go(el) { if (el) { el.focus(); el.select(); } return el; }
  function next(el, d, by) {
    var p = pos(el), s = step(d);
    return at(p[0] + by * s[0], p[1] + by * s[1]);
  }
  grid.addEventListener("mousedown", function (e) {
    var el = e.target;
    if (el.tagName === "INPUT" && el === current && inWord(el, dir === "a" ? "d" : "a")) {
      dir = dir === "a" ? "d" : "a";
      mark();
    }
  });
  grid.addEventListener("focusin", function (e) {
    current = e.target;
    if (!inWord(current, dir)) dir = dir === "a" ? "d" : "a";
    mark();
  });
  grid.addEventListener("input", function (e) {
    var el = e.target;
    var v = el.value.replace(/\s+/g, "").toUpperCase();
    if (v.length > data.max) v = v.slice(v.length - data.max);
    el.value = v;
    if (v.length >= data.max) go(next(el, dir, 1));
  });
  grid.addEventListener("keydown", function (e) {
    var el = e.target, arrows = { ArrowRight: ["a", 1], ArrowLeft: ["a", -1], ArrowDown: ["d", 1], ArrowUp: ["d", -1] };
    if (arrows[e.key]) {
      e.preventDefault();
      var to = next(el, arrows[e.key][0], arrows[e.key][1]);
      if (to) { dir = arrows[e.key][0]; go(to); }
    } else if (e.key === "Backspace" && el.value === "") {
      e.preventDefault();
      var back = go(next(el, dir, -1));
      if (back) back.value = "";
    }
  });
  document.querySelectorAll(".lists li").forEach(function (li) {
    li.addEventListener("click", function () {
      dir = li.dataset.d;
      go(at(Number(li.dataset.x), Number(li.dataset.y)));
    });
  });
  var button = document.getElementById("show"), answers = document.getElementById("answers"), typed = null;
  button.addEventListener("click", function () {
    if (typed === null) {
      typed = [];
      inputs.forEach(function (el) {
        typed.push(el.value);
        el.value = data.solution[Number(el.dataset.y)][Number(el.dataset.x)];
      });
      answers.hidden = false;
      button.textContent = "Скрыть ответы";
    } else {
      inputs.forEach(function (el, i) { el.value = typed[i]; });
      typed = null;
      answers.hidden = true;
      button.textContent = "Показать ответы";
    }
  });
})();
)";

// Appends one captioned section. Clues and answers share it: with answers set, the answer is
// printed in place of the clue text and direction is not used.
void ClueList(std::string& out, const char* caption, const std::vector<ExportClue>& clues,
              const char* direction, bool answers) {
  out += "<section><h2>";
  out += caption;
  out += "</h2>\n<ol>\n";
  for (const ExportClue& c : clues) {
    const std::string number = std::to_string(c.number);
    // The value attribute makes the browser show the puzzle's own numbers; without it clues 1, 4
    // and 6 would be counted 1, 2, 3.
    out += "<li value=\"" + number + "\"";
    // On a click the script takes the typing direction and the cell to focus from these
    // attributes.
    if (!answers)
      out += " data-d=\"" + std::string(direction) + "\" data-x=\"" + std::to_string(c.x) +
             "\" data-y=\"" + std::to_string(c.y) + "\"";
    out += ">" + HtmlEscape(answers ? c.answer : c.text) + "</li>\n";
  }
  out += "</ol></section>\n";
}

}  // namespace

// One pass over the source, so the ampersand of an added reference is not escaped again. Going
// byte by byte suits UTF-8: the bytes of a multi-byte character are all 0x80 or above and match
// none of the cases. Both quotes are covered, so the result also fits inside a quoted attribute.
std::string HtmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string PuzzleToHtml(const ExportPuzzle& p, const ExportInfo& info) {
  // Escaped once here, then used for both the page title and the heading.
  const std::string title = HtmlEscape(info.title.empty() ? std::string("Кроссворд") : info.title);
  std::string out;
  out += "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<title>" + title + "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  out += "<h1>" + title + "</h1>\n";
  if (!info.author.empty()) out += "<p class=\"author\">" + HtmlEscape(info.author) + "</p>\n";

  out += "<table id=\"grid\">\n";
  for (int y = 0; y < p.height; ++y) {
    out += "<tr>";
    for (int x = 0; x < p.width; ++x) {
      // A block gets no input, so the script's at() returns null there, and both the marking of a
      // word and the move to the next cell stop at it.
      if (p.isBlock(x, y)) {
        out += "<td class=\"b\"></td>";
        continue;
      }
      const std::string xs = std::to_string(x), ys = std::to_string(y);
      out += "<td class=\"c\">";
      // A number of 0 means the cell has none, and no span is written.
      if (p.number(x, y)) out += "<span class=\"n\">" + std::to_string(p.number(x, y)) + "</span>";
      // The data attributes count from 0 like the solution array, the label from 1: x = 0, y = 2
      // is labelled 1, 3.
      out += "<input type=\"text\" autocomplete=\"off\" spellcheck=\"false\" data-x=\"" + xs +
             "\" data-y=\"" + ys + "\" aria-label=\"клетка " + std::to_string(x + 1) + ", " +
             std::to_string(y + 1) + "\"></td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";

  out += "<div class=\"lists\">\n";
  // The script's step() knows the directions by these letters: "a" moves along x, "d" along y.
  ClueList(out, "По горизонтали", p.across, "a", false);
  ClueList(out, "По вертикали", p.down, "d", false);
  out += "</div>\n<button type=\"button\" id=\"show\">Показать ответы</button>\n";
  // Stays hidden until the button's handler fills in the solution and clears the attribute.
  out += "<div class=\"lists\" id=\"answers\" hidden>\n";
  ClueList(out, "Ответы по горизонтали", p.across, "a", true);
  ClueList(out, "Ответы по вертикали", p.down, "d", true);
  out += "</div>\n";

  // Rows outside and columns inside, because the script reads solution[y][x]. Blocks get an entry
  // too, which keeps the indexes equal to the coordinates.
  nlohmann::json solution = nlohmann::json::array();
  for (int y = 0; y < p.height; ++y) {
    nlohmann::json row = nlohmann::json::array();
    for (int x = 0; x < p.width; ++x) row.push_back(p.letters(x, y));
    solution.push_back(std::move(row));
  }
  // The script moves on once a cell holds max letters, and cuts a longer entry to its last max
  // letters: with max 1, typing B after an A leaves B.
  const nlohmann::json data = {{"max", p.maxCellLetters}, {"solution", std::move(solution)}};
  // "<" never appears raw inside the data block, so no text can close the script element.
  std::string json;
  // JSON has "<" only inside strings, so the escape is valid wherever it lands and JSON.parse
  // turns it back. Invalid UTF-8 is replaced, since dump() would throw on it by default.
  for (char c : data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
    json += c == '<' ? std::string("\\u003c") : std::string(1, c);
  // With this type the browser keeps the block as data and does not run it.
  out += "<script type=\"application/json\" id=\"puzzle-data\">" + json + "</script>\n";
  // The script runs as soon as it is parsed, so it has to follow the elements and the data block
  // it looks up.
  out += "<script>" + std::string(kScript) + "</script>\n</body>\n</html>\n";
  return out;
}

bool WriteHtmlFile(const std::string& path, const Grid& grid, const DefinitionList& definitions,
                   CodePage cp, const ExportInfo& info, std::string& error) {
  ExportPuzzle puzzle;
  // Returns before the write, so a grid that cannot be exported leaves the path untouched.
  if (!BuildExportPuzzle(grid, definitions, cp, puzzle, error)) return false;
  return WriteFileAtomic(path, PuzzleToHtml(puzzle, info), &error);
}

}  // namespace zg
