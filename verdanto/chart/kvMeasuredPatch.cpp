/*
 * Keeps one patch's source and reference colours and its readings, one slot per averaging pass.
 * Lab values, spectra, display colours and differences lie in separate lists that share the pass
 * as index, and averagingIndex picks the slot that the getters and setMeasuredValue use. A change
 * to a reading is followed by updateDeltas, which rebuilds the differences from the patch. The XML
 * form holds only the mean over the passes, which reads back as pass 0. CreateWorkingStandard
 * drops the list of differences for good, and methods that need it then raise.
 */
#include "kvMeasuredPatch.h"

#include "ChartSupport.h"
#include "Extensions.h"
#include "SaveReadBack.h"
#include "Vantor.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include <stdexcept>

// Shared by the patches; when set, it receives the message of getStringValue in place of a message
// box.
std::function<void(const QString&)> kvMeasuredPatch::messageHandler;

namespace {
// Display colour of a slot without a reading.
const QColor kWhite(255, 255, 255);
}

// A patch given only an index has no colours; the generator's chart uses it for blank positions.
kvMeasuredPatch::kvMeasuredPatch(int64_t index) : Index(index) { updateDeltas(0); }

kvMeasuredPatch::kvMeasuredPatch(int64_t index, const KvColorRefPtr& source, const KvColorRefPtr& reference,
                                 const QColor& referenceDisplay, bool aim)
    : FauxReferenceSimulation(referenceDisplay),
      hasAim(aim),
      Index(index),
      ReferenceColour(reference),
      SourceColour(source) {
  // Deltas is built from this patch, so the colours have to be in place before.
  updateDeltas(0);
}

// A missing element raises, whereas an element of another name leaves a patch with default values.
kvMeasuredPatch::kvMeasuredPatch(const QDomElement& node) {
  if (node.isNull())
    Vantor::missing("kvMeasuredPatch: no XML element");
  if (node.tagName().compare(QLatin1String("kvPatch"), Qt::CaseInsensitive) != 0)
    return;
  Index = Extensions::LeadingInteger(node.attribute(QStringLiteral("Index")));
  const QDomElement source = Extensions::getChildWithName(node, QStringLiteral("SourceColor")).toElement();
  const QDomElement reference = Extensions::getChildWithName(node, QStringLiteral("ReferenceColor")).toElement();
  const QDomElement measured = Extensions::getChildWithName(node, QStringLiteral("MesuredColor")).toElement();
  // Of a blank patch only the index is taken; colours in its element are not looked at.
  if (ChartSupport::readBool(node.attribute(QStringLiteral("IsBlank"))))
    return;
  patchName = node.attribute(QStringLiteral("PatchName"));
  const bool aim = ChartSupport::readBool(node.attribute(QStringLiteral("Aim")));

  if (!source.isNull()) {
    const QDomElement colour = Extensions::getChildWithName(source, QStringLiteral("kvColorRef")).toElement();
    if (!colour.isNull()) {
      // A device colour in a space no device colour is in would become a
      // colour without values, and its device values be lost at the next
      // save: the patch, and with it the file, is refused.
      const Vantor::KvColorSpace space = KvColorRef::elementSpace(colour);
      if (!ChartSupport::isDeviceSpace(space)) {
        const QString error = QStringLiteral("\"kvColorSpace\" holds \"%1\", which is no colour space of a device "
                                             "colour")
                                  .arg(colour.attribute(QStringLiteral("kvColorSpace")).left(40));
        qWarning("Colour refused: %s", qPrintable(error));
        throw std::runtime_error(error.toStdString());
      }
      SourceColour = ChartSupport::readColour(colour);
    }
  }
  if (!measured.isNull()) {
    // The two spaces may come in either order, so both are gathered first and stored together
    // after the loop. If a space occurs twice, the later colour wins.
    KvColorRefPtr lab;
    KvColorRefPtr spectrum;
    QColor display = kWhite;
    for (QDomNode n = measured.firstChild(); !n.isNull(); n = n.nextSibling()) {
      const QDomElement child = n.toElement();
      if (child.isNull() || child.tagName().compare(QLatin1String("kvColorRef"), Qt::CaseInsensitive) != 0)
        continue;
      // A space that is no number refuses the patch, and with it the file;
      // so does one that no measurement is written in: skipped, the reading
      // would be lost at the next save.
      const qint64 space = KvColorRef::elementSpace(child);
      if (space != Vantor::kvColorSpaceLab && space != Vantor::kvColorSpaceSpectral) {
        const QString error = QStringLiteral("\"kvColorSpace\" holds \"%1\", which is no colour space of a "
                                             "measured colour (Lab or spectral)")
                                  .arg(child.attribute(QStringLiteral("kvColorSpace")).left(40));
        qWarning("Colour refused: %s", qPrintable(error));
        throw std::runtime_error(error.toStdString());
      }
      if (space == Vantor::kvColorSpaceLab) {
        lab = ChartSupport::readColour(child);
        display = ChartSupport::displayColour(lab);
      } else if (space == Vantor::kvColorSpaceSpectral) {
        spectrum = ChartSupport::readColour(child);
        // A spectrum of no values is what an unmeasured spectrum is written
        // as: it reads back as no spectrum.
        if (spectrum && spectrum->getCoordinates().isEmpty())
          spectrum.reset();
      }
    }
    // A spectrum without a Lab value is not stored. The file holds a mean and no single passes, so
    // the reading goes into pass 0.
    if (lab) {
      setAveragingIndex(0);
      setMeasuredValue(lab, display, spectrum);
    }
  }
  if (!reference.isNull()) {
    const QDomElement colour = Extensions::getChildWithName(reference, QStringLiteral("kvColorRef")).toElement();
    if (!colour.isNull()) {
      const KvColorRefPtr ref = ChartSupport::readColour(colour);
      setReferenceValue(ref, ChartSupport::displayColour(ref), aim);
    }
  }
  // Gives pass 0 its differences also when the element has neither a measured nor a reference
  // colour.
  updateDeltas(0);
}

