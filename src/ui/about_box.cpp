/*
 * Builds the whole about dialog in its constructor: a large bold title, a centred description and
 * an OK button stacked in a vertical layout. The button closes the dialog through accept, and the
 * window keeps a fixed size.
 */
#include "ui/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/qt_text.h"
#include "ui/tool_window.h"

namespace zg {

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("AboutBox");
  setWindowTitle(Qs("О программе"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(Qs("Загадник 6"), this);
  title->setObjectName("ProductName");
  QFont f = title->font();
  f.setPointSize(f.pointSize() + 8);
  f.setBold(true);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* text = new QLabel(Qs("Составитель кроссвордов, сканвордов, циклокроссвордов,\n"
                             "филлвордов и линейных кроссвордов на русском языке.\n\n"
                             "Десять типов сеток, заполнение словами из словаря\n"
                             "с уровнями сложности, разделами и чёрным списком,\n"
                             "список определений и печатный рисунок головоломки."),
                          this);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // This comes last because sizeHint depends on the widgets and fonts already in the layout. The
  // width is the larger of that hint and CaptionWidth, so a narrow layout does not set it alone.
  setFixedSize(std::max(sizeHint().width(), CaptionWidth(*this)), sizeHint().height());
}

}  // namespace zg
