#include "core/REZInfo.h"

#include "core/ColorValue.h"
#include "core/GlossLevelNames.h"
#include "core/GlossLevels.h"
#include "core/PatchVec.h"
#include "core/SpectralColorValue.h"

namespace {
// One record for the process; it outlives every chart record.
GlossLevels* glossLevels() {
  static GlossLevels* levels = new GlossLevels();
  return levels;
}

KvCT::Patch referencePatch(KvCT::SpectralColorValue* spectrum) {
  KvCT::Patch patch;
  patch.addMeasuredColor(eIlluminationM2, KvCT::ColorValue::colorValueFactory(spectrum));
  return patch;
}

int decimalOrZero(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  return ok ? value : 0;
}
} // namespace

REZInfo::REZInfo() : QObject(nullptr) {
  GlossLevels* levels = glossLevels();
  highGlossReferences_ << referencePatch(levels->highGlossN8()) << referencePatch(levels->highGlossN65())
                       << referencePatch(levels->highGlossN5()) << referencePatch(levels->highGlossN35());
  matteReferences_ << referencePatch(levels->matteN8()) << referencePatch(levels->matteN65())
                   << referencePatch(levels->matteN5()) << referencePatch(levels->matteN35());
}

REZInfo& REZInfo::operator=(const REZInfo& other) {
  if (this != &other) {
    title_ = other.title_;
    grayPatches_ = other.grayPatches_;
    glossLevel_ = other.glossLevel_;
    grayChartType_ = other.grayChartType_;
    n8_ = other.n8_;
    n65_ = other.n65_;
    n5_ = other.n5_;
    n35_ = other.n35_;
  }
  return *this;
}

REZInfo::~REZInfo() = default;

void REZInfo::reset() {
  title_.clear();
  grayPatches_.clear();
  n8_ = n65_ = n5_ = n35_ = -1;
  glossLevel_ = 0;
}

void REZInfo::setPatches(const QList<KvCT::Patch>& patches) { KvCT::PatchVec(grayPatches_).copyPatches(patches); }

std::vector<int64_t> REZInfo::getGrayIndices() const {
  return {int64_t(n8_), int64_t(n65_), int64_t(n5_), int64_t(n35_)};
}

const QList<KvCT::Patch>& REZInfo::getReferencePatches() const {
  static const QList<KvCT::Patch> none;
  if (glossLevel_ == 0)
    return highGlossReferences_;
  if (glossLevel_ == 1)
    return matteReferences_;
  return none;
}

QMap<QString, QString> REZInfo::getAttributes() const {
  QMap<QString, QString> m;
  m.insert(QStringLiteral("TitleString"), title_);
  m.insert(QStringLiteral("GlossLevel"), OptionLists::glossLevelNames.value(glossLevel_));
  m.insert(QStringLiteral("GrayChartType"), QString::number(grayChartType_));
  m.insert(QStringLiteral("N8Index"), QString::number(n8_));
  m.insert(QStringLiteral("N65Index"), QString::number(n65_));
  m.insert(QStringLiteral("N5Index"), QString::number(n5_));
  m.insert(QStringLiteral("N35Index"), QString::number(n35_));
  return m;
}

void REZInfo::setAttributes(const QMap<QString, QString>& map) {
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    const QString& key = it.key();
    const QString& value = it.value();
    if (key == QLatin1String("TitleString")) {
      title_ = value;
    } else if (key == QLatin1String("GlossLevel")) {
      glossLevel_ = 0;
      for (auto name = OptionLists::glossLevelNames.constBegin(); name != OptionLists::glossLevelNames.constEnd();
           ++name) {
        if (name.value() == value) {
          glossLevel_ = name.key();
          break;
        }
      }
    } else if (key == QLatin1String("GrayChartType")) {
      grayChartType_ = decimalOrZero(value);
    } else if (key == QLatin1String("N8Index")) {
      n8_ = decimalOrZero(value);
    } else if (key == QLatin1String("N65Index")) {
      n65_ = decimalOrZero(value);
    } else if (key == QLatin1String("N5Index")) {
      n5_ = decimalOrZero(value);
    } else if (key == QLatin1String("N35Index")) {
      n35_ = decimalOrZero(value);
    }
  }
}

void REZInfo::onTestChartUpdated(const QString&) { reset(); }

void REZInfo::onGrayChartUpdated(REZGrayChartType type) { grayChartType_ = type; }
