// The reader over damaged copies of the program's own files. Each copy is
// one element dropped, or one attribute or text emptied or given one letter
// more, or one structural number changed, of a file the writers wrote. A
// copy must be refused whole with one box, leaving the chart it was loaded
// over as it was, or read to the very chart the undamaged file gives: never
// to another one. The program's real saves
// are damaged in the links between their objects besides.
#include "CxF3Fixture.h"

#include "../tools/RealCharts.h"
#include "DocumentDamages.h"

#include "Localize.h"
#include "StructuralNumbers.h"
#include "TestSupport.h"
#include "kvMeasuredPatch.h"
#include "kvPageGrid.h"

#include <QDomDocument>
#include <QRegularExpression>

#include <functional>

using namespace cxf3test;
using Utilities::CxF3Flavour;
using Button = Utilities::CxF3ImportDialogs::Button;

namespace {

// The dialogs of one load: the question of insufficient data answered as
// for the undamaged file, every other question answered with the button
// that ends the import.
class StoppingDialogs : public Utilities::CxF3ImportDialogs {
 public:
  explicit StoppingDialogs(bool continueInsufficient) : continueInsufficient(continueInsufficient) {}
  Button showDialog(const MessageDialog& dialog) override {
    asked.append(dialog.message);
    if (dialog.message == Localize::klInsufficientInformation())
      return continueInsufficient ? Button::Alternate : Button::Action;
    return dialog.cancelVisible ? Button::Cancel : Button::Action;
  }
  void showMessage(const QString& message) override { messages.append(message); }
  int releaseStage() const override { return 3; }
  void changeMeasurementCondition(int) override { asked.append(QStringLiteral("condition changed")); }