// Adds one slot to each list. The constructors have already given the differences an entry for
// pass 0, so that list can be longer than the others: index it by pass and do not take its size
// for the number of readings.
void kvMeasuredPatch::appendEmptyPass() {
  MeasuredColour.append(nullptr);
  SpectralColor.append(nullptr);
  fauxMeasuredColourSimulation.append(kWhite);
  if (!delta)
    Vantor::missing("kvMeasuredPatch: a working standard has no differences");
  delta->append(nullptr);
}

// The slot itself stays, so the numbering of the passes does not change. The differences are
// rebuilt last, from the emptied slot.
void kvMeasuredPatch::ClearMeasurement() {
  if (!hasSlot(averagingIndex))
    return;
  MeasuredColour[averagingIndex].reset();
  SpectralColor[averagingIndex].reset();
  fauxMeasuredColourSimulation[averagingIndex] = kWhite;
  updateDeltas(averagingIndex);
}

// The slots are kept, so the current pass index stays usable and the next reading needs no new
// slot.
void kvMeasuredPatch::ClearAllPasses() {
  for (int64_t pass = 0; pass < MeasuredColour.size(); ++pass) {
    MeasuredColour[pass].reset();
    SpectralColor[pass].reset();
    fauxMeasuredColourSimulation[pass] = kWhite;
  }
  // The differences read the whole patch: rebuilt once every pass is empty.
  for (int64_t pass = 0; pass < MeasuredColour.size(); ++pass)
    updateDeltas(pass);
}

// With the differences gone, updateDeltas does nothing for this patch. It can be measured again in
// the slots it has, but a reading in a further pass raises in appendEmptyPass.
void kvMeasuredPatch::CreateWorkingStandard() {
  delta.reset();
  if (!hasSlot(averagingIndex))
    Vantor::outOfRange("kvMeasuredPatch.CreateWorkingStandard: no measurement slot at the current pass");
  // The reading is taken over before ClearMeasurement empties the slot; the other way round the
  // reference would be lost.
  ReferenceColour = MeasuredColour.at(averagingIndex);
  FauxReferenceSimulation = fauxMeasuredColourSimulation.at(averagingIndex);
  hasAim = true;
  ClearMeasurement();
}

