#pragma once
// The shell port: how the core tells the user something, asks a Yes/No question, plays a sound
// and lets the front end show progress during long blocking work. All texts are UTF-8.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

enum class MessageKind { Information, Warning, Error };
// The answer to a question with the buttons Yes, No and Cancel ("Да", "Нет", "Отмена").
enum class Choice { Yes, No, Cancel };

class Shell {
 public:
  virtual ~Shell() = default;
  virtual void message(MessageKind kind, std::string_view text) = 0;
  virtual bool ask(std::string_view text) = 0;
  // A question that may also be cancelled; a shell without a third button asks Yes or No.
  virtual Choice choose(std::string_view text) { return ask(text) ? Choice::Yes : Choice::No; }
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
  // Answered from `choices`, then by defaultChoice; No unless told, so that a question whether to
  // save opens no file dialog.
  Choice choose(std::string_view text) override {
    questions.emplace_back(text);
    if (choices.empty()) return defaultChoice;
    Choice c = choices.front();
    choices.pop_front();
    return c;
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
  std::deque<Choice> choices;
  Choice defaultChoice = Choice::No;
  int progressCalls = 0;
};

}  // namespace zg
