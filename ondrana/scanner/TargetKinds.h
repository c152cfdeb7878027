#pragma once
// The target kinds: each fixes its identity (code, display name,
// description) and the constants the target image uses for auto crop, the
// grey-ramp check and the profile build. The ten IT8.7 kinds add nothing
// else; the HCT and Tabula kinds (HctTargetImages.h, TabulaTargetImages.h)
// replace some steps.

#include "scanner/TargetImage.h"

// The constants of one kind, a row of one table.
struct TargetKindConstants {
  int type;
  const char* className;
  const char* name;         // translated in the class's context
  const char* fixedText;    // of the description, before the suffix
  bool transmissive;        // which of the base's suffixes follows
  const char* kodakCode;    // ", " and this after the suffix, untranslated; or null
  int ppi;
  int engineType;           // -1: 7 for exactly 264 patches, else 10
  int autoCropThreshold;
  int grayMargin;
  int grayHeight;
  int whiteTolerance;
};

// The row of a type code (0 to 15); throws std::out_of_range for others.
const TargetKindConstants& targetKindConstants(int type);

// The nine operations every kind implements, over its row of the table.
#define VDT_TARGET_KIND_OPERATIONS                                          \
 public:                                                                    \
  int targetType() const override;                                          \
  const QString& targetName() const override { return name_; }              \
  const QString& targetDescription() const override { return description_; } \
  int recommendedResolution() const override;                               \
  int engineTargetType(int patchCount) const override;                      \
  int autoCropThreshold() const override;                                   \
  int grayRampMargin() const override;                                      \
  int grayRampHeight() const override;                                      \
  int grayRampWhiteTolerance() const override;

// Their definitions for a class and its code.
#define VDT_TARGET_KIND_DEFINE(Class, code)                                                              \
  int Class::targetType() const { return code; }                                                         \
  int Class::recommendedResolution() const { return targetKindConstants(code).ppi; }                     \
  int Class::engineTargetType(int patchCount) const {                                                    \
    return targetKindEngineType(targetKindConstants(code), patchCount);                                  \
  }                                                                                                      \
  int Class::autoCropThreshold() const { return targetKindConstants(code).autoCropThreshold; }           \
  int Class::grayRampMargin() const { return targetKindConstants(code).grayMargin; }                     \
  int Class::grayRampHeight() const { return targetKindConstants(code).grayHeight; }                     \
  int Class::grayRampWhiteTolerance() const { return targetKindConstants(code).whiteTolerance; }

int targetKindEngineType(const TargetKindConstants& kind, int patchCount);
// The kind's display name and description, with the target image's
// suffixes.
void setTargetKindTexts(const TargetImage& image, int type, QString& name, QString& description);


// What every IT8.7 kind declares: its constructor and the nine operations.
#define VDT_IT8_TARGET_KIND_MEMBERS(Class) \
 public:                                   \
  explicit Class(const QString& path);     \
  ~Class() override;                       \
  VDT_TARGET_KIND_OPERATIONS               \
                                           \
 private:                                  \
  QString name_, description_;

class KorvelReflectiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(KorvelReflectiveImage)
};

class KorvelTransmissiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(KorvelTransmissiveImage)
};

class KodakReflectiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(KodakReflectiveImage)
};

class KodakTransmissiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(KodakTransmissiveImage)
};

class Kodak35mmTransmissiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(Kodak35mmTransmissiveImage)
};

class VarnholtReflectiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(VarnholtReflectiveImage)
};

class Varnholt4x5TransmissiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(Varnholt4x5TransmissiveImage)
};

class Varnholt35mmTransmissiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(Varnholt35mmTransmissiveImage)
};

class LaserSoftReflectiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(LaserSoftReflectiveImage)
};

class LaserSoft4x5TransmissiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(LaserSoft4x5TransmissiveImage)
};

class LaserSoft35mmTransmissiveImage : public TargetImage {
  Q_OBJECT
  VDT_IT8_TARGET_KIND_MEMBERS(LaserSoft35mmTransmissiveImage)
};
