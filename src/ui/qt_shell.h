#pragma once
// The shell port on Qt: modal message boxes titled "Загадник", a Yes/No question and the two
// stored sounds played with Qt Multimedia.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/shell.h"

class QSoundEffect;

namespace zg {

class Settings;

class QtShell final : public Shell {
 public:
  // Sounds are read from soundDir; they play only while the setting CheckBox43 is on.
  QtShell(const Settings& settings, std::string soundDir);
  ~QtShell() override;

  void setParentWindow(QWidget* parent) { parent_ = parent; }
  // Called by progressChanged after long operations changed status texts (the main window
  // mirrors them and repaints).
  void setProgressHandler(std::function<void()> handler) { onProgress_ = std::move(handler); }

  void message(MessageKind kind, std::string_view text) override;
  bool ask(std::string_view text) override;
  Choice choose(std::string_view text) override;
  void playSound(std::string_view name) override;
  void progressChanged() override;

  // The sound last started, for the program's own checks; empty when nothing played.
  const std::string& lastSound() const { return lastSound_; }

 private:
  const Settings& settings_;
  std::string soundDir_;
  QPointer<QWidget> parent_;
  std::function<void()> onProgress_;
  std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
  std::string lastSound_;
};

}  // namespace zg
