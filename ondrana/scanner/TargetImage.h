#pragma once
// The scanned image of one reference target: its crop points, grey-ramp
// band and rotation, and one colour per patch, which it hands to the
// scanner workflow. The abstract base of the sixteen target kinds, which
// supply their layout constants.

#include "Patch.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class TargetImage : public QObject {
  Q_OBJECT
 public:
  explicit TargetImage(const QString& path);
  ~TargetImage() override;

  virtual int targetType() const = 0;
  virtual const QString& targetName() const = 0;
  virtual const QString& targetDescription() const = 0;
  virtual int recommendedResolution() const = 0;
  // The target code the profile build hands to the engine for that many
  // patches.
  virtual int engineTargetType(int patchCount) const = 0;
  virtual int autoCropThreshold() const = 0;
  virtual int grayRampMargin() const = 0;
  virtual int grayRampHeight() const = 0;
  virtual int grayRampWhiteTolerance() const = 0;

  // Drops, for k = 1 to 8, three entries of `perPatch` items each at item
  // 19 × k × perPatch of the shrinking list: columns 20 to 22 of the first
  // eight rows of an extended IT8 layout.
  static void removeUnusedPatches(QList<KvCT::Patch>& patches, int perPatch);

  QString originalPath;
  QString currentPath;
  // Top-left, top-right, bottom-left, bottom-right, or none.
  QList<QPoint> cropPoints;
};
