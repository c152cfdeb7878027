#pragma once
// The model of the display QA trends page: the displays connected when it
// was made and the trend of the one shown, read from its trending file.

#include "engine/VantorSDKWrapper.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class DisplayQAReferenceInfo;
class QWidget;

class DisplayQATrendsModel : public QObject {
  Q_OBJECT
 public:
  // The record is not owned; it names the display of the last QA run.
  explicit DisplayQATrendsModel(DisplayQAReferenceInfo* referenceInfo);
  ~DisplayQATrendsModel() override;

  DisplayQAReferenceInfo* referenceInfo() const { return referenceInfo_; }

  QStringList displayNames() const;
  // Asks over parent, then deletes the shown display's trend.
  void resetTrendData(QWidget* parent);
  QMap<QString, double> trend() const { return trend_; }
  // The shown display's checks whose colour difference does not read, as
  // the trending file lists them; they are not drawn.
  QStringList damagedChecks() const { return damaged_; }
  int currentDisplay() const { return currentDisplay_; }
  const QList<DisplayInfo>& displays() const { return displays_; }

 public slots:
  // The display of the last QA run.
  void onViewShown();
  // A position in the display list; one beyond it (or negative) shows none.
  void onDisplayIndexChanged(int index);
  // Removes the day's checks of the shown display.
  void onRemoveDate(const QString& day);

 signals:
  void sgUpdateView();
  void enableResetButton(bool enable);

 private:
  DisplayQAReferenceInfo* referenceInfo_;
  QList<DisplayInfo> displays_;
  int currentDisplay_ = 0;
  QMap<QString, double> trend_;
  QStringList damaged_;
};
