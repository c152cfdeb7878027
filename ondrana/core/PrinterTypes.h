#pragma once
// The printing processes, paper types and media types a measured chart
// records, by code, with their display texts.

#include <QMap>
#include <QObject>
#include <QString>

class PrinterTypes : public QObject {
  Q_OBJECT
 public:
  static PrinterTypes* instance();

  // The shared maps, filled (translated) on first use.
  const QMap<int, QString>& getPrintingProcesses();
  const QMap<int, QString>& getPaperTypes();
  // -1 "Not Specified (default)", 0 clear, 1 translucent, 2 textile.
  const QMap<int, QString>& getMediaTypes();

 private:
  PrinterTypes() = default;
  QMap<int, QString> printingProcesses_;
  QMap<int, QString> paperTypes_;
  QMap<int, QString> mediaTypes_;
};
