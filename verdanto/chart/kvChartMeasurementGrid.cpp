/*
 * Lays a test chart's patches out over its pages and passes clearing, averaging and
 * working-standard calls on to them. The constructors that fill a chart gather the layout figures
 * and the patches and then run buildTheGrid, which needs both. Pages are filled from
 * OriginalPatches, so the order of that list decides where a patch lies. Save and Copy both go
 * through getXML, with readChartElement as the way back, and what getXML does not write is lost on
 * that path.
 */
#include "kvChartMeasurementGrid.h"

#include "ChartSupport.h"
#include "Errors.h"
#include "Extensions.h"
#include "GuardedXml.h"
#include "SaveReadBack.h"
#include "VantorChartPlacement.h"

#include <QDomDocument>
#include <QFile>

#include <algorithm>
#include <cmath>

// The three lists run in parallel and names sets the count: with three names and two references
// the third name raises, while surplus colours are ignored.
kvChartMeasurementGrid::kvChartMeasurementGrid(const QStringList& names, const QVector<KvColorRefPtr>& sources,
                                               const QVector<KvColorRefPtr>& references, int64_t pageCount,
                                               int64_t columns, int64_t rows,
                                               Vantor::KvInstrumentLayoutTypes layoutType, bool aim) {
  verificationReference = 0;
  for (int i = 0; i < names.size(); ++i) {
    if (i >= sources.size() || i >= references.size())
      Vantor::outOfRange("kvChartMeasurementGrid: fewer colours than patch names");
    const KvColorRefPtr& reference = references.at(i);
    auto patch = std::make_shared<kvMeasuredPatch>(i + 1, sources.at(i), reference,
                                                   ChartSupport::displayColour(reference), aim);
    patch->setPatchName(names.at(i));
    OriginalPatches.append(patch);
    patch->OriginalPatchID = OriginalPatches.size();
  }
  // buildTheGrid reads these four figures and the size of OriginalPatches, so it has to come after
  // them.
  deviceType = layoutType;
  this->pageCount = pageCount;
  Columns = columns;
  Rows = rows;
  buildTheGrid();
}

// Where the patches lie is the engine's printing rule (VantorChartPlacement.h),
// so that the model reads every page where the engine printed it.
int64_t kvChartMeasurementGrid::calculateRowsOnLastPage(Vantor::KvInstrumentLayoutTypes layoutType, int64_t rows,
                                                        int64_t columns, int64_t pageCount, int64_t patchCount) {
  return KvChartRowsOnLastPage(int32_t(layoutType), rows, columns, pageCount, patchCount);
}

// Positions of all pages together: far beyond any chart an instrument
// measures, and within what Qt's containers count.
constexpr int64_t kMaxChartPositions = 1000000;

void kvChartMeasurementGrid::buildTheGrid() {
  // The counts come from the file; the grid is allocated from them, so a
  // chart larger than any can be (a row count of 4294967295) is refused.
  const int64_t rows = std::max<int64_t>(Rows, 0), columns = std::max<int64_t>(Columns, 0),
                pageTotal = std::max<int64_t>(pageCount, 0);
  // The single limits stand first because || stops at the first one that holds: the product is
  // formed only from factors of at most 1000000, and 10^18 still fits into 64 bits. A chart of 30
  // rows, 20 columns and 3 pages gives 1800 and passes. Negative counts enter as 0, so they cannot
  // make the product large.
  if (rows > kMaxChartPositions || columns > kMaxChartPositions || pageTotal > kMaxChartPositions ||
      rows * columns * pageTotal > kMaxChartPositions)
    Vantor::outOfRange("kvChartMeasurementGrid: more rows, columns or pages than a chart can have");
  // The patch count goes into this figure, so the patch list must be complete by now. Only the
  // last page can differ from Rows.
  const int64_t lastRows = calculateRowsOnLastPage(deviceType, Rows, Columns, pageCount, OriginalPatches.size());
  // Number of a page's first row, counted from 1 through the whole chart: with 10 rows a page, the
  // pages start at rows 1, 11 and 21.
  int64_t first = 1;
  for (int64_t k = 0; k < pageCount; ++k) {
    auto page = std::make_shared<kvPageGrid>(k == pageCount - 1 ? lastRows : Rows, Columns, k, first);
    pages.append(page);
    first += page->getRowCount();
  }
  // Index in OriginalPatches of the next patch to place, handed from call to call. The nesting of
  // the loops decides the places: with pages A and B of two columns each, a reader layout fills
  // A1, A2, B1, B2, while the last branch fills A1, B1, A2, B2.
  int64_t n = 0;
  if (KvChartIsReaderLayout(int32_t(deviceType))) {
    for (const kvPageGridPtr& page : pages)
      for (int64_t c = 0; c < Columns; ++c)
        n = page->setPatches(OriginalPatches, c, n);
  } else if (KvChartIsRowWiseLayout(int32_t(deviceType))) {
    // The page's own row count is the limit here, not Rows, because the last page may have another
    // number of rows.
    for (const kvPageGridPtr& page : pages)
      for (int64_t r = 0; r < page->getRowCount(); ++r)
        n = page->setRowPatches(OriginalPatches, r, n);
  } else {
    // The pages are the inner loop: a column runs on through the pages before the next column
    // starts.
    for (int64_t c = 0; c < Columns; ++c)
      for (const kvPageGridPtr& page : pages)
        n = page->setPatches(OriginalPatches, c, n);
  }
}

