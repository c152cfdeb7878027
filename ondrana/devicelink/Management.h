#pragma once
// The printer-management form of the Lanterna printers: the installed
// "Lanterna 7800" queues, and a table of the source colour spaces the
// printer at the chosen address names in its attribute answer.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class HTTPHandler;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class Management : public QWidget {
  Q_OBJECT
 public:
  explicit Management(QWidget* parent = nullptr);
  ~Management() override;

  // The address asked while none was given: this computer, so that nothing
  // goes out to the network before the user names a printer.
  static const QString kDefaultAddress;
  static const QString kAttributeQuery;

  // The printer's address ("host" or "host:port"); queries it at once.
  void setIPAddress(const QString& address);
  QString ipAddress() const { return address_; }
  // Runs query() once after `ms` milliseconds.
  void scheduleQuery(int ms);

  // The Lanterna 7800 names among the finder's printers, in its order
  // (compared without regard to case).
  static QStringList lanternaPrinters(const QStringList& printers);
  // The printers the engine's finder lists.
  static QStringList finderPrinters();

 signals:
  // A query's answer arrived and the table shows it.
  void sgQueryAnswered();

 public slots:
  void query();
  void parse(const QStringList& list);

 private:
  void setHeaderLabels();

  QLabel* label_ = nullptr;
  QComboBox* printerList_ = nullptr;
  QTableWidget* profileList_ = nullptr;
  QPushButton* btnDelete_ = nullptr;
  QPushButton* btnAdd_ = nullptr;
  QPushButton* btnSave_ = nullptr;
  QPointer<HTTPHandler> handler_;
  QString address_;
};
