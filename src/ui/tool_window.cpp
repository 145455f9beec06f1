/*
 * Gives tool windows a remembered place, a width that fits their caption, and closing by Escape.
 * On the first show, showEvent restores the geometry stored under the object name or, failing
 * that, computes a place from the owner window. Hiding stores the geometry again, so later shows
 * of the same object need no placing. A derived class that overrides showEvent or hideEvent has to
 * call the one here.
 */
#include "ui/tool_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>

#include "ui/qt_text.h"

namespace zg {

namespace {
constexpr const char* kGroup = "windows";
// Room for the title bar's icon and its three buttons.
constexpr int kTitleBarExtras = 110;
constexpr int kMargin = 12;
}  // namespace

ToolWindow::ToolWindow(const char* objectName, const char* caption, int width, int height,
                       QWidget* parent, Placement placement)
    : QWidget(parent, Qt::Tool), placement_(placement) {
  setObjectName(objectName);
  setWindowTitle(Qs(caption));
  resize(std::max(width, captionWidth()), height);
}

ToolWindow::~ToolWindow() {
  // When the QWidget destructor hides the window, hideEvent of this class is no longer reached, so
  // a window still open is stored here.
  if (isVisible()) rememberPlace();
}

int CaptionWidth(const QWidget& window) {
  QFont bold = window.font();
  bold.setBold(true);
  QString shown = window.windowTitle();
  const QString program = QGuiApplication::applicationDisplayName();
  if (!program.isEmpty() && !shown.endsWith(program)) shown += Qs(" — ") + program;
  return QFontMetrics(bold).horizontalAdvance(shown) + kTitleBarExtras;
}

int ToolWindow::captionWidth() const {
  return CaptionWidth(*this);
}

QString ToolWindow::geometryKey() const {
  // Windows with the same object name share one stored place, and renaming a window loses its old
  // one.
  return QString(kGroup) + "/" + objectName();
}

void ToolWindow::forgetPlaces() {
  QSettings().remove(kGroup);
}

void ToolWindow::showEvent(QShowEvent* event) {
  // Placed before the window first appears, so it does not jump.
  if (!placed_) {
    placed_ = true;
    const QByteArray saved = QSettings().value(geometryKey()).toByteArray();
    if (saved.isEmpty() || !restoreGeometry(saved)) placeFirstTime();
  }
  QWidget::showEvent(event);
}

void ToolWindow::hideEvent(QHideEvent* event) {
  rememberPlace();
  QWidget::hideEvent(event);
}

void ToolWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ToolWindow::rememberPlace() const {
  // A window that was never shown has no place worth keeping and must not overwrite the stored
  // one.
  if (placed_) QSettings().setValue(geometryKey(), saveGeometry());
}

void ToolWindow::placeFirstTime() {
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!owner) return;
  // The picture's area: below the menus and the tool bar, above the status bar.
  QRect area = owner->geometry();
  if (auto* main = qobject_cast<QMainWindow*>(owner); main && main->centralWidget()) {
    QWidget* central = main->centralWidget();
    area = QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
  }
  // Before the first show the frame may not be known yet, so the larger of frame and content size
  // is used.
  const QSize size = frameGeometry().size().expandedTo(this->size());
  QPoint at;
  switch (placement_) {
    case Placement::Centre:
      at = area.center() - QPoint(size.width() / 2, size.height() / 2);
      break;
    case Placement::TopRight:
      at = QPoint(area.right() - size.width() - kMargin, area.top() + kMargin);
      break;
    case Placement::BottomRight:
      at = QPoint(area.right() - size.width() - kMargin, area.bottom() - size.height() - kMargin);
      break;
  }
  // Kept on the screen the main window is on.
  if (QScreen* screen = owner->screen()) {
    const QRect free = screen->availableGeometry();
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // forbids: with a screen from 0 to 1919 and a window 2000 wide, -81 becomes 0 and the left
    // edge stays in view.
    at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - size.width())));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - size.height())));
  }
  move(at);
}

}  // namespace zg