// Empties the current pass only. Readings of other passes stay and still enter the mean that
// getXML writes.
void kvChartMeasurementGrid::clearMeasurements() {
  for (const kvMeasuredPatchPtr& patch : OriginalPatches)
    patch->ClearMeasurement();
}

void kvChartMeasurementGrid::clearAllPassMeasurements() {
  for (const kvMeasuredPatchPtr& patch : OriginalPatches)
    patch->ClearAllPasses();
}

// Makes the readings of the current pass the new references. The patches have no differences
// afterwards, so asking them for differences raises.
void kvChartMeasurementGrid::CreateWorkingStandard() {
  // Blank patches hold no measurement and have no reference to take: they
  // are passed over. Any other patch without a measurement slot stops the
  // whole operation before a single patch is changed.
  for (const kvMeasuredPatchPtr& patch : OriginalPatches)
    if (!patch->getIsBlank() && (patch->getAveragingIndex() < 0 || patch->getAveragingIndex() >= patch->getAveragingCount()))
      Vantor::outOfRange("kvChartMeasurementGrid.CreateWorkingStandard: a patch has no measurement in the current pass");
  for (const kvMeasuredPatchPtr& patch : OriginalPatches)
    if (!patch->getIsBlank())
      patch->CreateWorkingStandard();
}

void kvChartMeasurementGrid::fakeAllMeasurements(const QString& device, int64_t measurementCondition,
                                                 const QString& uvMode) {
  for (const kvPageGridPtr& page : pages)
    page->FakeAllMeasurements(device, measurementCondition, uvMode);
}

// The vector is a copy, but its entries are the chart's own patches: a change to a patch shows in
// the chart, a change to the vector does not.
QVector<kvMeasuredPatchPtr> kvChartMeasurementGrid::getMeasuredPatches(bool withoutBlanks) const {
  QVector<kvMeasuredPatchPtr> out;
  for (const kvMeasuredPatchPtr& patch : OriginalPatches)
    if (!withoutBlanks || !patch->getIsBlank())
      out.append(patch);
  return out;
}

// Looks at the current pass only: after a move to a pass not yet measured the count is 0 again,
// although earlier readings are still held. A patch with a spectrum but no Lab value is not
// counted.
int64_t kvChartMeasurementGrid::getMeasurementCount() const {
  int64_t count = 0;
  for (const kvMeasuredPatchPtr& patch : OriginalPatches)
    if (patch->getHasMeasuredValue(QStringLiteral("lab")))
      ++count;
  return count;
}

// The answer follows the current pass: without a Lab reading in it the result is -1, even if the
// pages hold a record. Otherwise the first page with a non-empty "MMode" decides, and later pages
// are not compared with it.
int64_t kvChartMeasurementGrid::getMeasuredCondition() const {
  if (getMeasurementCount() == 0)
    return -1;
  for (const kvPageGridPtr& page : pages) {
    const QString condition =
        page ? Extensions::ValueText(page->getProperties().value(QStringLiteral("MMode"))).trimmed() : QString();
    if (!condition.isEmpty())
      return Extensions::LeadingInteger(condition);
  }
  return -1;
}

// The index counts from 0, OriginalPatchID from 1: index 0 returns the patch with OriginalPatchID
// 1. An index outside the list gives null, which the caller has to expect.
kvMeasuredPatchPtr kvChartMeasurementGrid::getOriginalPatch(int64_t index) const {
  return index >= 0 && index < OriginalPatches.size() ? OriginalPatches.at(int(index)) : nullptr;
}

kvPageGridPtr kvChartMeasurementGrid::getPageAtIndex(int64_t index) const {
  return index >= 0 && index < pages.size() ? pages.at(int(index)) : nullptr;
}

