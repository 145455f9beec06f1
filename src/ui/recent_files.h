#pragma once
// "Последние файлы": the ten grid files opened or saved last, newest first, kept in QSettings
// between runs.
#include <QString>
#include <QStringList>

namespace zg {

class RecentFiles {
 public:
  static constexpr int kMax = 10;

  QStringList list() const;
  // Puts the file first (absolute path), without repeating it, keeping at most kMax.
  void add(const QString& path);
  void remove(const QString& path);
  // Drops the files that are no longer there; returns the dropped ones.
  QStringList dropMissing();
  void clear();
};

}  // namespace zg
