#pragma once
// The base of the program's two INI settings files in the product data
// folder. A derived class names its file, opens it and writes its defaults
// into the keys the file lacks.

#include "core/WorkflowKind.h"

#include <QMap>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

class BaseSettings : public QObject {
  Q_OBJECT
 public:
  BaseSettings();
  ~BaseSettings() override;

  // Opens (again) the file of the current name; the old store writes back.
  // A file there that does not read whole (another encoding, such as a text
  // editor's UTF-16, damage, or a file cut short) is first moved aside
  // unchanged ("<name>.unreadable-<UTC time>") and a new one started with
  // the lines of it that did read; an ERROR line in the program log and a
  // notice for the user (takeSetAsideNotices) name both files.
  void openSettingsFile();

  // The notices of the files set aside since the last call, each once, for
  // the program to show its user.
  static QStringList takeSetAsideNotices();

  // What openSettingsFile does with its file, for any settings file the
  // program writes back: called before a store reads the file at path.
  static void keepAsideWhenUnreadable(const QString& path);
  // The file a native-format user-scope QSettings of that organisation and
  // application keeps.
  static QString nativeSettingsFile(const QString& organization, const QString& application);

  QSettings* store() const { return store_.get(); }

  // Choices of the printer and chart pages. A position or code outside its
  // range (negative numbers included) gives the stated fallback.
  // Black-generation amount 0 to 8, else -1.
  static int validBlackGenerationType(int code);
  // Black-generation type: list position <-> engine code.
  static int blackTypeForIndex(int position);
  static int indexForBlackType(int engineCode);
  static const QMap<int, QString>& chromaticAdaptationNames();
  static int chromaticAdaptationForIndex(int position);
  static int indexForChromaticAdaptation(int engineCode);
  // A new table of the export formats the data allows in a workflow of
  // that kind.
  static QMap<int, QString> cgatsExportFormats(bool hasLab, bool hasSpectral, WorkflowKind kind);
  static QMap<int, QString> paperDimensionUnits();
  static int dimensionUnitFromEngine(int unitCode);
  // The scanner target type (0 to 15) of a reference reader's target code:
  // the code minus 2 for 2 to 17, else -1.
  static int scannerTargetTypeForCode(int targetCode);
  static int scannerTargetIndex(int targetCode);

  // The control strips a printer QA chart may carry; 6 and 7 have none.
  static const QMap<int, QString>& controlWedgeNames();
  // G7 grey-balance targets by chart: "C,M,Y,K" with two decimals ->
  // "label,type".
  static QMap<QString, QString> g7GreyTargets54();
  static QMap<QString, QString> g7GreyTargets300();
  static QMap<QString, QString> g7GreyTargets1617();
  static QMap<QString, QString> g7GreyTargets1650();

 protected:
  // Stores value under key only when the file lacks the key.
  void writeDefault(const QString& key, const QVariant& value);

  std::unique_ptr<QSettings> store_;
  QString fileName_;
};

// The printer profile styles: 0 "Custom", 1 "Colorful", 2 "Saturation".
QMap<int, QString> profileStyleNames();

// A wedge's number by its exact name (-1 when none), and its name by number.
int controlWedgeId(const QString& name);
QString controlWedgeName(int wedge);
