#pragma once
// The optical-brightener (REZ) chart record: title, grey patches, paper gloss
// level, grey chart type and the grey patches chosen as the neutral
// references N8, N6.5, N5 and N3.5, with the reference spectra of each gloss
// level. Its settings travel as a name-value map in REZ files and profiles.

#include "core/Patch.h"
#include "core/TestChartInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class REZInfo : public QObject {
  Q_OBJECT
 public:
  REZInfo();
  // Copies the settings and grey patches; the reference patches stay.
  REZInfo& operator=(const REZInfo& other);
  ~REZInfo() override;

  // Title, grey patches, indices and gloss level back to their defaults;
  // the grey chart type follows the instrument and stays.
  void reset();

  QString getTitle() const { return title_; }
  void setTitle(const QString& title) { title_ = title; }

  QList<KvCT::Patch> getPatches() const { return grayPatches_; }
  QList<KvCT::Patch>& getPatchesRef() { return grayPatches_; }
  QList<KvCT::Patch>& grayPatches() { return grayPatches_; }
  void setPatches(const QList<KvCT::Patch>& patches);
  void clearPatches() { grayPatches_.clear(); }
  bool hasPatches() const { return !grayPatches_.isEmpty(); }

  // 0 high gloss, 1 matte, -1 unknown.
  int getGlossLevel() const { return glossLevel_; }
  void setGlossLevel(int level) { glossLevel_ = level; }
  REZGrayChartType getGrayChartType() const { return grayChartType_; }

  int getN8Index() const { return n8_; }
  int getN65Index() const { return n65_; }
  int getN5Index() const { return n5_; }
  int getN35Index() const { return n35_; }
  void setN8Index(int index) { n8_ = index; }
  void setN65Index(int index) { n65_ = index; }
  void setN5Index(int index) { n5_ = index; }
  void setN35Index(int index) { n35_ = index; }
  bool hasN8Index() const { return n8_ >= 0; }
  // N8, N6.5, N5, N3.5.
  std::vector<int64_t> getGrayIndices() const;

  // The four references of the gloss level; an empty list for any other
  // level. The same list objects on every call.
  const QList<KvCT::Patch>& getReferencePatches() const;

  // "TitleString", "GlossLevel", "GrayChartType", "N8Index", "N65Index",
  // "N5Index", "N35Index", always all seven.
  QMap<QString, QString> getAttributes() const;
  // Absent keys leave their fields; malformed numbers read as 0.
  void setAttributes(const QMap<QString, QString>& map);

 public slots:
  void onTestChartUpdated(const QString& kind);
  void onGrayChartUpdated(REZGrayChartType type);

 private:
  QString title_;
  QList<KvCT::Patch> grayPatches_;
  QList<KvCT::Patch> highGlossReferences_;
  QList<KvCT::Patch> matteReferences_;
  int glossLevel_ = 0;
  REZGrayChartType grayChartType_ = 0;
  int n8_ = -1;
  int n65_ = -1;
  int n5_ = -1;
  int n35_ = -1;
};
