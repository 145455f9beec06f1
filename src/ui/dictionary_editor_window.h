#pragma once
// The dictionary editor: every entry of a dictionary file with its four fields, one letter at a
// time, and the editing of entries through the entry panel. The entries are a model over the
// open file, so a file of a hundred thousand lines opens and scrolls without a widget per line.
#include <memory>

#include "dictionary/dictionary_document.h"
#include "ui/tool_window.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableView;
class QToolButton;

namespace zg {

struct Workspace;
class DictionaryGroupModel;

class DictionaryEditorWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit DictionaryEditorWindow(Workspace& ws, QWidget* parent = nullptr);
  ~DictionaryEditorWindow() override;

  // "Загрузить словарь" after its dialog. False (and the reason told) when refused.
  bool loadFile(const std::string& path);
  // "Сохранить" after its dialog (or to the open file): atomic; the main dictionary is read
  // again when it is the file saved.
  bool saveFile(const std::string& path);
  const DictionaryDocument& document() const { return doc_; }
  // The letter shown (1-based), as a tab click chooses it.
  void showLetter(int letter);
  int currentLetter() const { return letter_; }
  // The entry of a row of the shown letter, -1 for the empty last row.
  int lineOfRow(int row) const;
  void selectRow(int row);

  // The speed buttons and the panel's OK.
  void addEntry();
  void editEntry();
  void deleteEntry();
  void sortLetter();
  void acceptEntry();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  enum class PanelMode { Off, Add, Edit };
  void chooseFile();
  void chooseSaveFile();
  void layOutTabs();
  void setPanel(PanelMode mode, const EntryFields& fields = {});
  bool keepChanges();  // asks to save unsaved edits; false when the user cancels
  void refresh();

  Workspace& ws_;
  DictionaryDocument doc_;
  std::unique_ptr<DictionaryGroupModel> model_;
  int letter_ = 1;
  PanelMode mode_ = PanelMode::Off;
  int editedLine_ = -1;

  QTabBar* tabs_ = nullptr;               // TabControl1
  QTableView* table_ = nullptr;           // StringGrid1
  QLineEdit* level_ = nullptr;            // Edit1
  QLineEdit* sections_ = nullptr;         // Edit3
  QLineEdit* word_ = nullptr;             // Edit2
  QPlainTextEdit* definition_ = nullptr;  // Memo1
  QPushButton* ok_ = nullptr;
};

}  // namespace zg
