// "export": the printable picture of a grid file, drawn with Qt and written as SVG, PDF or PNG;
// the formats for other programs (ipuz, html) go on to their own writer.
#include <cstdio>
#include <cstdlib>

#include "cli/commands.h"
#include "cli/grid_io.h"

#ifdef ZAGADNIK_WITH_PICTURES
#include <QGuiApplication>
#include <QtGlobal>

#include "render/picture_export.h"
#include "render/puzzle_picture.h"
#endif

namespace zg {

#ifndef ZAGADNIK_WITH_PICTURES

int RunExport(Workspace& ws, const CliOptions& opt) {
  // Only the pictures need Qt; any other format is the other writer's to take or refuse.
  if (opt.format != "svg" && opt.format != "pdf" && opt.format != "png") return RunExportForOtherPrograms(ws, opt);
  std::fprintf(stderr, "Ошибка: экспорт рисунка в этой сборке не собран (она собрана без Qt)\n");
  return kExitBadInput;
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
  if (opt.format == "ipuz" || opt.format == "html") return RunExportForOtherPrograms(ws, opt);
  auto bad = [](const std::string& text) {
    std::fprintf(stderr, "Ошибка: %s\n", text.c_str());
    return kExitBadInput;
  };
  if (opt.gridFile.empty()) return bad("export: укажите файл сетки (--grid FILE.cro)");
  if (opt.output.empty()) return bad("export: укажите файл рисунка (-o OUT)");
  PictureFormat format;
  if (opt.format.empty()) return bad("export: укажите вид файла (--format svg, pdf, png, ipuz или html)");
  if (!PictureFormatOf(opt.format, format))
    return bad("--format: ожидалось svg, pdf, png, ipuz или html, получено «" + opt.format + "»");
  if (opt.dpi && format == PictureFormat::Svg) return bad("--dpi задаётся только для pdf и png");

  std::string error;
  if (!LoadGrid(ws, opt.gridFile, error)) return bad(error);
  if (!ws.grid.GridFilled)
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
  BuildPuzzlePicture(ws.grid, ws.definitions, ws.settings, ws.alphabet, CodePageOfLanguage(ws.alphabet.language),
                     options, picture);
  // The title is the grid file's name without its folders and ending.
  std::string title = opt.gridFile.substr(opt.gridFile.find_last_of('/') + 1);
  if (const size_t dot = title.rfind('.'); dot != std::string::npos && dot > 0) title.resize(dot);
  if (!WritePicture(picture, format, opt.dpi.value_or(kDefaultExportDpi), opt.output, QString::fromStdString(title), error)) {
    std::fprintf(stderr, "Ошибка: %s\nРисунок «%s» не записан.\n", error.c_str(), opt.output.c_str());
    return kExitStopped;
  }
  std::printf("Рисунок: %s, %d × %d\n", opt.output.c_str(), picture.width, picture.height);
  return kExitOk;
}

#endif

}  // namespace zg