// Passes without a reading are left out of the mean: L values of 50 and 52 with an empty pass
// between them give 51, not 34. Without a reading the result is null, which getXML takes as the
// sign to write no measured colour.
KvColorRefPtr kvMeasuredPatch::getAveragedColour() const {
  double sums[3] = {0, 0, 0};
  int count = 0;
  for (const KvColorRefPtr& lab : MeasuredColour) {
    if (!lab)
      continue;
    const QVector<double> v = lab->getCoordinates();
    if (v.size() < 3)
      Vantor::outOfRange("kvMeasuredPatch.getAveragedColour: a Lab colour without three coordinates");
    for (int i = 0; i < 3; ++i)
      sums[i] += v.at(i);
    ++count;
  }
  if (count == 0)
    return nullptr;
  return std::make_shared<KvColorRef>(QVector<double>{sums[0] / count, sums[1] / count, sums[2] / count},
                                      Vantor::kvColorSpaceLab);
}

KvColorRefPtr kvMeasuredPatch::getAveragedSpectral() const {
  // Each place is the mean of the spectra that reach it: a shorter spectrum
  // neither cuts the others' values off nor dilutes the places it lacks.
  QVector<double> sums;
  // Number of spectra that reach each place. Spectra of 1, 2, 3 and 3, 4 give sums of 4, 6, 3 and
  // counts of 2, 2, 1, so the mean is 2, 3, 3.
  QVector<int> counts;
  for (const KvColorRefPtr& spectrum : SpectralColor) {
    if (!spectrum)
      continue;
    const QVector<double> v = spectrum->getCoordinates();
    if (v.size() > sums.size()) {
      sums.resize(v.size());
      counts.resize(v.size());
    }
    for (int i = 0; i < v.size(); ++i) {
      sums[i] += v.at(i);
      ++counts[i];
    }
  }
  // No count is 0 here, because the lists grow only to the length of a spectrum that is then added
  // in full. Without a spectrum the loop does not run and the result is a colour of no values, not
  // null as in getAveragedColour.
  for (int i = 0; i < sums.size(); ++i)
    sums[i] /= counts.at(i);
  return std::make_shared<KvColorRef>(sums, Vantor::kvColorSpaceSpectral);
}

// Two cases raise: a working standard, which has no list at all, and a current pass outside the
// list. An entry added by appendEmptyPass is null until updateDeltas fills it.
DeltasPtr kvMeasuredPatch::getDelta() const {
  if (!delta)
    Vantor::missing("kvMeasuredPatch.getDelta: a working standard has no differences");
  if (averagingIndex < 0 || averagingIndex >= delta->size())
    Vantor::outOfRange("kvMeasuredPatch.getDelta: no differences at the current pass");
  return delta->at(averagingIndex);
}

// Tells whether the current pass has an entry in the list. On a working standard it raises and
// does not answer false.
bool kvMeasuredPatch::getHasDeltas() const {
  if (!delta)
    Vantor::missing("kvMeasuredPatch.getHasDeltas: a working standard has no differences");
  return averagingIndex >= 0 && averagingIndex < delta->size();
}

// Answers for the current pass only. The kind is "lab" or "spectral" in either case of letters;
// another word gives false, as does a pass without a slot.
bool kvMeasuredPatch::getHasMeasuredValue(const QString& kind) const {
  if (!hasSlot(averagingIndex))
    return false;
  if (kind.compare(QLatin1String("lab"), Qt::CaseInsensitive) == 0)
    return MeasuredColour.at(averagingIndex) != nullptr;
  if (kind.compare(QLatin1String("spectral"), Qt::CaseInsensitive) == 0)
    return SpectralColor.at(averagingIndex) != nullptr;
  return false;
}

