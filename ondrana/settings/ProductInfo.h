#pragma once
// The product information: a read-only table of the operating system, the
// versions of the program, the instrument framework and the colour engine,
// the connected displays, a window rectangle and whether the maker's shared
// data folder can be written. ProductInfoDialog shows it in its own window
// with a Close button; SettingsGeneralTab is the settings window's page.

#include <QDialog>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QTableWidget;
class QTableWidgetItem;

// What the table shows, gathered apart from the table so that its layout can
// be checked for any number of displays.
struct ProductFacts {
  QString platform;
  QString programVersion;
  QString deviceFrameworkVersion;
  QString engineVersion;
  QStringList displayNames;
  QRect window;
  QString sharedFolder;
  bool sharedFolderWritable = false;

  // The facts of this machine; window is the rectangle shown.
  static ProductFacts gather(const QRect& window);
};

namespace ProductInfo {
// The device centre's version text; empty when the framework gives none.
QString deviceFrameworkVersion();
// TRUE for a folder the user can create files in: an existing one, or one
// not made yet whose nearest existing folder takes files (it is made when
// first written); FALSE for a file in its place.
bool isWritableFolder(const QString& path);
// Fills the ten-row table (more rows when the displays need them) and makes
// every cell read-only.
void fillTable(QTableWidget* table, const ProductFacts& facts);
// The two-column table of both forms, with ten empty rows.
QTableWidget* makeTable(QWidget* parent);
// The rectangle the window row shows: the application window the
// information was opened from, else the information widget itself.
QRect windowRectangle(const QWidget* widget);
} // namespace ProductInfo

class ProductInfoDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ProductInfoDialog(QWidget* parent);
  QTableWidget* table() const { return table_; }

 public slots:
  void on_productInfoWidget_itemDoubleClicked(QTableWidgetItem* item);

 private:
  void fillProductInfo();

  QTableWidget* table_;
};

class SettingsGeneralTab : public QWidget {
  Q_OBJECT
 public:
  explicit SettingsGeneralTab(QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }

 public slots:
  void on_productInfoWidget_itemDoubleClicked(QTableWidgetItem* item);

 private:
  QTableWidget* table_;
};
