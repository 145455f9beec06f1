/*
 * Keeps an ordered list of file paths in QSettings and no copy in memory, so each call reads the
 * stored list afresh and a change writes the whole list back.
 */
#include "ui/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace zg {

namespace {
constexpr const char* kKey = "recentFiles";

void Store(const QStringList& files) {
  QSettings().setValue(kKey, files);
}
}  // namespace

QStringList RecentFiles::list() const {
  QStringList files = QSettings().value(kKey).toStringList();
  files.removeAll(QString());
  while (files.size() > kMax) files.removeLast();
  return files;
}

void RecentFiles::add(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  QStringList files = list();
  // The match is on the absolute path text, so a relative and an absolute spelling of one file
  // give one entry.
  files.removeAll(full);
  files.prepend(full);
  while (files.size() > kMax) files.removeLast();
  Store(files);
}

void RecentFiles::remove(const QString& path) {
  QStringList files = list();
  files.removeAll(QFileInfo(path).absoluteFilePath());
  Store(files);
}

QStringList RecentFiles::dropMissing() {
  QStringList kept, dropped;
  for (const QString& f : list()) (QFileInfo(f).isFile() ? kept : dropped).append(f);
  if (!dropped.isEmpty()) Store(kept);
  return dropped;
}

void RecentFiles::clear() {
  QSettings().remove(kKey);
}

}  // namespace zg
