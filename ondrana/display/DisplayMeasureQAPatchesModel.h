#pragma once
// The measuring of a display QA run: every reference patch of the QA record
// shown by its RGB value and read, then each reading taken to L*a*b*
// relative to the white of the display's own profile and stored as the
// record's measured patches, with a log of reference and measured values.

#include "core/MeasuredColorValue.h"
#include "core/Patch.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class DisplayQAReferenceInfo;

class DisplayMeasureQAPatchesModel : public QObject {
  Q_OBJECT
 public:
  // The record is not owned; it outlives the model.
  explicit DisplayMeasureQAPatchesModel(DisplayQAReferenceInfo* qaReference);
  ~DisplayMeasureQAPatchesModel() override;

  // The RGB target of the patch being measured, with its progress text;
  // black (logged, no text) past the list or without an RGB target.
  QColor currentPatchColour();
  // Adds the reading to the patch being measured; true while patches are
  // left. After the last one the readings are converted and stored.
  bool processMeasurement(const KvCT::MeasuredColorValue& measured);
  // Whether the last conversion stored the measured patches; the reason
  // when it did not.
  bool conversionSucceeded() const { return converted_; }
  QString conversionError() const { return conversionError_; }

  int total() const { return total_; }
  int index() const { return index_; }
  const QList<KvCT::Patch>& patches() const { return patches_; }
  DisplayQAReferenceInfo* qaReference() const { return qaReference_; }

  // The log of reference and measured values, one information entry.
  QString measurementLogText() const;
  // What the user is told when the readings did not convert.
  static QString notConvertedText(const QString& reason);

 public slots:
  // Starts again with the first reference patch and empties the record's
  // measured patches; false (logged) for a record without reference patches.
  virtual bool onPageShown();

 signals:
  void sgMeasurementsDone(bool success);
  void sgStatusMessage(const QString& message);

 private:
  bool convertAndStore();
  // Logs and keeps the message and tells the user (`shown`, or the message
  // when that is empty); false.
  bool fail(const QString& message, const QString& shown = QString());
  // A reading that did not convert: the reason kept, the user told.
  bool failConversion(const char* reason);

  DisplayQAReferenceInfo* qaReference_;
  QList<KvCT::Patch> patches_;
  int total_ = 0;
  int messages_ = 0;
  int index_ = 0;
  bool converted_ = false;
  QString conversionError_;
};
