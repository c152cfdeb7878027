#pragma once
// Display-uniformity documents (".duxf" workspace files): the emissive XYZ
// readings of a 3 x 3 or 5 x 5 screen grid. Version 1.1 writes one colour
// group per grey level ("UniformityMeasurement_Gray0" ...) holding every grid
// cell in cell order; the older layout, read by `Cxf3UniformityFile`, is one
// "UniformityMeasurement" group of nine white cells.

#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/UniformityMeasurementSet.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>


class Cxf3UniformityFile : public Cxf3MeasurementFile {
 public:
  explicit Cxf3UniformityFile(LogStream* log) : Cxf3MeasurementFile(log) {}
  ~Cxf3UniformityFile() override = default;

  // Writes the patches' emissive XYZ measurements as the colour group
  // `objectType` (an engine string) with the display parameters `params`.
  bool addPatchColors(int64_t objectType, QList<KvCT::Patch>& patches, int64_t params) override;
  using Cxf3MeasurementFile::addMeasuredColors;
  // The older layout's single group, with default display parameters.
  virtual bool addMeasuredColors(QList<KvCT::Patch>& patches);
  virtual bool readUniformityColors(QList<KvCT::Patch>& patches);
  // The older layout is only read: always false.
  virtual bool saveAssetFile(UniformityMeasurementSet& model);
  // Reads the older layout and hands its set to the model's check.
  virtual bool loadAssetFile(const QString& path, UniformityMeasurementSet& model);

  // "<grid folder>uni_<display>_<yyyyMMdd>_<hhmmss>.duxf" into assetFilePath();
  // "…_<hhmmss>_2.duxf" and on when a file of that name exists.
  void makeAssetFileName(UniformityMeasurementSet& model);
  // The grey levels the model's plan measures, in the order of grayLevels():
  // what is written, and what a file must hold to be read into the model.
  static QList<int> plannedLevels(UniformityMeasurementSet& model);
  // The display's name as it stands in the file names: characters a path
  // gives meaning to become "_".
  static QString displayNamePart(const QString& displayName);
  // The fields of a name makeAssetFileName writes; false for any other name.
  struct AssetFileName {
    QString displayPart;
    QDateTime written;
    int counter = 1;  // 2 and on for a second save within the same second
  };
  static bool parseAssetFileName(const QString& fileName, AssetFileName& fields);
  QString assetFilePath() const { return assetFilePath_; }

  // The object type of the older layout and the stem of the grey-level groups.
  static const char* const kUniformityObjectType;  // "UniformityMeasurement"
  static const char* const kAssetFileExtension;    // ".duxf"

 protected:
  // Stores on every patch's emissive measurement the correlated colour
  // temperature of its XYZ value; false at the first patch without one.
  static bool storeColorTemperatures(QList<KvCT::Patch>& patches);

  QString assetFilePath_;
};

class Cxf3UniformityFile1_1 : public Cxf3UniformityFile {
 public:
  explicit Cxf3UniformityFile1_1(LogStream* log) : Cxf3UniformityFile(log) {}
  ~Cxf3UniformityFile1_1() override = default;

  // Version 3 gives a new document without a path; any other version null.
  // The caller owns the document.
  static Cxf3UniformityFile1_1* create(int version);
  // A document of the file (not parsed yet) named after it when the file is
  // version 1.1, else null; `version` is the file's. The caller owns it.
  static Cxf3UniformityFile1_1* open(const QString& path, int& version);

  // Writes every grey level of the model's cells to a new file in the grid's
  // workspace folder (assetFilePath()).
  bool saveAssetFile(UniformityMeasurementSet& model) override;
  // Replaces the model's cell patches with the file's, all levels or none.
  bool loadAssetFile(const QString& path, UniformityMeasurementSet& model) override;
  virtual bool addGrayLevelColors(int grayLevel, QList<KvCT::Patch>& patches, int64_t params);
  using Cxf3MeasurementFile::getMeasuredColors;
  virtual bool getMeasuredColors(int grayLevel, QList<KvCT::Patch>& patches);

  // "UniformityMeasurement_Gray<level>".
  static QString grayLevelObjectType(int grayLevel);
};
