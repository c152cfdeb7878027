/*
 * Drives a DropAreaWidget with hand-made Qt drag events and checks which drags it takes, what it
 * emits and who owns the colour handles afterwards. Helpers make real engine colours, turn them
 * into bytes for the drag's property list and read emitted handles back as coordinates. A receiver
 * collects both signals and gives the handles it kept back to the engine when it is destroyed.
 * Other tests look at the engine itself after a drop, to see which handles still live, and one
 * checks the property-list writer and reader without a widget.
 */
#include "widgets/DropAreaWidget.h"
#include "ExportedFunctions.h"

#include "Binder.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

auto& dropEngine() { return vdt::binder::vantor(); }

// The 1 after the count is the colour space, which the order test reads back for this colour. The
// caller owns the handle and must release it, or pass it to dropTestBytes, which does so.
int64_t dropTestLab(double l, double a, double b) {
  const double lab[3] = {l, a, b};
  int64_t error = 0;
  return dropEngine().call(VDT_FN(KvColorCreate), lab, 3, 1,
                           int64_t(0), &error);
}

int64_t dropTestSpectrum() {
  std::vector<double> values(36);
  // Rises from 0.1 to 0.1 + 0.02 * 35 = 0.8, so no two values are equal and a shifted or shortened
  // spectrum shows in the last one.
  for (int i = 0; i < 36; ++i)
    values[size_t(i)] = 0.1 + 0.02 * i;
  int64_t error = 0;
  return dropEngine().call(VDT_FN(KvColorCreate), values.data(),
                           36, 12, int64_t(0), &error);
}

// Uses up the handle: the colour is released once its data is copied, so a caller may nest the
// call that made it but must not use the handle again.
QByteArray dropTestBytes(int64_t color) {
  int64_t error = 0;
  // A null buffer of size 0 only asks for the size; the second call then fills a buffer of exactly
  // that many bytes.
  const int64_t size =
      dropEngine().call(VDT_FN(KvColorCopyData), color, nullptr, 0, &error);
  QByteArray bytes(int(size), '\0');
  dropEngine().call(VDT_FN(KvColorCopyData), color, bytes.data(), size, &error);
  dropEngine().call(VDT_FN(KvColorRelease), color);
  return bytes;
}

std::vector<double> dropTestCoordinates(int64_t color, int& space) {
  int64_t error = 0;
  space = dropEngine().call(VDT_FN(KvColorGetColorSpace), color, &error);
  const int64_t count = dropEngine().call(VDT_FN(KvColorGetNumberOfCoordinates), color, &error);
  // A negative count would turn into a huge size_t, so it is taken as zero.
  std::vector<double> values(size_t(count > 0 ? count : 0));
  dropEngine().call(VDT_FN(KvColorGetCoordinates), color, values.data(), &error);
  return values;
}

// Sends a drag entering the widget and, when it is taken, the drop; the
// answer is whether the drop was accepted.
struct DropOutcome {
  bool entered = false;
  // Stays false for a drag refused on entry, since no drop event is sent then.
  bool dropped = false;
};

// sendEvent delivers at once, so the signals have reached their receivers by the time this
// returns. The events hold only a pointer to the mime data, which must outlive the call.
DropOutcome dropTestSend(DropAreaWidget& area, const QMimeData& mime) {
  DropOutcome outcome;
  const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction | Qt::MoveAction;
  QDragEnterEvent enter(QPoint(10, 10), actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&area, &enter);
  outcome.entered = enter.isAccepted();
  if (!outcome.entered)
    return outcome;
  QDropEvent drop(QPointF(10, 10), actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&area, &drop);
  outcome.dropped = drop.isAccepted();
  return outcome;
}

// Keeps every dropped handle, as a page does, and releases them at the end.
struct DropTestReceiver {
  KvColorVec_t kept;
  int colorDrops = 0;
  QList<QStringList> fileDrops;

  void connectTo(DropAreaWidget& area) {
    // The vector comes by non-const reference: emptying it is how a receiver takes over the
    // handles, and those left in it are given back to the engine. The lambda captures this without
    // a context object, so no drop may be sent once the receiver is gone.
    QObject::connect(&area, &DropAreaWidget::colorsDropped, [this](KvColorVec_t& colors) {
      ++colorDrops;
      kept += colors;
      colors.clear();
    });
    QObject::connect(&area, &DropAreaWidget::filesDropped, [this](QStringList& files) { fileDrops.append(files); });
  }
  ~DropTestReceiver() {
    for (int64_t color : kept)
      dropEngine().call(VDT_FN(KvColorRelease), color);
  }
};

QUrl dropTestFileUrl(const QString& path) { return QUrl::fromLocalFile(path); }

}  // namespace

TEST(DropAreaWidget, TakesDropsAndRefusesDragsWithNeitherColoursNorFiles) {
  DropAreaWidget area;
  EXPECT_TRUE(area.acceptDrops());
  DropTestReceiver receiver;
  receiver.connectTo(area);

  QMimeData text;
  text.setText(QStringLiteral("plain words"));
  EXPECT_FALSE(dropTestSend(area, text).entered);

  QMimeData remote;
  // A URL alone is not enough; it must name a local file.
  remote.setUrls({QUrl(QStringLiteral("https://example.org/chart.mxf"))});
  EXPECT_FALSE(dropTestSend(area, remote).entered);

  EXPECT_EQ(receiver.colorDrops, 0);
  EXPECT_TRUE(receiver.fileDrops.isEmpty());
}

