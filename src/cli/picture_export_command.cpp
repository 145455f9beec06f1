// "export": the printable picture of a grid file, drawn with Qt and written as SVG, PDF, PNG,
// BMP, WMF or EMF, and the web page of any type (html, htm); ipuz goes on to its own writer.
#include <cstdio>
#include <cstdlib>

#include "cli/commands.h"
#include "cli/grid_io.h"

#ifdef ZAGADNIK_WITH_PICTURES
#include <QGuiApplication>
#include <QtGlobal>

#include "base/textfile.h"
#include "render/metafile_export.h"
#include "render/picture_export.h"
#include "render/picture_page.h"
#include "render/puzzle_picture.h"
#include "render/question_pictures.h"
#include "words/picture_base.h"
#include "words/puzzle_export.h"
#endif

namespace zg {

#ifndef ZAGADNIK_WITH_PICTURES

int RunExport(Workspace& ws, const CliOptions& opt) {
  // Only the pictures need Qt; any other format is the other writer's to take or refuse.
  for (const char* picture : {"svg", "pdf", "png", "bmp", "wmf", "emf"})
    if (opt.format == picture) {
      std::fprintf(stderr, "Ошибка: экспорт рисунка в этой сборке не собран (она собрана без Qt)\n");
      return kExitBadInput;
    }
  return RunExportForOtherPrograms(ws, opt);
}

#else

namespace {
// Qt's notes about the session it runs in (no runtime folder for a tool started from a service)
// are not the user's business; real warnings still reach stderr.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith("QStandardPaths:")) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}
}  // namespace

int RunExport(Workspace& ws, const CliOptions& opt) {
  if (opt.format == "ipuz") return RunExportForOtherPrograms(ws, opt);
  const bool page = opt.format == "html" || opt.format == "htm";
  auto bad = [](const std::string& text) {
    std::fprintf(stderr, "Ошибка: %s\n", text.c_str());
    return kExitBadInput;
  };
  if (opt.gridFile.empty()) return bad("export: укажите файл сетки (--grid FILE.cro)");
  if (opt.output.empty()) return bad("export: укажите файл рисунка (-o OUT)");
  PictureFormat format = PictureFormat::Svg;
  if (opt.format.empty())
    return bad("export: укажите вид файла (--format svg, pdf, png, bmp, wmf, emf, ipuz, html или htm)");
  if (!page && !PictureFormatOf(opt.format, format))
    return bad("--format: ожидалось svg, pdf, png, bmp, wmf, emf, ipuz, html или htm, получено «" + opt.format + "»");
  if (!page && format == PictureFormat::Wmf) return bad(std::string("--format wmf: ") + kNoWmfMessage);
  if (opt.dpi && (page || !FormatTakesDpi(format))) return bad("--dpi задаётся только для pdf, png и bmp");

  std::string error;
  if (!LoadGrid(ws, opt.gridFile, error)) return bad(error);
  // A laid fillword is never marked filled: its words are in its paths.
  const bool laidFillword = ws.grid.GridType == gridtype::kFillword && ws.fillword.FillwordCount > 0;
  if (!ws.grid.GridFilled && !laidFillword)
    std::fprintf(stderr, "Внимание: сетка «%s» не заполнена; рисунок покажет пустые клетки\n", opt.gridFile.c_str());

  // The tool never shows a window: without a display, Qt draws off screen.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(QuietQtMessages);
  static int argc = 1;
  static char name[] = "zagadnik-cli";
  static char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  PuzzlePicture picture;
  PictureOptions options;
  options.answerKey = opt.answers;
  options.keyWord = &ws.keyWord;
  options.fillword = &ws.fillword;
  PictureBase base;
  std::string warning;
  options.pictures = PicturesForBuild(ws.homeDir, ws.settings, base, warning);
  if (!warning.empty()) std::fprintf(stderr, "Внимание: %s\n", warning.c_str());
  options.definitionRows = &ws.definitionsWindow;
  BuildPuzzlePicture(ws.grid, ws.definitions, ws.settings, ws.alphabet, CodePageOfLanguage(ws.alphabet.language),
                     options, picture);
  if (page) {
    std::string html;
    PageSource source;
    if (!PageSourceOf(ws.grid, ws.definitions, CodePageOfLanguage(ws.alphabet.language), source, error))
      return bad("«" + opt.gridFile + "»: " + error);
    if (!PuzzlePageHtml(source, picture, ExportInfoOf(ws, opt), html, error) ||
        !WriteFileAtomic(opt.output, html, &error)) {
      std::fprintf(stderr, "Ошибка: %s\nСтраница «%s» не записана.\n", error.c_str(), opt.output.c_str());
      return kExitStopped;
    }
    std::printf("Страница: %s (%s)\n", opt.output.c_str(),
                source.table ? "клетки для ответов" : "рисунок с определениями");
    return kExitOk;
  }
  // The title is --title, else the grid file's name without its folders and ending.
  std::string title = opt.gridFile.substr(opt.gridFile.find_last_of('/') + 1);
  if (const size_t dot = title.rfind('.'); dot != std::string::npos && dot > 0) title.resize(dot);
  if (opt.title) title = *opt.title;
  if (!WritePicture(picture, format, opt.dpi.value_or(kDefaultExportDpi), opt.output, QString::fromStdString(title), error)) {
    std::fprintf(stderr, "Ошибка: %s\nРисунок «%s» не записан.\n", error.c_str(), opt.output.c_str());
    return kExitStopped;
  }
  std::printf("Рисунок: %s, %d × %d\n", opt.output.c_str(), picture.width, picture.height);
  return kExitOk;
}

#endif

}  // namespace zg
