#include "ui/qt_shell.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>

#include "base/textfile.h"
#include "model/settings.h"
#include "ui/qt_text.h"

namespace zg {

namespace {
const char* const kTitle = "Загадник";

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Information:
      break;
  }
  return QMessageBox::Information;
}
// A message during start-up must not stand behind the splash window: the splash goes when the
// first message comes.
void HideSplash() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowType() == Qt::SplashScreen && w->isVisible()) w->hide();
}
}  // namespace

QtShell::QtShell(const Settings& settings, std::string soundDir)
    : settings_(settings), soundDir_(std::move(soundDir)) {}

QtShell::~QtShell() = default;

// The buttons carry their Russian texts themselves: Qt's own translations are often not
// installed, and a question answered with "Yes" or "No" would be the one English text left.
void QtShell::message(MessageKind kind, std::string_view text) {
  HideSplash();
  QMessageBox box(IconOf(kind), Qs(kTitle), Qs(text), QMessageBox::Ok, parent_.data());
  box.setObjectName("MessageBox");
  box.button(QMessageBox::Ok)->setText(Qs("ОК"));
  box.exec();
}

bool QtShell::ask(std::string_view text) {
  HideSplash();
  QMessageBox box(QMessageBox::Question, Qs(kTitle), Qs(text), QMessageBox::Yes | QMessageBox::No,
                  parent_.data());
  box.setObjectName("MessageBox");
  box.button(QMessageBox::Yes)->setText(Qs("Да"));
  box.button(QMessageBox::No)->setText(Qs("Нет"));
  return box.exec() == QMessageBox::Yes;
}

Choice QtShell::choose(std::string_view text) {
  HideSplash();
  QMessageBox box(QMessageBox::Question, Qs(kTitle), Qs(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_.data());
  box.setObjectName("MessageBox");
  box.button(QMessageBox::Yes)->setText(Qs("Да"));
  box.button(QMessageBox::No)->setText(Qs("Нет"));
  box.button(QMessageBox::Cancel)->setText(Qs("Отмена"));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  const int answer = box.exec();
  if (answer == QMessageBox::Yes) return Choice::Yes;
  if (answer == QMessageBox::No) return Choice::No;
  return Choice::Cancel;
}

void QtShell::playSound(std::string_view name) {
  if (!settings_.flag("CheckBox43")) return;
  // Machines without an audio output (servers, the test platform) skip the signal silently.
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  std::string key(name);
  // The engines name the stored clips without their extension ("Applause", "Ow").
  if (key.find('.') == std::string::npos) key += ".wav";
  auto& effect = effects_[key];
  if (!effect) {
    std::string path = JoinPath(soundDir_, key);
    if (!FileExists(path)) return;
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(Qs(path)));
  }
  effect->play();
  lastSound_ = key;
}

void QtShell::progressChanged() {
  if (onProgress_) onProgress_();
  // Long operations run on this thread; let the status bar repaint without taking user input.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zg
