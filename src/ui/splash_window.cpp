/*
 * Shows a fixed-size title panel and starts the session from its own constructor, so creating the
 * object returns only after StartSession has finished with ws. The start happens whether or not
 * the panel is shown.
 */
#include "ui/splash_window.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "fill/session.h"
#include "ui/qt_text.h"

namespace zg {

SplashWindow::SplashWindow(Workspace& ws, const std::string& homeDir, bool measureSpeed, bool show,
                       QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("SplashForm");
  setAttribute(Qt::WA_StyledBackground);  // a plain widget paints its style sheet's background
  setStyleSheet(
      "QWidget#SplashForm { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
      " stop:0 #0b5d1e, stop:1 #1f8a3b); }"
      "QLabel { color: white; }");
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(Qs("Загадник 6"), this);
  QFont f = title->font();
  f.setPointSize(28);
  f.setBold(true);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  auto* line = new QLabel(Qs("составитель кроссвордов"), this);
  line->setAlignment(Qt::AlignCenter);
  layout->addStretch(1);
  layout->addWidget(title);
  layout->addWidget(line);
  layout->addStretch(1);
  setFixedSize(380, 200);
  if (show) {
    this->show();
    // StartSession below runs on this thread without returning to the event loop, so the pending
    // show and paint events are handled first; otherwise the panel could stay blank meanwhile.
    QApplication::processEvents();
  }
  StartSession(ws, homeDir, SessionOptions{measureSpeed});
}

}  // namespace zg
