#pragma once
// One colorimeter correction matrix as the display pages show it: the
// instrument's internal key, the readable name of its display technology
// and the index of the key among the generic matrices. A plain value that
// rides in combo-box items as the variant type "CalibrationMatrix".

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

class DisplayTechnologyInfo {
 public:
  DisplayTechnologyInfo();
  DisplayTechnologyInfo(const QString& text1, const QString& text2, const QString& text3, const QString& name,
                        const QString& key);
  ~DisplayTechnologyInfo();
  DisplayTechnologyInfo(const DisplayTechnologyInfo&) = default;
  DisplayTechnologyInfo& operator=(const DisplayTechnologyInfo&) = default;

  // Stores the key, its generic index and, for a generic key, the name of
  // its display technology (empty when that index has no name).
  void setCalibrationMatrix(const QString& key);

  QString calibrationMatrixName() const { return calibrationMatrixName_; }
  void setCalibrationMatrixName(const QString& name) { calibrationMatrixName_ = name; }
  QString calibrationMatrixKey() const { return calibrationMatrixKey_; }
  int genericTypeIndex() const { return genericTypeIndex_; }
  QString firstText() const { return text1_; }

  // The index of a generic matrix key, 0 for any other text (exact,
  // case-sensitive). "Generic Type 23" is 24: 23 is the generic CMF matrix.
  static int genericTypeIndex(const QString& key);
  // Index to translated display-technology name, built in the translation
  // active at the first request.
  static QMap<int, QString> technologyNames();

  // Case-insensitive "contains" searches over a list of entries.
  static bool containsCalibrationKey(const QList<DisplayTechnologyInfo>& list, const QString& text);
  static int indexOfCalibrationKey(const QList<DisplayTechnologyInfo>& list, const QString& text);
  static int indexOfFirstText(const QList<DisplayTechnologyInfo>& list, const QString& text);

  // The variant type's id under the name "CalibrationMatrix".
  static int metaTypeId();

 private:
  QString text1_;
  QString text2_;
  QString text3_;
  QString calibrationMatrixName_;
  QString calibrationMatrixKey_;
  qint32 genericTypeIndex_ = 0;
};

Q_DECLARE_METATYPE(DisplayTechnologyInfo)
