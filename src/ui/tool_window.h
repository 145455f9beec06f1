#pragma once
// A tool window of the main window, with its class name as object name and its caption: the
// common base of every small window (solve control, definitions, parameters, the dictionary,
// preview and picture windows). What users of any desktop program expect of such a window
// lives here, so that every window has it:
// - it belongs to the main window: above it, but never above dialogs or other programs;
// - Escape closes it;
// - it comes back where the user left it, with the size the user gave it (QSettings, by object
//   name); the first time it opens at its own place beside the main window's picture, clear of
//   the menus and the tool bar;
// - it is never narrower than its caption (the window manager adds the program's name to it).
#include <QWidget>

namespace zg {

// The width a window's caption needs with the program's name, which the platform adds, and the
// title bar's buttons. Dialogs keep to it as tool windows do.
int CaptionWidth(const QWidget& window);

class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  // Where the window opens the first time, relative to the main window's picture.
  enum class Placement { Centre, TopRight, BottomRight };

  ToolWindow(const char* objectName, const char* caption, int width, int height,
             QWidget* parent = nullptr, Placement placement = Placement::Centre);
  ~ToolWindow() override;

  // The width the caption needs with the program's name and the title bar's buttons.
  int captionWidth() const;
  // The QSettings key of the place and size.
  QString geometryKey() const;
  // Forgets every remembered place (a fresh start for tests).
  static void forgetPlaces();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void placeFirstTime();
  void rememberPlace() const;

  Placement placement_;
  bool placed_ = false;
};

}  // namespace zg
