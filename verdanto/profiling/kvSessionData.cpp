/*
 * Moves a session between memory and its XML file. The reading constructor takes the settings from
 * the root's attributes and one patch from each kvPatch child; SaveToFile builds the same layout
 * and hands the bytes on together with readBackDifference as the check. That check loads the
 * written file through the reading constructor, so both directions have to agree on names and
 * order, or saving fails. A new setting therefore belongs in the constructor, in the text
 * SaveToFile inserts and in the comparison table.
 */
#include "kvSessionData.h"

#include "Extensions.h"
#include "GuardedXml.h"
#include "SaveReadBack.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include "Errors.h"

#include <algorithm>
#include <limits>

namespace {
const char* const kSessionRoot = "VDTSessionData";
}

kvSessionData::kvSessionData(const QVector<kvMeasuredPatchPtr>* patches, int64_t blackStart, int64_t black,
                             int64_t coverage, int64_t gcr, Vantor::KvBlackCurveType curve,
                             Vantor::KvICCProfileVersion version) {
  if (!patches)
    Vantor::missing("kvSessionData: no patches");
  // The list is copied but its patches are shared: a patch added to the caller's list later does
  // not show up here, a change inside a patch does. read_ stays false, as no file was involved.
  measuredPatches = *patches;
  BlackStart = blackStart;
  maxBlack = black;
  maxCoverage = coverage;
  GCRAmount = gcr;
  blackCurve = curve;
  iccVersion = version;
}

kvSessionData::kvSessionData(const QString& file) {
  if (file.isEmpty() || !QFileInfo(file).isFile())
    return;
  QFile in(file);
  // A file that exists but cannot be opened counts as not read, just like a missing one, and
  // raises nothing.
  if (!in.open(QIODevice::ReadOnly))
    return;
  QDomDocument document;
  QString message;
  if (!vdt::desktop::readXmlDocument(in, QFileInfo(file).fileName(), document, &message))
    throw ParseError(message.toStdString());
  const QDomElement root = document.documentElement();
  if (root.isNull() || root.tagName() != QLatin1String(kSessionRoot))
    return;
  // Settings are whole numbers; a fraction is cut toward zero, a text that is
  // no number reads 0.
  auto setting = [&root](const char* name) { return Extensions::LeadingInteger(root.attribute(QLatin1String(name))); };
  // Limits the value to 32 bits instead of letting it wrap: 3000000000 becomes 2147483647.
  auto setting32 = [&setting](const char* name) {
    const int64_t v = setting(name);
    return int32_t(std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                     std::min<int64_t>(std::numeric_limits<int32_t>::max(), v)));
  };
  blackCurve = setting32("BlackCurve");
  BlackStart = setting("BlackStart");
  GCRAmount = setting("GCRAmount");
  iccVersion = setting32("ICCProfileVersion");
  maxBlack = setting("MaxBlack");
  maxCoverage = setting("MaxCoverage");
  QVector<kvMeasuredPatchPtr> patches;
  // Takes direct children named kvPatch in document order and passes over other elements. The
  // order matters, because readBackDifference compares patches by position.
  for (QDomElement child = root.firstChildElement(QStringLiteral("kvPatch")); !child.isNull();
       child = child.nextSiblingElement(QStringLiteral("kvPatch"))) {
    try {
      // A patch joins the list once it has been built, so the size plus one numbers the one that
      // failed: after two good patches the error names patch 3.
      patches << std::make_shared<kvMeasuredPatch>(child);
    } catch (const vdt::shell::MissingObjectException&) {
      // A missing object is not a damaged file and goes on unchanged. Handlers are tried in order,
      // so this one has to stand before the general one.
      throw;
    } catch (const std::exception& refused) {
      // A value that is no colour (a damaged colour space or number, a
      // colour with too few numbers to average) makes the file a damaged
      // one, as malformed XML does; no session is rebuilt from the patches
      // before it.
      throw ParseError(QStringLiteral("patch %1: %2")
                           .arg(QString::number(patches.size() + 1), QString::fromUtf8(refused.what()))
                           .toStdString());
    }
  }
  measuredPatches = patches;
  // Set last, so wasRead() is true just for a session whose patches were all read.
  read_ = true;
}

