/*
 * Lets code written against Shell run unattended: no call waits for input. The counters and the
 * last text let a caller such as RunFill find out afterwards whether something was reported, and
 * what.
 */
#pragma once
// The command-line tool's shell: messages go to stderr, questions are answered by a policy.
#include <cstdio>
#include <string>

#include "base/shell.h"

namespace zg {

class CliShell final : public Shell {
 public:
  explicit CliShell(bool answerYes) : answerYes_(answerYes) {}

  void message(MessageKind kind, std::string_view text) override {
    const char* prefix = kind == MessageKind::Error     ? "Ошибка: "
                         : kind == MessageKind::Warning ? "Внимание: "
                                                        : "";
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    ++messages;
    lastMessage = std::string(text);
  }
  bool ask(std::string_view text) override {
    std::fprintf(stderr, "%.*s — %s\n", static_cast<int>(text.size()), text.data(),
                 answerYes_ ? "да" : "нет");
    ++questions;
    return answerYes_;
  }
  void playSound(std::string_view) override {}

  int messages = 0;
  int questions = 0;
  std::string lastMessage;

 private:
  bool answerYes_;
};

}  // namespace zg
