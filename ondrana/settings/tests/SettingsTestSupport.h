#pragma once
// Shared helpers of the settings tests.

#include "Folders.h"
#include "settings/MessagePresenter.h"
#include "TestSupport.h"
#include "core/tests/LogTestSupport.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace settingstest {

using coretest::logFolder;
using coretest::logLines;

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