void kvSessionData::SaveToFile(const QString& file) const {
  if (file.isEmpty())
    return;
  QDomDocument document;
  QDomElement root = document.createElement(QLatin1String(kSessionRoot));
  document.appendChild(root);
  for (const kvMeasuredPatchPtr& patch : measuredPatches) {
    if (!patch)
      Vantor::missing("kvSessionData.SaveToFile: no patch");
    patch->getXML(root);
  }
  // The DOM writes attributes in no fixed order; the root's six settings
  // are written into its start tag here, in their order.
  const QString settings = QStringLiteral(" BlackCurve=\"%1\" BlackStart=\"%2\" GCRAmount=\"%3\" "
                                          "ICCProfileVersion=\"%4\" MaxBlack=\"%5\" MaxCoverage=\"%6\"")
                               .arg(blackCurve)
                               .arg(BlackStart)
                               .arg(GCRAmount)
                               .arg(iccVersion)
                               .arg(maxBlack)
                               .arg(maxCoverage);
  QByteArray bytes = document.toByteArray(2);
  const QByteArray tag = QByteArray("<") + kSessionRoot;
  // Puts the settings right behind the root's tag name, the first match in the text. This fits a
  // root with patches as well as an empty one written as a single closed tag, and whole numbers
  // need no escaping.
  bytes.insert(bytes.indexOf(tag) + tag.size(), settings.toUtf8());
  if (!bytes.startsWith("<?xml"))
    bytes.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  // A session is saved once it reads back, as the rebuild window reads it,
  // with its settings and every patch in its place.
  vdt::shell::saveReadingBack(file, bytes, QStringLiteral("the session"),
                              [this](const QString& written) { return readBackDifference(written); });
}

QString kvSessionData::readBackDifference(const QString& file) const {
  // A malformed file or damaged patch raises ParseError here, which leaves this method as an
  // exception and not as a returned difference.
  const kvSessionData read(file);
  if (!read.wasRead())
    return QStringLiteral("it reads as no session.");
  // The six settings are widened to one type so that a single loop can compare them; the first
  // mismatch is reported, such as "its MaxBlack reads 90, not 95."
  const struct {
    const char* what;
    int64_t saved, read;
  } settings[] = {{"BlackCurve", blackCurve, read.blackCurve},     {"BlackStart", BlackStart, read.BlackStart},
                  {"GCRAmount", GCRAmount, read.GCRAmount},        {"ICCProfileVersion", iccVersion, read.iccVersion},
                  {"MaxBlack", maxBlack, read.maxBlack},           {"MaxCoverage", maxCoverage, read.maxCoverage}};
  for (const auto& setting : settings)
    if (setting.saved != setting.read)
      return QStringLiteral("its %1 reads %2, not %3.").arg(QLatin1String(setting.what)).arg(setting.read).arg(setting.saved);
  // Equal sizes are what lets the loop below use one index for both lists.
  if (read.measuredPatches.size() != measuredPatches.size())
    return QStringLiteral("it reads %1 patches, not %2.").arg(read.measuredPatches.size()).arg(measuredPatches.size());
  // Patches are dereferenced without a test, so this session must hold no null; SaveToFile has
  // refused those before it gets here.
  for (int i = 0; i < measuredPatches.size(); ++i)
    if (const QString difference = read.measuredPatches[i]->readBackDifference(*measuredPatches[i]);
        !difference.isEmpty())
      return QStringLiteral("its patch %1 in order: %2").arg(i + 1).arg(difference);
  // An empty text is the sign that nothing differs.
  return QString();
}

// Appends, despite its name: two patches held and three handed in make five.
void kvSessionData::setMeasuredPatches(const QVector<kvMeasuredPatchPtr>& patches) { measuredPatches += patches; }
