#pragma once
// The shell port: how the core tells the user something, asks a Yes/No question, plays a sound
// and lets the front end show progress during long blocking work. All texts are UTF-8.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

enum class MessageKind { Information, Warning, Error };

class Shell {
 public:
  virtual ~Shell() = default;
  virtual void message(MessageKind kind, std::string_view text) = 0;
  virtual bool ask(std::string_view text) = 0;
  virtual void playSound(std::string_view name) = 0;
  // Called by long operations (dictionary load, generators) after they changed status texts or
  // the progress value, so a desktop front end can repaint; a no-op elsewhere.
  virtual void progressChanged() {}
};

// Records every message and question; questions are answered from a queue, then by a default.
class RecordingShell final : public Shell {
 public:
  struct Message {
    MessageKind kind;
    std::string text;
  };

  void message(MessageKind kind, std::string_view text) override {
    messages.push_back({kind, std::string(text)});
  }
  bool ask(std::string_view text) override {
    questions.emplace_back(text);
    if (answers.empty()) return defaultAnswer;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void playSound(std::string_view name) override { sounds.emplace_back(name); }
  void progressChanged() override { ++progressCalls; }

  bool saw(std::string_view fragment) const {
    for (const auto& m : messages)
      if (m.text.find(fragment) != std::string::npos) return true;
    return false;
  }
  void clear() {
    messages.clear();
    questions.clear();
    sounds.clear();
  }

  std::vector<Message> messages;
  std::vector<std::string> questions;
  std::vector<std::string> sounds;
  std::deque<bool> answers;
  bool defaultAnswer = true;
  int progressCalls = 0;
};

}  // namespace zg