  bool continueInsufficient;
  QStringList asked, messages;
};

QString valuesText(const KvColorRefPtr& colour) {
  QStringList out;
  for (double v : coords(colour))
    out << Utilities::CxF3RealText(v);
  return out.join(' ');
}

// Everything the chart holds that a file gives it: the chart's own
// attributes, each page's grid and conditions, and each patch's place,
// target and readings.
QString modelOf(const kvChartMeasurementGrid& chart) {
  QStringList out;
  out << QStringLiteral("chart %1|%2 paper %3 %4 layout %5 patches %6 pages %7")
             .arg(chart.getTestChartFormat(), chart.getTestChartName(), chart.GetPaperFormat(),
                  chart.getPaperOrientation())
             .arg(chart.getInstrumentLayoutType())
             .arg(chart.getPatchCount())
             .arg(chart.getPageCount());
  for (int64_t p = 0; p < chart.getPageCount(); ++p) {
    const kvPageGridPtr page = chart.getPageAtIndex(p);
    const Extensions::Dictionary properties = page->getProperties();
    QStringList entries;
    // The page's time is that of the load, not of the file.
    for (const QString& key : properties.keys())
      if (key != QLatin1String("Timestamp"))
        entries << key + "=" + Extensions::ValueText(properties.value(key));
    out << QStringLiteral("page %1: %2 x %3; %4").arg(p).arg(page->getRowCount()).arg(page->getColumnCount())
               .arg(entries.join("; "));
    for (int64_t r = 0; r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c) {
        const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
        if (!patch) {
          out << QStringLiteral("  %1,%2: none").arg(r).arg(c);
          continue;
        }
        double first = 0, last = 0, step = 0;
        if (const KvColorRefPtr s = patch->getAveragedSpectral())
          s->getWavelengths(first, last, step);
        out << QStringLiteral("  %1,%2: patch %3 target [%4] lab [%5] spectrum %6-%7/%8 [%9]")
                   .arg(r)
                   .arg(c)
                   .arg(patch->OriginalPatchID)
                   .arg(valuesText(patch->getSourceValue()), valuesText(patch->getAveragedColour()))
                   .arg(first)
                   .arg(last)
                   .arg(step)
                   .arg(valuesText(patch->getAveragedSpectral()));
      }
  }
  return out.join('\n');
}

// The elements of a document in document order.
QVector<QDomElement> elementsOf(const QDomDocument& document) {
  QVector<QDomElement> out;
  std::function<void(const QDomElement&)> walk = [&](const QDomElement& e) {
    out.append(e);
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
      walk(c);
  };
  walk(document.documentElement());
  return out;
}

// The objects whose every part is damaged: the first, one in the middle and
// the last of each object type (measurements of each condition, targets).
// The other objects are repeats of these.
QSet<int> sampledObjects(const QVector<QDomElement>& elements) {
  QMap<QString, QVector<int>> byType;
  for (int i = 0; i < elements.size(); ++i)
    if (elements[i].localName() == "Object")
      byType[elements[i].attribute("ObjectType")].append(i);
  QSet<int> out;
  for (const QVector<int>& ofType : byType)
    out << ofType.first() << ofType.at(ofType.size() / 2) << ofType.last();
  return out;
}

struct Damage {
  QString what;
  QByteArray text;
};

// Every damaged copy of the document: each element dropped, each attribute
// and each element's own text emptied and given one letter more, and each
// structural number (StructuralNumbers.h) given plausible other numbers.
QVector<Damage> damagesOf(const QByteArray& written) {
  const QDomDocument original = parse(written);
  const QVector<QDomElement> elements = elementsOf(original);
  const QSet<int> sampled = sampledObjects(elements);
  // The object each element lies in, -1 outside objects.
  QVector<int> objectOf(elements.size(), -1);
  for (int i = 0; i < elements.size(); ++i)
    for (QDomNode n = elements[i]; !n.isNull(); n = n.parentNode())
      if (n.toElement().localName() == "Object") {
        objectOf[i] = elements.indexOf(n.toElement());
        break;
      }
  QVector<Damage> out;
  const auto copy = [&](int index, const QString& what, const std::function<void(QDomElement&)>& change) {
    QDomDocument document = original.cloneNode(true).toDocument();
    QDomElement e = elementsOf(document).at(index);
    change(e);
    QString path;
    for (QDomNode n = elements[index]; n.isElement(); n = n.parentNode()) {
      const QDomElement pe = n.toElement();
      QString step = pe.localName();
      if (pe.hasAttribute("Name"))
        step += "[" + pe.attribute("Name") + "]";
      else if (pe.hasAttribute("Id"))
        step += "[" + pe.attribute("Id") + "]";
      path = path.isEmpty() ? step : step + "/" + path;
    }
    out.append({path + ": " + what, document.toByteArray(2)});
  };
  for (int i = 1; i < elements.size(); ++i) {
    if (objectOf[i] >= 0 && !sampled.contains(objectOf[i]))
      continue;
    copy(i, "dropped", [](QDomElement& e) { e.parentNode().removeChild(e); });
    const QDomNamedNodeMap attributes = elements[i].attributes();
    for (int a = 0; a < attributes.count(); ++a) {
      const QDomAttr attribute = attributes.item(a).toAttr();
      if (attribute.name().startsWith("xmlns"))
        continue;
      const QString name = attribute.name(), value = attribute.value();
      if (!value.isEmpty())
        copy(i, "@" + name + " emptied", [name](QDomElement& e) { e.setAttribute(name, QString()); });
      copy(i, "@" + name + " one letter more", [name, value](QDomElement& e) { e.setAttribute(name, value + "x"); });
      if (structuralnumbers::isStructural(elements[i].localName(), name, elements[i].attribute("Name")))
        for (const QString& other : structuralnumbers::otherNumbers(value))
          copy(i, "@" + name + " numbered " + other, [name, other](QDomElement& e) { e.setAttribute(name, other); });
    }
    const QDomNode text = elements[i].firstChild();
    if (!text.isNull() && text.isText() && elements[i].firstChildElement().isNull()) {
      const QString value = text.nodeValue();
      copy(i, "text emptied", [](QDomElement& e) { e.removeChild(e.firstChild()); });
      copy(i, "text one letter more", [value](QDomElement& e) { e.firstChild().setNodeValue(value + "x"); });
    }
  }
  return out;
}

// Damages that make a file the program itself writes as valid, read as such
// (every other damage is refused or read alike):
// - the profiling flavour writes an unmeasured patch's object without colour
//   values (Writer::spectralValues), so a measured one that lost them is an
//   unmeasured one;
// - a blank patch's target is written without device values
//   (Writer::deviceValues), so a target that lost them is a blank patch's (a
//   new chart leaves it out);
// - the chart's and the instrument's names are free texts the program writes
//   as given: another name is another chart's or instrument's.
bool anotherValidFile(CxF3Flavour flavour, const QString& what) {
  static const QRegularExpression unmeasured(QStringLiteral("Object\\[M\\d_Measurement\\d+\\]/ColorValues: dropped$"));
  static const QRegularExpression blank(QStringLiteral("Object\\[Target\\d+\\]/DeviceColorValues: dropped$"));
  static const QRegularExpression name(QStringLiteral("CustomAttributes: @(Profile|MeasurementDevice) "));
  return (flavour == CxF3Flavour::Ondrana && unmeasured.match(what).hasMatch()) || blank.match(what).hasMatch() ||
         name.match(what).hasMatch();
}

struct Load {
  bool loaded = false;
  QString model;  // of the chart the load leaves, empty for none
  QString held;   // of the chart on screen before the load, empty for none
  QStringList asked, messages;
};

// What is wrong with a damaged copy's load against the sound file's, empty
// for nothing: refused whole, with one box naming the file or a question the
// sound file does not ask, the chart left as it was; or read to the very
// chart, with no word.
QString faultOf(const Load& sound, const Load& read) {
  if (!read.loaded) {
    const bool oneBox = read.messages.size() == 1 || (read.messages.isEmpty() && read.asked != sound.asked);
    if (read.messages.size() == 1 && !read.messages.first().contains(QStringLiteral("\"damaged.cxf\"")))
      return QStringLiteral("refused with a box that does not name the file: ") + read.messages.first();
    if (oneBox && read.model.isEmpty())
      return QString();
    return QStringLiteral("refused ") +
           (oneBox ? QStringLiteral("but the chart changed") : QStringLiteral("with %1 boxes").arg(read.messages.size())) +
           "\n" + read.messages.join('|') + read.model.left(400);
  }
  if (read.model != sound.model) {
    QStringList a = sound.model.split('\n'), b = read.model.split('\n'), diff;
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
      if (a.value(i) != b.value(i))
        diff << "    was " + a.value(i) << "    now " + b.value(i);
    return QStringLiteral("read to another chart") +
           (read.messages.isEmpty() ? QString() : " (told: " + read.messages.join("|") + ")") + "\n" +
           diff.mid(0, 8).join('\n');
  }
  if (!read.messages.isEmpty())
    return "read alike, yet a message: " + read.messages.join("|");
  return QString();
}

struct Document {
  const char* name;
  kvChartMeasurementGridPtr chart;
  CxF3Flavour flavour;
  QList<int> conditions;
};

class CxF3DamageTest : public CxF3Test {
 protected:
  // The file loaded under one condition into a new chart (onScreen false) or
  // over a measured chart of the same grid, as the measuring step does: a
  // chart of pages alike, or (copyOfLike) a copy of the chart saved.
  Load load(const QByteArray& text, int condition, bool onScreen, const kvChartMeasurementGridPtr& like,
            bool continueInsufficient, bool copyOfLike = false) {
    const QString file = folder + "/damaged.cxf";
    vdt::test::writeFile(file, text);
    StoppingDialogs dialogs(continueInsufficient);
    kvChartMeasurementGridPtr screen;
    if (onScreen) {
      screen = copyOfLike ? like->Copy()
                          : measuredChart(int(like->getPageCount()), int(like->getPageAtIndex(0)->getRowCount()),
                                          int(like->getPageAtIndex(0)->getColumnCount()));
      screen->setTestChartFormat(like->getTestChartFormat());
      // Readings of their own, which a refused file leaves.
      for (int64_t i = 0; i < screen->getPatchCount(); ++i) {
        kvMeasuredPatchPtr patch = screen->getOriginalPatch(i);
        QVector<double> spectrum(36, 0.7 - i / 100.0);
        patch->setMeasuredValue(
            std::make_shared<KvColorRef>(QVector<double>{90.0 - i, 1, 1}, Vantor::kvColorSpaceLab), QColor(1, 2, 3),
            std::make_shared<KvColorRef>(spectrum, Vantor::kvColorSpaceSpectral));
      }
    }
    const QString before = screen ? modelOf(*screen) : QString();
    kvChartMeasurementGridPtr grid = screen;
    Load out;
    out.held = before;
    out.loaded = Utilities::ImportCxF3(file, condition, grid, dialogs);
    out.asked = dialogs.asked;
    out.messages = dialogs.messages;
    if (grid)
      out.model = modelOf(*grid);
    if (!out.loaded) {
      // Refused: the chart on screen as it was, no new chart.
      EXPECT_EQ(grid, screen);
      if (screen)
        out.model = modelOf(*screen) == before ? QString() : QStringLiteral("changed by a refused load:\n") + modelOf(*screen);
    }
    return out;
  }
};

} // namespace