TEST(DropAreaWidget, FilesArriveAsLocalPathsInOneSignal) {
  DropAreaWidget area;
  DropTestReceiver receiver;
  receiver.connectTo(area);
  QMimeData files;
  const QStringList paths = {QStringLiteral("/tmp/charts/a.mxf"), QStringLiteral("/tmp/Farbtöne/ß 日本.txt"),
                             QStringLiteral("/tmp/charts/c.png")};
  // The web address between the files is left out without refusing the drop, and the local paths
  // keep their order. The second path checks that a space, umlauts and Japanese characters survive
  // the way through a URL.
  files.setUrls({dropTestFileUrl(paths[0]), QUrl(QStringLiteral("https://example.org/x")), dropTestFileUrl(paths[1]),
                 dropTestFileUrl(paths[2])});
  const DropOutcome outcome = dropTestSend(area, files);
  EXPECT_TRUE(outcome.entered);
  EXPECT_TRUE(outcome.dropped);
  ASSERT_EQ(receiver.fileDrops.size(), 1);
  EXPECT_EQ(receiver.fileDrops[0], paths);
  EXPECT_EQ(receiver.colorDrops, 0);
}

TEST(DropAreaWidget, ColoursArriveAsEngineHandlesInTheArraysOrder) {
  DropAreaWidget area;
  DropTestReceiver receiver;
  receiver.connectTo(area);
  QMimeData mime;
  mime.setData(QLatin1String(kDropAreaColorArrayMimeType),
               dropAreaColorArrayPlist({dropTestBytes(dropTestLab(50, 10, -20)), dropTestBytes(dropTestSpectrum()),
                                        dropTestBytes(dropTestLab(90, -3, 4))}));
  // Files of the same drag are ignored: colours win.
  mime.setUrls({dropTestFileUrl(QStringLiteral("/tmp/ignored.mxf"))});
  const DropOutcome outcome = dropTestSend(area, mime);
  EXPECT_TRUE(outcome.dropped);
  EXPECT_TRUE(receiver.fileDrops.isEmpty());
  // Fatal, like the size check below it, because the following lines index into the vector.
  ASSERT_EQ(receiver.colorDrops, 1);
  ASSERT_EQ(receiver.kept.size(), 3);
  int space = -1;
  EXPECT_EQ(dropTestCoordinates(receiver.kept[0], space), (std::vector<double>{50, 10, -20}));
  EXPECT_EQ(space, 1);
  const std::vector<double> spectrum = dropTestCoordinates(receiver.kept[1], space);
  EXPECT_EQ(space, 12);
  ASSERT_EQ(spectrum.size(), 36u);
  EXPECT_DOUBLE_EQ(spectrum[35], 0.1 + 0.02 * 35);
  EXPECT_EQ(dropTestCoordinates(receiver.kept[2], space), (std::vector<double>{90, -3, 4}));
}

TEST(DropAreaWidget, AnEmptyColourArrayEmitsAnEmptyVector) {
  DropAreaWidget area;
  DropTestReceiver receiver;
  receiver.connectTo(area);
  QMimeData mime;
  // An array without elements is a valid drop: it is accepted and signalled once, unlike a list
  // that cannot be read.
  mime.setData(QLatin1String(kDropAreaColorArrayMimeType), dropAreaColorArrayPlist({}));
  EXPECT_TRUE(dropTestSend(area, mime).dropped);
  EXPECT_EQ(receiver.colorDrops, 1);
  EXPECT_TRUE(receiver.kept.isEmpty());
}