// A format outside -1 to 25 gives an empty string and is not looked up.
QString kvChartMeasurementGrid::GetPaperFormat() const {
  if (paperFormat < -1 || paperFormat > 25)
    return QString();
  return Vantor::PaperFormatName(paperFormat);
}

QString kvChartMeasurementGrid::getPaperOrientation() const {
  switch (paperOrientation) {
    case -1: return QStringLiteral("Unknown");
    case 0: return QStringLiteral("Portrait");
    case 1: return QStringLiteral("Landscape");
    default: return QString();
  }
}

// The first page answers for the chart, because setProperty hands the same conditions to each
// page. Conditions set on a later page alone do not show here.
Extensions::Dictionary kvChartMeasurementGrid::getProperties() const {
  if (pages.isEmpty())
    Vantor::outOfRange("kvChartMeasurementGrid.getProperties: the chart has no pages");
  return pages.first()->getProperties();
}

// At least two patches are needed: with one, 1 - 1 > 0 is false. pageCount is the figure the chart
// was given, not the number of page objects.
bool kvChartMeasurementGrid::isValid() const { return pageCount > 0 && OriginalPatches.size() - 1 > 0; }

// averagingIndex counts from 0 and the number of passes from 1: with 3 passes, index 1 gives 2 < 3
// and the chart is not complete, while index 2 goes on to the patches. Those are checked in the
// current pass only, so a gap in an earlier pass is not noticed. Blank patches never hold the
// chart back.
bool kvChartMeasurementGrid::MeasurementComplete() const {
  if (getAveragingIndex() + 1 < numberOfAveragingPasses)
    return false;
  for (const kvMeasuredPatchPtr& patch : OriginalPatches) {
    if (patch->getIsBlank())
      continue;
    if (!patch->getHasMeasuredValue(QStringLiteral("lab")))
      return false;
  }
  return true;
}

// The chart's index and that of its patches have to agree: MeasurementComplete reads the chart's
// own, while each patch finds its slot through its copy. Set it here rather than on single
// patches.
void kvChartMeasurementGrid::setAveragingIndex(int64_t index) {
  averagingIndex = index;
  for (const kvMeasuredPatchPtr& patch : OriginalPatches)
    patch->setAveragingIndex(index);
}

// A smaller count cuts the later passes off the patches, readings included; a larger one is only
// noted. The current pass index is not moved.
void kvChartMeasurementGrid::setNumberOfAveragingPasses(int64_t count) {
  numberOfAveragingPasses = count;
  for (const kvMeasuredPatchPtr& patch : OriginalPatches)
    patch->setNumberOfAveragingPasses(count);
}

// Type and name change together: a name goes with type 1, an empty name with type 0, and getXML
// then leaves the name attribute out.
void kvChartMeasurementGrid::setCustomTolerance(const QString& name) {
  if (!name.isEmpty()) {
    verificationReference = 1;
    verificationReferenceName = name;
  } else {
    verificationReference = 0;
    verificationReferenceName.clear();
  }
}

// The "Profile" entry replaces both the chart's format and its name, and without such an entry
// both become "Unknown". A name that is to be kept must therefore be set after this call. Keys are
// compared without regard to case, and the last match wins.
void kvChartMeasurementGrid::setProperty(const Extensions::Dictionary& conditions) {
  for (const kvPageGridPtr& page : pages)
    page->setProperty(conditions);
  QString profile = QStringLiteral("Unknown");
  for (int i = 0; i < conditions.count(); ++i)
    if (conditions.keyAt(i).compare(QLatin1String("Profile"), Qt::CaseInsensitive) == 0)
      profile = Extensions::ValueText(conditions.valueAt(i));
  testChartFormat = profile;
  testChartName = profile;
}

// ---- XML form --------------------------------------------------------------------------------

