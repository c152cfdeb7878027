#pragma once
// Loading a CGATS file into a test chart and exporting a chart as CGATS
// without handling dialect objects, for the pages that save and load patch
// sets and charts. Only this program's dialect and the earlier product's
// (codes 0 to 4) are made here. The export choices are kept between sessions
// in an INI file of their own (organisation the application name,
// application "CGATS_OPTIONS"), keys at its top level.

#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/WorkflowSession.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CGATSFile;
class TestChartInfo;

class CGATSWrapper : public QObject {
 public:
  CGATSWrapper();
  ~CGATSWrapper() override;

  // The codes of CGATSFile::loadChart; 2 when the file cannot be opened.
  // A file whose lines end in carriage returns alone loads through a copy,
  // removed once read. The session is the caller's workflow and the
  // question the one of a file naming no condition (see CGATSFile::loadChart).
  int load(const QString& path, TestChartInfo& chart, WorkflowSession session,
           const std::function<int()>& askCondition);
  // The options of a custom export as the caller has the user choose them;
  // false when the user cancels.
  using CustomOptionsChooser = std::function<bool(TestChartInfo& chart, CGATSOptionsInfo& options)>;
  // Writes the chart's targets in the dialect the save dialog's file type
  // names: "Gravenor5 CGATS" the earlier product's, "Custom" this program's
  // with the options the chooser gives (cancelling it writes nothing and
  // gives false), else this program's spectral one. The session is the
  // caller's workflow (see CGATSFile::setSession).
  bool exportWithOptions(const QString& path, TestChartInfo& chart, WorkflowSession session,
                         const QString& fileTypeName, const CustomOptionsChooser& chooseCustom);
  // Whether the last export gave false because the user cancelled the
  // custom options: nothing was written, and nothing went wrong.
  bool cancelled() const { return m_cancelled; }
  // The dialect's object for codes 0 to 4; null, logged, otherwise. The
  // caller owns it.
  static CGATSFile* createForOptions(CGATSOptionsInfo& options);
  // From the first line only: 3 for the earlier product's keywords, else 0;
  // -1, logged, when the file cannot be opened.
  static int detectDialect(const QString& path);

  // The stored keys into the record, each with its default when missing;
  // the illuminant, observer, M0-only limit and control wedge stay as they
  // were.
  static void loadOptions(CGATSOptionsInfo& options);
  // The options file moved aside as it is when it does not read whole (in
  // another encoding, damaged or cut short), with a notice; the program's
  // start calls it so that the user is told once, and every load and save
  // of the options does it first.
  static void keepOptionsAsideWhenUnreadable();
  static void saveOptions(const CGATSOptionsInfo& options);

 private:
  std::unique_ptr<CGATSFile> m_file;
  bool m_cancelled = false;
};