TEST(DropAreaWidget, OneBadColourFailsTheWholeDropAndLeaksNothing) {
  struct Case {
    const char* name;
    QByteArray plist;
  };
  const QByteArray good = dropTestBytes(dropTestLab(40, 1, 2));
  QByteArray truncated = dropTestBytes(dropTestLab(60, 5, 5));
  // The shortened bytes still encode to valid base64, so the fault lies in the colour data and not
  // in the list.
  truncated.chop(3);
  // The first two lists are well formed but hold bytes that are no colour; the others are broken
  // as lists. Where a good colour comes first, a widget that emitted colours one by one would be
  // caught.
  const Case cases[] = {
      {"second element rejected", dropAreaColorArrayPlist({good, QByteArray("not a colour"), good})},
      {"truncated element", dropAreaColorArrayPlist({good, truncated})},
      {"not base64", "<plist><array><data>" + good.toBase64() + "</data><data>@@@</data></array></plist>"},
      {"a string among the data", "<plist><array><data>" + good.toBase64() + "</data><string>x</string></array></plist>"},
      {"no array", "<plist><dict/></plist>"},
      {"not xml", "binary \x01\x02 junk"},
      {"unclosed", "<plist><array><data>" + good.toBase64() + "</data>"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DropAreaWidget area;
    DropTestReceiver receiver;
    receiver.connectTo(area);
    QMimeData mime;
    mime.setData(QLatin1String(kDropAreaColorArrayMimeType), k.plist);
    // Unreadable colour data must not make the widget fall back to the files of the same drag.
    mime.setUrls({dropTestFileUrl(QStringLiteral("/tmp/ignored.mxf"))});
    const DropOutcome outcome = dropTestSend(area, mime);
    // The drag is let in whatever its colour data holds; bad contents show only at the drop.
    EXPECT_TRUE(outcome.entered);
    EXPECT_FALSE(outcome.dropped);
    EXPECT_EQ(receiver.colorDrops, 0);
    EXPECT_TRUE(receiver.fileDrops.isEmpty());
  }
}

// Asks the engine for a property of the handle and looks only at the error: it is zero while the
// handle is live and set once it was released.
static bool dropTestIsLive(int64_t color) {
  int64_t error = 0;
  dropEngine().call(VDT_FN(KvColorGetColorSpace), color, &error);
  return error == 0;
}

TEST(DropAreaWidget, HandlesNoReceiverKeepsGoBackToTheEngine) {
  struct Case {
    const char* name;
    bool keepFirst;
  };
  for (const Case& k : {Case{"no receiver keeps any", false}, Case{"the receiver keeps the first", true}}) {
    SCOPED_TRACE(k.name);
    DropAreaWidget area;
    KvColorVec_t seen;
    KvColorVec_t kept;
    QObject::connect(&area, &DropAreaWidget::colorsDropped, [&](KvColorVec_t& colors) {
      // Copied before the first handle is taken out, so that both can be examined after the drop,
      // whoever owns them then.
      seen = colors;
      if (k.keepFirst && !colors.isEmpty())
        kept.append(colors.takeFirst());
    });
    QMimeData mime;
    mime.setData(QLatin1String(kDropAreaColorArrayMimeType),
                 dropAreaColorArrayPlist({dropTestBytes(dropTestLab(20, 0, 0)), dropTestBytes(dropTestLab(30, 0, 0))}));
    EXPECT_TRUE(dropTestSend(area, mime).dropped);
    ASSERT_EQ(seen.size(), 2);
    // Only a handle taken out of the vector survives the signal. The second is left in it in both
    // cases and must be dead.
    EXPECT_EQ(dropTestIsLive(seen[0]), k.keepFirst);
    EXPECT_FALSE(dropTestIsLive(seen[1]));
    for (int64_t color : kept)
      dropEngine().call(VDT_FN(KvColorRelease), color);
  }
}

TEST(DropAreaWidget, ColourArrayPropertyListsReadBackWithWhitespaceInTheirData) {
  // 300 bytes make 400 base64 characters, a long data element, and the empty item must come back
  // as an empty entry instead of vanishing.
  const QList<QByteArray> items = {QByteArray("abc"), QByteArray(300, '\x7f'), QByteArray()};
  QList<QByteArray> back;
  ASSERT_TRUE(dropAreaColorArrayItems(dropAreaColorArrayPlist(items), back));
  EXPECT_EQ(back, items);
  // The data is split over two indented lines, whose line breaks and tabs must be skipped. The
  // list still holds three items from above, so expecting exactly one also shows that reading
  // replaces the old contents.
  const QByteArray wrapped = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"plist.dtd\">\n<plist version=\"1.0\">\n<array>\n\t<data>\n\tYWJj\n\tZGVm\n\t</data>\n"
                             "</array>\n</plist>\n";
  ASSERT_TRUE(dropAreaColorArrayItems(wrapped, back));
  EXPECT_EQ(back, QList<QByteArray>{QByteArray("abcdef")});
}

TEST(DropAreaWidget, ColoursMadeBeforeARejectedOneGoBackToTheEngine) {
  // The engine hands out the slot freed last: when the drop gives back the
  // colours it made, the next colour takes the same slot as a probe made and
  // released before the drop.
  const QByteArray good = dropTestBytes(dropTestLab(40, 1, 2));
  const QByteArray plist = dropAreaColorArrayPlist({good, good, QByteArray("not a colour")});
  DropAreaWidget area;
  DropTestReceiver receiver;
  receiver.connectTo(area);
  // Made and released just before the drop, so its slot is the next one to be handed out.
  const int64_t probe = dropTestLab(1, 1, 1);
  dropEngine().call(VDT_FN(KvColorRelease), probe);
  QMimeData mime;
  mime.setData(QLatin1String(kDropAreaColorArrayMimeType), plist);
  EXPECT_FALSE(dropTestSend(area, mime).dropped);
  const int64_t next = dropTestLab(2, 2, 2);
  // The low 32 bits are compared as the slot. The old handle must stay dead although its slot is
  // in use again, so the two handles have to differ in their upper bits.
  EXPECT_EQ(next & 0xffffffff, probe & 0xffffffff);
  EXPECT_FALSE(dropTestIsLive(probe));
  dropEngine().call(VDT_FN(KvColorRelease), next);
  EXPECT_EQ(receiver.colorDrops, 0);
}
