#pragma once
// A link's PostScript calibration job for tests: the table it carries
// decoded, the link's own table as LittleCMS reads it, the job run by
// Ghostscript on a printer whose two resources record what they are given,
// and the job sent to a raw printing port on this computer.
#include "devicelink/tests/FakePrinter.h"
#include "devicelink/PrintSender.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <lcms2_plugin.h>

namespace calibrationjob {

// The hexadecimal strings of the job's table, joined and decoded.
inline QByteArray hexTable(const QByteArray& job) {
  const int open = job.indexOf("    < ");
  const int close = job.indexOf("\n    >", open);
  QByteArray hex = job.mid(open + 6, close - open - 6);
  hex.replace(">\n<", "").replace(' ', "");
  return QByteArray::fromHex(hex);
}

// The upper byte of each node of the link's table (the stage after its
// first curves), as LittleCMS reads the file; empty when it has none.
inline QByteArray linkTableBytes(const QString& link) {
  QByteArray bytes;
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(link).constData(), "r");
  if (!profile) return bytes;
  const auto* lut = static_cast<const cmsPipeline*>(cmsReadTag(profile, cmsSigAToB0Tag));
  const cmsStage* clut = lut ? cmsStageNext(cmsPipelineGetPtrToFirstStage(lut)) : nullptr;
  if (clut && cmsStageType(clut) == cmsSigCLutElemType) {
    const auto* nodes = static_cast<const _cmsStageCLutData*>(cmsStageData(clut));
    bytes.reserve(int(nodes->nEntries));
    for (cmsUInt32Number i = 0; i < nodes->nEntries; ++i) bytes.append(char(nodes->Tab.T[i] >> 8));
  }
  cmsCloseProfile(profile);
  return bytes;
}

// Compares byte by byte, naming the first difference.
inline void expectSameBytes(const QByteArray& actual, const QByteArray& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (int i = 0; i < actual.size(); ++i)
    ASSERT_EQ(static_cast<int>(static_cast<uchar>(actual.at(i))), static_cast<int>(static_cast<uchar>(expected.at(i))))
        << "byte " << i;
}

// What the recording printer kept of a job: the file stored under
// "init/late", the colour modes registered, the table's name and grid, and
// the table's strings.
struct Recorded {
  QByteArray stored;
  QByteArray modes;
  QByteArray tableHeader;
  QByteArray table;
  QByteArray output;  // Ghostscript's own
};

// Runs `job` (whose file name is `name` + ".ps") with Ghostscript on a
// printer: a disk with init/late, a ProcSet whose CPdefineresource writes
// the table's strings to table.bin and its name and grid to table.txt, and
// a LanternaMatch category whose AddColorMode writes the mode's name to
// modes.txt. False when Ghostscript did not end cleanly.
inline bool runOnRecordingPrinter(const QString& gs, const QString& job, const QString& name, Recorded& out) {
  const QString printer = vdt::test::makeTempFolder(QStringLiteral("link-printer"));
  if (!QDir(printer).mkpath(QStringLiteral("init/late"))) return false;
  vdt::test::writeFile(printer + QStringLiteral("/recorders.ps"), R"(
true setglobal
/LanternaMatch /Generic /Category findresource dup length dict copy /Category defineresource pop
/AddColorMode {
  /name get (modes.txt) (a) file dup 3 -1 roll writestring dup (\n) writestring closefile
} /LanternaMatch defineresource pop
/Ambrelis <<
  /CPdefineresource {
    pop
    (table.txt) (w) file /tt exch def
    tt 3 -1 roll writestring tt (\n) writestring
    dup /RenderTable get dup 0 get { tt exch 10 string cvs writestring tt ( ) writestring } forall
    tt closefile
    (table.bin) (w) file /tb exch def
    1 1 2 index length 1 sub { 1 index exch get tb exch writestring } for pop
    tb closefile
  }
>> /ProcSet defineresource pop
false setglobal
)");
  QProcess run;
  run.setWorkingDirectory(printer);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOSAFER"), QStringLiteral("-dBATCH"),
                 QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=nullpage"), QStringLiteral("recorders.ps"), job});
  const bool ended = run.waitForFinished(30000);
  out.output = run.readAll();
  out.stored = vdt::test::readFile(printer + QStringLiteral("/init/late/") + name + QStringLiteral(".ps"));
  out.modes = vdt::test::readFile(printer + QStringLiteral("/modes.txt"));
  out.tableHeader = vdt::test::readFile(printer + QStringLiteral("/table.txt"));
  out.table = vdt::test::readFile(printer + QStringLiteral("/table.bin"));
  return ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 && !out.output.contains("Error");
}

// The part of a job the printer stores: from its second "%!" through the
// end marker (the sub-file filter passes its one occurrence on, as a
// comment).
inline QByteArray storedPart(const QByteArray& job) {
  const int from = job.indexOf("} exec ") + 7;
  const int to = job.indexOf("%---EOF---\n") + 10;
  return job.mid(from, to - from);
}

// The job sent to a raw printing port on 127.0.0.1: it arrives byte for
// byte and the connection is closed before the sender reports 4000.
inline void expectPrinterReceives(const QByteArray& job) {
  fakeprinter::RawPort printer;
  PrintSender sender;
  QSignalSpy done(&sender, &PrintSender::sgDone);
  QSignalSpy errors(&sender, &PrintSender::sgError);
  sender.send(printer.address(), QString::fromLatin1(job));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return printer.closed == 1 && !done.isEmpty(); }, 20000));
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(done.at(0).at(0).toInt(), 4000);
  EXPECT_EQ(printer.jobs, QList<QByteArray>{job});
}

}  // namespace calibrationjob
