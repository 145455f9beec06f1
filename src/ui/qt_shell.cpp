#include "ui/qt_shell.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>

#include "base/textfile.h"
#include "model/settings.h"
#include "ui/qt_text.h"

namespace zg {

namespace {
const char* const kTitle = "Загадник";
}

QtShell::QtShell(const Settings& settings, std::string soundDir)
    : settings_(settings), soundDir_(std::move(soundDir)) {}

QtShell::~QtShell() = default;

void QtShell::message(MessageKind kind, std::string_view text) {
  QWidget* parent = parent_.data();
  switch (kind) {
    case MessageKind::Information:
      QMessageBox::information(parent, Qs(kTitle), Qs(text));
      break;
    case MessageKind::Warning:
      QMessageBox::warning(parent, Qs(kTitle), Qs(text));
      break;
    case MessageKind::Error:
      QMessageBox::critical(parent, Qs(kTitle), Qs(text));
      break;
  }
}

bool QtShell::ask(std::string_view text) {
  return QMessageBox::question(parent_.data(), Qs(kTitle), Qs(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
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