QDomElement kvChartMeasurementGrid::getXML(QDomNode parent) const {
  if (parent.isNull())
    Vantor::missing("kvChartMeasurementGrid.getXML: no parent element");
  // The averaging figures, the paper format and orientation, the page conditions and
  // testChartFormat are not written, so a chart read back has their defaults.
  QDomElement chart = parent.ownerDocument().createElement(QStringLiteral("kvChart"));
  parent.appendChild(chart);
  chart.setAttribute(QStringLiteral("Rows"), QString::number(Rows));
  chart.setAttribute(QStringLiteral("Cols"), QString::number(Columns));
  chart.setAttribute(QStringLiteral("PatchWidth"), ChartSupport::realText(patchWidth));
  chart.setAttribute(QStringLiteral("PatchHeight"), ChartSupport::realText(patchHeight));
  chart.setAttribute(QStringLiteral("TestChartName"), testChartName);
  chart.setAttribute(QStringLiteral("kvInstrumentLayoutType"), Vantor::StringValue(deviceType));
  chart.setAttribute(QStringLiteral("PageCount"), QString::number(pageCount));
  chart.setAttribute(QStringLiteral("VerificationType"), QString::number(verificationReference));
  if (!verificationReferenceName.isEmpty())
    chart.setAttribute(QStringLiteral("VerificationReferenceName"), verificationReferenceName);
  // Written only when known: a chart without it reads as one that does not say.
  if (aimsCondition >= 0)
    chart.setAttribute(QStringLiteral("AimsMMode"), QString::number(aimsCondition));
  // The order of the elements is data: readChartElement appends the patches as they come and
  // buildTheGrid places them by that order, so another order here would move patches on the pages.
  for (const kvMeasuredPatchPtr& patch : OriginalPatches)
    patch->getXML(chart);
  return chart;
}

kvChartMeasurementGrid::kvChartMeasurementGrid(const QDomElement& element) { readChartElement(element); }

// Errors from a refused patch or an oversized grid leave through this method: the element
// constructor passes them on, the file constructor catches them.
void kvChartMeasurementGrid::readChartElement(const QDomElement& element) {
  if (element.isNull() || element.tagName().compare(QLatin1String("kvChart"), Qt::CaseInsensitive) != 0)
    return;
  auto integer = [&](const char* name) { return Extensions::LeadingInteger(element.attribute(QLatin1String(name))); };
  auto real = [&](const char* name) { return Extensions::LeadingNumber(element.attribute(QLatin1String(name))); };
  Columns = integer("Cols");
  Rows = integer("Rows");
  patchHeight = real("PatchHeight");
  patchWidth = real("PatchWidth");
  pageCount = integer("PageCount");
  verificationReference = integer("VerificationType");
  verificationReferenceName = element.attribute(QStringLiteral("VerificationReferenceName"));
  // A missing attribute has to be told apart from 0, which is a condition of its own.
  // setAimsCondition also turns a number outside 0 to 2 into -1, so "5" is kept as -1.
  const QString aims = element.attribute(QStringLiteral("AimsMMode")).trimmed();
  setAimsCondition(aims.isEmpty() ? -1 : Extensions::LeadingInteger(aims));
  deviceType = Vantor::LookupInstrumentLayoutType(element.attribute(QStringLiteral("kvInstrumentLayoutType")));
  testChartName = element.attribute(QStringLiteral("TestChartName"));
  for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
    const QDomElement child = n.toElement();
    if (child.isNull() || child.tagName().compare(QLatin1String("kvPatch"), Qt::CaseInsensitive) != 0)
      continue;
    auto patch = std::make_shared<kvMeasuredPatch>(child);
    OriginalPatches.append(patch);
    // Taken from the place in the list, not from the patch's Index attribute; the two differ in a
    // chart from the generator, where Index starts at 0.
    patch->OriginalPatchID = OriginalPatches.size();
  }
  buildTheGrid();
}

kvChartMeasurementGrid::kvChartMeasurementGrid(const QString& file) {
  if (file.isEmpty())
    return;
  // Read into a chart of its own: a file whose reading fails part way (a
  // colour the engine refuses) leaves this one empty rather than half read
  // and looking valid.
  try {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
      return;
    // A file cut off anywhere is not well-formed and reads as no chart.
    QDomDocument doc;
    if (!vdt::desktop::readXmlDocument(in, file, doc))
      return;
    QDomElement root;
    // Other nodes, such as the XML declaration or a comment, may stand before the root and are
    // passed over.
    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling())
      if (n.isElement() && n.nodeName().compare(QLatin1String("Document"), Qt::CaseInsensitive) == 0) {
        root = n.toElement();
        break;
      }
    if (root.isNull())
      return;
    const QDomElement chart = Extensions::getChildWithName(root, QStringLiteral("kvChart")).toElement();
    if (chart.isNull())
      return;
    kvChartMeasurementGrid read;
    read.readChartElement(chart);
    // Despite the field's name, the path of the file itself is kept.
    read.originalFolder = file;
    *this = std::move(read);
  } catch (const std::exception&) {
  }
}