// Looks through the passes, not just the current one, and goes by the Lab values alone.
bool kvMeasuredPatch::hasAnyMeasurement() const {
  for (const KvColorRefPtr& lab : MeasuredColour)
    if (lab)
      return true;
  return false;
}

KvColorRefPtr kvMeasuredPatch::getMeasuredSpectralValue() const {
  return hasSlot(averagingIndex) ? SpectralColor.at(averagingIndex) : nullptr;
}

// Null stands both for a pass without a slot and for a slot without a reading.
KvColorRefPtr kvMeasuredPatch::getMeasuredValue() const {
  return hasSlot(averagingIndex) ? MeasuredColour.at(averagingIndex) : nullptr;
}

QColor kvMeasuredPatch::getMeasurementRGB() const {
  return hasSlot(averagingIndex) ? fauxMeasuredColourSimulation.at(averagingIndex) : kWhite;
}

// Joins the source values and then L, a and b of the current pass: a CMYK patch gives 4 + 3 = 7
// fields. If the source or the Lab reading is missing, the message goes out and the result is
// empty.
QString kvMeasuredPatch::getStringValue(const QString& separator) const {
  const QString pattern = QStringLiteral("-##0.00#");
  QStringList fields;
  const KvColorRefPtr measured = getMeasuredValue();
  const QVector<double> lab = measured ? measured->getCoordinates() : QVector<double>();
  if (SourceColour && measured && lab.size() >= 3) {
    for (double v : SourceColour->getCoordinates())
      fields << Extensions::FormatNumber(v, pattern);
    for (int i = 0; i < 3; ++i)
      fields << Extensions::FormatNumber(lab.at(i), pattern);
    return fields.join(separator);
  }
  const QString message = QStringLiteral("Error in kvMeasuredPatch.getStringValue");
  // A message box needs a QApplication. In a program with only a core application and no handler,
  // the empty result is the one sign of the failure.
  if (messageHandler)
    messageHandler(message);
  else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QMessageBox::warning(nullptr, QString(), message);
  return QString();
}

QDomElement kvMeasuredPatch::getXML(QDomNode parent) const {
  if (parent.isNull())
    Vantor::missing("kvMeasuredPatch.getXML: no parent element");
  QDomDocument doc = parent.ownerDocument();
  QDomElement element = doc.createElement(QStringLiteral("kvPatch"));
  parent.appendChild(element);
  element.setAttribute(QStringLiteral("Index"), QString::number(Index));
  element.setAttribute(QStringLiteral("IsBlank"), ChartSupport::boolText(getIsBlank()));
  element.setAttribute(QStringLiteral("Aim"), ChartSupport::boolText(hasAim));
  if (!patchName.trimmed().isEmpty())
    element.setAttribute(QStringLiteral("PatchName"), patchName);
  if (SourceColour) {
    QDomElement child = doc.createElement(QStringLiteral("SourceColor"));
    element.appendChild(child);
    ChartSupport::appendColour(child, SourceColour);
  }
  if (ReferenceColour) {
    QDomElement child = doc.createElement(QStringLiteral("ReferenceColor"));
    element.appendChild(child);
    ChartSupport::appendColour(child, ReferenceColour);
  }
  // The mean of every measured pass is written, also when the current pass
  // is still empty: the passes measured before it are not lost.
  const KvColorRefPtr lab = getAveragedColour();
  // The Lab mean decides: without one no measured colour is written, not even a spectrum. The
  // element's name is spelled as the reading constructor looks for it, so both have to change
  // together.
  if (lab) {
    QDomElement child = doc.createElement(QStringLiteral("MesuredColor"));
    element.appendChild(child);
    ChartSupport::appendColour(child, lab);
    const KvColorRefPtr spectrum = getAveragedSpectral();
    if (spectrum && !spectrum->getCoordinates().isEmpty()) {
      ChartSupport::appendColour(child, spectrum);
    } else {
      // No pass carried a spectrum: a spectral colour of no values.
      QDomElement empty = doc.createElement(QStringLiteral("kvColorRef"));
      empty.setAttribute(QStringLiteral("kvColorSpace"), QString::number(Vantor::kvColorSpaceSpectral));
      child.appendChild(empty);
      Extensions::addTextNode(empty, QStringLiteral("kvColorData"), QString());
    }
  }
  return element;
}

