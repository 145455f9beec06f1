// The UI tests need one QApplication for the whole program, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QStandardPaths::setTestModeEnabled(true);  // QSettings of the tips go to a test location
  QApplication app(argc, argv);
  QApplication::setOrganizationName("ZagadnikTests");
  QApplication::setApplicationName("ZagadnikTests");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
