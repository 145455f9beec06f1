#pragma once
// The parameters window "Параметры": six pages of controls that are the live settings. Every
// control is named by its setting key and writes the setting the moment it changes; Apply sets
// every control from the settings; "Записать параметры" writes "cross.cfg".
#include <QColor>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "ui/tool_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace zg {

struct Workspace;
class ArrowPreview;
class ColourPanel;
class LevelHandle;
class LevelTrackBar;

class ParametersWindow : public ToolWindow {
  Q_OBJECT
 public:
  // Loads the alphabet of the settings' language, sets ComboBox1 to 1000 and applies the
  // settings to the controls.
  ParametersWindow(Workspace& ws, QWidget* parent = nullptr);
  ~ParametersWindow() override;

  // Sets every control from ws.settings, then the dependent values (the arrow previews,
  // StaticText8, the range of TrackBar6).
  void applySettings();
  // "Записать параметры": writes the settings file into the home directory; the window says so
  // beside the button until a setting changes, and a failure is told.
  bool saveSettings();

  // Dialog seams, so the colour and file choices can be made without a modal dialog.
  using ColourChooser = std::function<std::optional<QColor>(const QColor& initial)>;
  using FileChooser = std::function<QString(const QString& filter)>;
  void setColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }
  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  QTabWidget* pages() const { return pages_; }

 signals:
  // A control changed the setting of this key (the key of the first member for a radio group).
  void settingChanged(const QString& key);

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct LevelRow {
    const char* key;
    LevelTrackBar* bar;
    LevelHandle* low;
    LevelHandle* high;
  };

  QWidget* buildWordsPage();
  QWidget* buildPicturesPage();
  QWidget* buildGridsPage();
  QWidget* buildScanwordPage1();
  QWidget* buildScanwordPage2();
  QWidget* buildOtherPage();

  // Bound controls: each registers how Apply shows its setting and writes the setting on change.
  QCheckBox* flagBox(QWidget* parent, const char* key, const char* caption);
  QSpinBox* numberBox(QWidget* parent, const char* key);
  QSlider* positionBar(QWidget* parent, const char* key);
  QLineEdit* textEdit(QWidget* parent, const char* key);
  QWidget* radioGroup(QWidget* parent, const char* firstKey, const std::vector<const char*>& keys,
                      const std::vector<const char*>& captions);
  QComboBox* choiceBox(QWidget* parent, const char* key, const std::vector<const char*>& items);
  ColourPanel* colourPanel(QWidget* parent, const char* key);
  void levelRow(QWidget* parent, const char* key, const char* lowKey, const char* highKey, int y);
  QPushButton* browseButton(QWidget* parent, const char* key, const char* editKey,
                            const char* filter);

  void changed(const char* key);
  void filterText(const char* key, bool notify);
  void showCircular();
  void redrawPreviews();
  void showControlLevel();
  // The code page of a text setting: the letters and fragments of words are in the language's.
  CodePage pageOf(const std::string& key) const;

  Workspace& ws_;
  bool applying_ = false;
  std::vector<std::function<void()>> show_;
  std::map<std::string, QLineEdit*> edits_;
  std::vector<LevelRow> levels_;
  QTabWidget* pages_ = nullptr;
  QLabel* savedNote_ = nullptr;  // what "Записать параметры" did
  QSpinBox* rays_ = nullptr;        // SpinEdit13
  QSpinBox* rayLength_ = nullptr;   // SpinEdit14
  QSlider* circular_ = nullptr;     // TrackBar6
  QSlider* control_ = nullptr;      // TrackBar4
  QLabel* controlLevel_ = nullptr;  // StaticText8
  QComboBox* symmetry_ = nullptr;   // ComboBox3
  QLabel* symmetryText_ = nullptr;  // StaticText3
  std::vector<ArrowPreview*> previews_;
  ColourChooser chooseColour_;
  FileChooser chooseFile_;
};

}  // namespace zg
