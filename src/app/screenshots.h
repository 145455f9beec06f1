#pragma once
// The hidden --screenshots option: a walk through the program as a user takes it, writing a PNG
// of every window and state it passes and printing every message the program gives.
#include <QString>

class QApplication;

// Returns the process exit code: 0 when every picture was written and the classic fill finished.
// `only` names one group of scenes to take alone ("editing": the grid worked on by hand); empty
// for the whole walk.
int RunScreenshotTour(QApplication& app, const QString& dir, const QString& only = {});