namespace {

// How a colour read back differs from the one saved: its space and each
// coordinate to seven digits. No colour and a colour of no values are alike.
QString colourDifference(const KvColorRefPtr& saved, const KvColorRefPtr& read) {
  const QVector<double> x = saved ? saved->getCoordinates() : QVector<double>();
  const QVector<double> y = read ? read->getCoordinates() : QVector<double>();
  // Past this test both colours have values, so neither pointer is null in the lines below. If
  // just one side is empty, the message tells which.
  if (x.isEmpty() || y.isEmpty())
    return x.isEmpty() == y.isEmpty() ? QString() : x.isEmpty() ? QStringLiteral("reads one") : QStringLiteral("reads none");
  if (saved->getColorSpace() != read->getColorSpace())
    return QStringLiteral("reads in colour space %1, not %2").arg(read->getColorSpace()).arg(saved->getColorSpace());
  if (x.size() != y.size())
    return QStringLiteral("reads %1 values, not %2").arg(y.size()).arg(x.size());
  for (int i = 0; i < x.size(); ++i)
    if (!vdt::shell::sameToSevenDigits(x[i], y[i]))
      return QStringLiteral("reads %1 as its value %2, not %3").arg(y[i]).arg(i + 1).arg(x[i]);
  return QString();
}

} // namespace

// Called on the patch that was read, with the saved one as argument.
QString kvMeasuredPatch::readBackDifference(const kvMeasuredPatch& saved) const {
  const QString patch = QStringLiteral("patch %1").arg(saved.Index);
  if (Index != saved.Index)
    return QStringLiteral("%1 reads as patch %2.").arg(patch).arg(Index);
  if (getIsBlank() != saved.getIsBlank())
    return QStringLiteral("%1 reads %2.").arg(patch, getIsBlank() ? QStringLiteral("blank") : QStringLiteral("not blank"));
  // A blank patch is written and read by its index alone.
  if (saved.getIsBlank())
    return QString();
  // A name of blanks is written as none.
  const QString name = saved.patchName.trimmed().isEmpty() ? QString() : saved.patchName;
  if (patchName != name)
    return QStringLiteral("%1 reads with the name \"%2\", not \"%3\".").arg(patch, patchName.left(80), name.left(80));
  // Means are compared because the file holds means: a patch saved with three passes reads back
  // with one. The saved spectrum counts only beside a Lab value, as getXML writes none without it.
  const struct {
    const char* what;
    KvColorRefPtr saved, read;
  } colours[] = {{"device colour", saved.SourceColour, SourceColour},
                 {"reference colour", saved.ReferenceColour, ReferenceColour},
                 {"measured L*a*b*", saved.getAveragedColour(), getAveragedColour()},
                 {"measured spectrum", saved.getAveragedColour() ? saved.getAveragedSpectral() : nullptr,
                  getAveragedSpectral()}};
  for (const auto& colour : colours)
    if (const QString difference = colourDifference(colour.saved, colour.read); !difference.isEmpty())
      return QStringLiteral("%1's %2 %3.").arg(patch, QLatin1String(colour.what), difference);
  // The aim mark is taken from the file only together with a reference colour, so without one a
  // difference here is expected and passed over.
  if (saved.ReferenceColour && hasAim != saved.hasAim)
    return QStringLiteral("%1 reads %2.").arg(patch, hasAim ? QStringLiteral("as an aim") : QStringLiteral("as no aim"));
  return QString();
}

bool kvMeasuredPatch::isWhite() const {
  if (!SourceColour)
    Vantor::missing("kvMeasuredPatch.isWhite: a blank patch has no source colour");
  for (double v : SourceColour->getCoordinates())
    if (v != 0.0)
      return false;
  return true;
}