// The copy has patch objects of its own but only what the XML form holds: the passes of a patch
// merge into their mean, so L values of 50 and 52 come back as a single pass of 51.
std::shared_ptr<kvChartMeasurementGrid> kvChartMeasurementGrid::Copy() const {
  QDomDocument doc;
  QDomElement root = doc.createElement(QStringLiteral("Copy"));
  doc.appendChild(root);
  const QDomElement chart = getXML(root);
  return std::make_shared<kvChartMeasurementGrid>(chart);
}

void kvChartMeasurementGrid::Save(const QString& file) const {
  if (file.isEmpty())
    return;
  QDomDocument doc;
  QDomElement root = doc.createElement(QStringLiteral("Document"));
  doc.appendChild(root);
  getXML(root);
  // A save is a file that reads back as the chart: read as the program
  // opens a chart file, before it replaces the file that was there.
  vdt::shell::saveReadingBack(file, ChartSupport::documentBytes(doc), QStringLiteral("the chart"),
                              [this](const QString& written) { return readBackDifference(written); });
}

// The file constructor raises nothing for a file it cannot read, so a failed reading shows as a
// chart without patches. That is tested first, to name the real cause instead of a difference in
// the row count.
QString kvChartMeasurementGrid::readBackDifference(const QString& file) const {
  const kvChartMeasurementGrid read(file);
  if (read.OriginalPatches.isEmpty() && !OriginalPatches.isEmpty())
    return QStringLiteral("it reads as no chart.");
  // Numbers are turned into text so that one loop compares them and the names alike, exactly.
  const struct {
    const char* what;
    QString saved, read;
  } attributes[] = {
      {"rows", QString::number(Rows), QString::number(read.Rows)},
      {"columns", QString::number(Columns), QString::number(read.Columns)},
      {"page count", QString::number(pageCount), QString::number(read.pageCount)},
      {"name", testChartName, read.testChartName},
      {"instrument layout", QString::number(deviceType), QString::number(read.deviceType)},
      {"verification type", QString::number(verificationReference), QString::number(read.verificationReference)},
      {"tolerance name", verificationReferenceName, read.verificationReferenceName},
      {"aims' condition", QString::number(aimsCondition), QString::number(read.aimsCondition)},
  };
  for (const auto& attribute : attributes)
    if (attribute.saved != attribute.read)
      return QStringLiteral("its %1 reads \"%2\", not \"%3\".")
          .arg(QLatin1String(attribute.what), attribute.read.left(80), attribute.saved.left(80));
  // The sizes pass through decimal text, so they are compared to seven digits and not bit for bit.
  if (!vdt::shell::sameToSevenDigits(patchWidth, read.patchWidth) ||
      !vdt::shell::sameToSevenDigits(patchHeight, read.patchHeight))
    return QStringLiteral("its patches read %1 by %2, not %3 by %4.")
        .arg(read.patchWidth)
        .arg(read.patchHeight)
        .arg(patchWidth)
        .arg(patchHeight);
  if (read.OriginalPatches.size() != OriginalPatches.size())
    return QStringLiteral("it reads %1 patches, not %2.").arg(read.OriginalPatches.size()).arg(OriginalPatches.size());
  // The patch that was read is asked and the saved one is the argument; the messages say "reads
  // this, not that" in that order.
  for (int i = 0; i < OriginalPatches.size(); ++i)
    if (const QString difference = read.OriginalPatches[i]->readBackDifference(*OriginalPatches[i]);
        !difference.isEmpty())
      return difference;
  // Each patch on its place: the same patch of the list at every page, row
  // and column.
  if (read.pages.size() != pages.size())
    return QStringLiteral("it reads %1 pages, not %2.").arg(read.pages.size()).arg(pages.size());
  for (int p = 0; p < pages.size(); ++p) {
    const kvPageGridPtr page = pages[p], readPage = read.pages[p];
    if (!page || !readPage || page->getRowCount() != readPage->getRowCount() ||
        page->getColumnCount() != readPage->getColumnCount())
      return QStringLiteral("its page %1 reads with another grid.").arg(p + 1);
    for (int64_t r = 0; r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c) {
        const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
        const kvMeasuredPatchPtr readPatch = readPage->getPatchAtGridPosition(r, c);
        // The two charts hold separate patch objects, so the places in their own lists are
        // compared, not the pointers. A position whose patch is in neither list gives -1 on both
        // sides and counts as alike.
        if (OriginalPatches.indexOf(patch) != read.OriginalPatches.indexOf(readPatch))
          return QStringLiteral("page %1, row %2, column %3 reads another patch.").arg(p + 1).arg(r + 1).arg(c + 1);
      }
  }
  return QString();
}
