#pragma once
// Shared helpers of the settings tests.

#include "Folders.h"
#include "MessagePresenter.h"
#include "TestSupport.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace settingstest {

inline QString logFolder() { return vdt::desktop::logsFolder() + QStringLiteral("/Verdanto Display/"); }

inline QStringList logLines(const QString& fileName) {
  const QString text = QString::fromUtf8(vdt::test::readFile(logFolder() + fileName));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

struct ShownBox {
  MessagePresenter::Kind kind;
  QString title;
  QString text;
};

// Collects the boxes instead of showing them, for the life of the object.
class RecordingPresenter {
 public:
  RecordingPresenter() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { shown.push_back({kind, title, text}); });
  }
  ~RecordingPresenter() { MessagePresenter::setPresenter({}); }
  std::vector<ShownBox> shown;
};

} // namespace settingstest
