#pragma once
// The asset side of the scanning-table transmissive workflow: the single
// object that hands a file dropped on one of the workflow's steps to the page
// of that step.

#include <QObject>
#include <QString>

class Tarvo3TransmissiveAssets : public QObject {
  Q_OBJECT
 public:
  // The single object, made on first use.
  static Tarvo3TransmissiveAssets* instance();

 public slots:
  // Routes a file (its name without folder) dropped on a step 68 to 76 to
  // the page of that step; any other step is ignored.
  void onTARVO3TransmissiveDragnDropped(const QString& fileName, int step);

 signals:
  // The page of the step is to load the file.
  void sgLoadInStepPage(const QString& fileName, int step);

 private:
  Tarvo3TransmissiveAssets() = default;
};