// Later passes move down by one: after pass 1 of three is removed, the former pass 2 is pass 1.
// averagingIndex is not changed; the result tells the caller whether the current pass was the one
// removed.
bool kvMeasuredPatch::removeMeasurement(int64_t pass) {
  if (!delta)
    Vantor::missing("kvMeasuredPatch.removeMeasurement: a working standard has no differences");
  const bool wasCurrent = pass == averagingIndex;
  if (pass >= 0) {
    // Each list is checked against its own size, because the differences can have more entries
    // than the readings.
    if (pass < delta->size())
      delta->removeAt(int(pass));
    if (pass < MeasuredColour.size())
      MeasuredColour.removeAt(int(pass));
    if (pass < SpectralColor.size())
      SpectralColor.removeAt(int(pass));
    if (pass < fauxMeasuredColourSimulation.size())
      fauxMeasuredColourSimulation.removeAt(int(pass));
  }
  // At least one slot is kept, so pass 0 can be used after the last reading is gone.
  if (MeasuredColour.isEmpty())
    appendEmptyPass();
  if (wasCurrent)
    updateDeltas(0);
  return wasCurrent;
}

// For a pass without a slot only the differences are prepared; the slot itself comes with
// setMeasuredValue. averagingIndex is set last, so if updateDeltas refuses the pass, the former
// one stays current.
void kvMeasuredPatch::setAveragingIndex(int64_t pass) {
  if (MeasuredColour.size() - 1 < pass)
    updateDeltas(pass);
  averagingIndex = pass;
}

void kvMeasuredPatch::setMeasuredValue(const KvColorRefPtr& lab, const QColor& display,
                                       const KvColorRefPtr& spectrum) {
  // A blank patch takes no reading, and the caller is not told.
  if (getIsBlank())
    return;
  if (averagingIndex < 0)
    Vantor::outOfRange("kvMeasuredPatch.setMeasuredValue: negative averaging pass");
  // Adds the slots up to the current pass: with no slot yet and pass 1 current, two are made and
  // slot 0 stays empty.
  while (MeasuredColour.size() - 1 < averagingIndex)
    appendEmptyPass();
  MeasuredColour[averagingIndex] = lab;
  // A spectrum read over other wavelengths than the chart's grid is placed
  // on it here, where it enters the chart; one on the grid stays the same
  // object.
  SpectralColor[averagingIndex] = ChartSupport::spectrumOnChartGrid(spectrum);
  fauxMeasuredColourSimulation[averagingIndex] = display;
  // Comes last, because the differences are built from the values just stored.
  updateDeltas(averagingIndex);
}

// A count at or above the number of slots is only noted. A smaller one drops the later passes with
// their readings, and a negative one drops them all.
void kvMeasuredPatch::setNumberOfAveragingPasses(int64_t count) {
  numberOfAveragingPasses = count;
  if (count >= MeasuredColour.size())
    return;
  const int n = int(std::max<int64_t>(count, 0));
  MeasuredColour.resize(n);
  SpectralColor.resize(n);
  fauxMeasuredColourSimulation.resize(n);
  if (!delta)
    Vantor::missing("kvMeasuredPatch.setNumberOfAveragingPasses: a working standard has no differences");
  delta->resize(n);
}

// Passes over a blank patch like setMeasuredValue.
void kvMeasuredPatch::setReferenceValue(const KvColorRefPtr& reference, const QColor& display, bool aim) {
  if (getIsBlank())
    return;
  ReferenceColour = reference;
  FauxReferenceSimulation = display;
  hasAim = aim;
  updateDeltas(0);
}

// The list grows by one entry per call at most, so passes have to be opened in turn: with one
// entry, pass 1 is added, while pass 2 raises. On a working standard the call does nothing.
void kvMeasuredPatch::updateDeltas(int64_t pass) {
  if (!delta)
    return;
  if (delta->size() - 1 < pass)
    delta->append(nullptr);
  if (pass < 0 || pass >= delta->size())
    Vantor::outOfRange("kvMeasuredPatch.updateDeltas: pass beyond the differences");
  (*delta)[pass] = std::make_shared<Deltas>(this);
}
