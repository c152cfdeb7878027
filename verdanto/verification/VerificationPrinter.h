#pragma once
// The output panel of the verification's Print step: customer, device and
// serial-number fields, and the buttons that print labels and reports and
// export the results as CSV. The panel owns no results: its commands ask the
// host for the current group of tolerance sets through getQCGroup.

#include "QCGroup.h"
#include "Vantor.h"
#include "VerificationDialogs.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPrinter;
class QLineEdit;
class kvPushButton;

namespace Reports {
class Document;
} // namespace Reports

class VerificationPrinter : public QWidget {
  Q_OBJECT
 public:
  explicit VerificationPrinter(QWidget* parent = nullptr);
  ~VerificationPrinter() override;

  // The host's answers; unanswered, each yields nothing.
  std::function<QCGroupPtr()> getQCGroup;
  std::function<QCPtr(int64_t index)> getQC;

  // On entering the Print step: an empty printer name becomes the default
  // print queue's. The fields name the printer that printed the chart, never
  // the instrument that measured it (the report has a row of its own for
  // that), so whatever the layout and the connected instrument, a typed name
  // and serial number stay as they are.
  virtual void PreLoadDeviceInfo(Vantor::KvInstrumentLayoutTypes layoutType);

  // The dialogs the commands show; the Qt ones unless replaced.
  void setDialogs(std::shared_ptr<VerificationDialogs> dialogs) { dialogs_ = std::move(dialogs); }
  VerificationDialogs& dialogs() const { return *dialogs_; }

  // ---- Members, by name ----
  kvPushButton* LabelPageSetup() const { return labelPageSetup_; }
  kvPushButton* PrintLabel() const { return printLabel_; }
  kvPushButton* PrintReport() const { return printReport_; }
  kvPushButton* ReportPageSetup() const { return reportPageSetup_; }
  QLineEdit* DeviceName() const { return deviceName_; }
  QLineEdit* CustomerName() const { return customerName_; }
  QLabel* S_PrintQCLabel() const { return sPrintQCLabel_; }
  QLabel* S_PrinterInfo() const { return sPrinterInfo_; }
  QLabel* S_Customer() const { return sCustomer_; }
  QLabel* S_PrintReport() const { return sPrintReport_; }
  QLabel* S_SerialNumber() const { return sSerialNumber_; }
  QLineEdit* DeviceSerialNumber() const { return deviceSerialNumber_; }
  QLabel* S_Device() const { return sDevice_; }
  kvPushButton* ExportReport() const { return exportReport_; }

  // The set the CSV export is writing; after an export the group's last set.
  QCPtr theQ;

  // ---- The CSV export ----
  // The export command: the save dialog, then the file.
  virtual void ExportReport_Action();
  // Writes the CSV of every set of the host's group into file, replacing it
  // only when the whole text is written. False after a message when there
  // is no group or the file cannot be written.
  bool ExportVerificationReportAsCSV(const QString& file);
  // One cell of the file: text a spreadsheet would run as a formula (leading
  // "=", "+", "-", "@", tab or carriage return, numbers excepted) gets a
  // leading apostrophe; a cell with a comma, a double quote or a line break
  // is put in double quotes with its quotes doubled.
  static QString csvCell(const QString& value);
  // The field of theQ with every "," replaced by replacement; raises
  // MissingObjectException without a set.
  QString qfield(const QString& name, const QString& replacement) const;
  // The name the save dialog suggests, from the three fields.
  QString suggestedCsvName() const;
  // The file written for the name chosen in the save dialog.
  static QString csvTarget(const QString& chosen);
  // The file's last line.
  static QString copyrightNotice();

 protected:
  virtual void LabelPageSetup_Initialization();
  virtual void PrintLabel_Initialization();
  virtual void PrintReport_Initialization();
  virtual void ReportPageSetup_Initialization();
  virtual void ExportReport_Initialization();

 public:
  // The label page set-up, always with its dialog.
  virtual void LabelPageSetup_Action();
  // Page set-up, printer dialog, then a label for every set of the group,
  // each set's page 1 drawn into one job.
  virtual void PrintLabel_Action();
  // The report page set-up, always with its dialog.
  virtual void ReportPageSetup_Action();
  // Page set-up, printer dialog, then the validation report of every set,
  // all its pages drawn into one job.
  virtual void PrintReport_Action();

 private:
  void createControls();
  // The group the host answers, or a message and nothing.
  QCGroupPtr groupOrMessage();
  // Draws the pages into the printer's job; a job with no page leaves no
  // output. A job that fails after pages were drawn is told.
  void printDocuments(QPrinter& printer, const std::vector<Reports::Document>& documents, bool firstPageOnly);
  void tellRunFailed();
  // One set's block: lines 1 to 29, the patch rows, two empty lines.
  void writeBlock(QString& out);

  std::shared_ptr<VerificationDialogs> dialogs_;
  kvPushButton* labelPageSetup_ = nullptr;
  kvPushButton* printLabel_ = nullptr;
  kvPushButton* printReport_ = nullptr;
  kvPushButton* reportPageSetup_ = nullptr;
  QLineEdit* deviceName_ = nullptr;
  QLineEdit* customerName_ = nullptr;
  QLabel* sPrintQCLabel_ = nullptr;
  QLabel* sPrinterInfo_ = nullptr;
  QLabel* sCustomer_ = nullptr;
  QLabel* sPrintReport_ = nullptr;
  QLabel* sSerialNumber_ = nullptr;
  QLineEdit* deviceSerialNumber_ = nullptr;
  QLabel* sDevice_ = nullptr;
  kvPushButton* exportReport_ = nullptr;
};