TEST_F(CxF3DamageTest, EveryDamagedCopyOfTheProgramsOwnFilesIsRefusedOrReadAlike) {
  auto partMeasured = measuredChart(2, 2, 1);
  partMeasured->getPageAtIndex(1)->clearMeasurements();
  const Document documents[] = {
      {"two conditions by page, own flavour", measuredChart(2, 2, 1, {"M0", "M2"}), CxF3Flavour::Verdanto, {0, 2}},
      {"two conditions by page, profiling flavour", measuredChart(2, 2, 1, {"M0", "M2"}), CxF3Flavour::Ondrana,
       {0, 2}},
      {"part-measured, own flavour", partMeasured, CxF3Flavour::Verdanto, {1}},
      {"part-measured, profiling flavour", partMeasured, CxF3Flavour::Ondrana, {1}},
  };
  int copies = 0, refused = 0;
  QStringList wrong;
  for (const Document& d : documents) {
    const QByteArray written = Utilities::CxF3DocumentText(*d.chart, d.flavour, fixedContext());
    const QVector<Damage> damages = damagesOf(written);
    for (const int condition : d.conditions)
      for (const bool onScreen : {false, true}) {
        // The profiling flavour holds no L*a*b*: it is read after Continue.
        const bool continueInsufficient = d.flavour == CxF3Flavour::Ondrana;
        const Load sound = load(written, condition, onScreen, d.chart, continueInsufficient);
        ASSERT_TRUE(sound.loaded) << d.name << " " << sound.messages.join("|").toStdString();
        ASSERT_TRUE(sound.messages.isEmpty()) << d.name << " " << sound.messages.join("|").toStdString();
        // Else a refused copy would pass for one read alike.
        ASSERT_NE(sound.model, sound.held) << d.name;
        for (const Damage& damage : damages) {
          if (anotherValidFile(d.flavour, damage.what))
            continue;
          ++copies;
          const Load read = load(damage.text, condition, onScreen, d.chart, continueInsufficient);
          const QString where = QStringLiteral("%1, M%2, %3: %4")
                                    .arg(QLatin1String(d.name))
                                    .arg(condition)
                                    .arg(onScreen ? "over the chart" : "into a new chart", damage.what);
          if (const QString fault = faultOf(sound, read); !fault.isEmpty())
            wrong << where + " - " + fault;
          else
            refused += !read.loaded;
        }
      }
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << copies << " copies:\n"
                               << wrong.join('\n').toStdString();
  EXPECT_GT(refused, 0);
}

// The saves of charts the program lays out (RealCharts.h), damaged in the
// links between their objects (DocumentDamages.h, the damages the profiling
// program's reader tests make too): two objects exchanged, one moved to the
// end of its collection or there twice with its Id, its values moved into
// the next, a condition reference pointed at another condition of the file,
// a count or place list made 2 more or ten times larger. Each copy is refused
// whole, with one box or a question the sound file does not ask, or read to
// the very chart the undamaged file gives.
TEST_F(CxF3DamageTest, EveryRealSaveWithItsLinksDamagedIsRefusedWholeOrReadAlike) {
  // A short last page (30 patches on pages of 3 x 4), two conditions by
  // page, a page never measured, a last page cleared.
  const QStringList seeds{QStringLiteral("constructed 30 on 3 x 4, M0 then M2"),
                          QStringLiteral("constructed 30 on 3 x 4, first page only"),
                          QStringLiteral("constructed 30 on 3 x 4, M1, last page M2 cleared")};
  int copies = 0, refused = 0, seeded = 0;
  QStringList wrong;
  for (const cxf3charts::RealChart& real : cxf3charts::realCharts()) {
    if (!seeds.contains(real.name))
      continue;
    ++seeded;
    for (const CxF3Flavour flavour : {CxF3Flavour::Verdanto, CxF3Flavour::Ondrana}) {
      const QByteArray written = Utilities::CxF3DocumentText(*real.chart, flavour, fixedContext());
      const std::vector<structuredamage::DamagedCopy> damages = structuredamage::linkDamagedCopies(written);
      ASSERT_GE(damages.size(), 8u) << real.name.toStdString();
      const bool continueInsufficient = flavour == CxF3Flavour::Ondrana;
      const QList<int> conditions = cxf3charts::conditionsRead(*real.chart);
      for (int k = 0; k < conditions.size(); ++k) {
          // Over the chart on screen as the measuring step loads, or into a
          // new chart as averaging does, by turns: each condition of each
          // seed read once, both ways over the seeds.
          const int condition = conditions[k];
          const bool onScreen = (seeded + k) % 2 == 0;
          const QString seed = QStringLiteral("%1 (%2), M%3, %4")
                                   .arg(real.name, flavour == CxF3Flavour::Ondrana ? "profiling flavour" : "own flavour")
                                   .arg(condition)
                                   .arg(onScreen ? "over the chart" : "into a new chart");
          const Load sound = load(written, condition, onScreen, real.chart, continueInsufficient, true);
          ASSERT_TRUE(sound.loaded) << seed.toStdString() << " " << sound.messages.join("|").toStdString();
          ASSERT_TRUE(sound.messages.isEmpty()) << seed.toStdString() << " " << sound.messages.join("|").toStdString();
          // Else a refused copy would pass for one read alike.
          ASSERT_NE(sound.model, sound.held) << seed.toStdString();
          for (const structuredamage::DamagedCopy& damage : damages) {
            ++copies;
            const Load read = load(damage.text, condition, onScreen, real.chart, continueInsufficient, true);
            const QString where = seed + ": " + damage.what;
            if (const QString fault = faultOf(sound, read); !fault.isEmpty())
              wrong << where + " - " + fault;
            else
              refused += !read.loaded;
          }
        }
    }
  }
  EXPECT_EQ(seeded, seeds.size());
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << copies << " copies:\n" << wrong.join('\n').toStdString();
  EXPECT_GT(refused, 0);
}
