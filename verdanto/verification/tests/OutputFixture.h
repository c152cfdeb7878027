#pragma once
// Fixture of the verification output tests: a private skin, the output panel
// with dialogs that answer as told and count what was asked, and groups of
// tolerance sets over charts of known size.

#include "VerificationFixture.h"

#include "SkinFixture.h"
#include "VerificationDialogs.h"
#include "VerificationPrinter.h"

#include <QStringList>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace outputtest {

using Attributes = QList<QPair<QString, QString>>;

class FakeDialogs : public VerificationDialogs {
 public:
  QString chooseSaveFile(const SaveRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  bool confirmReplace(const QString& file) override {
    replaceAsked << file;
    return replaceAnswer;
  }
  void showMessage(const QString& message) override { messages << message; }

  QString answer;  // the save dialog's answer; empty cancels
  bool replaceAnswer = false;
  std::vector<SaveRequest> requests;
  QStringList replaceAsked;
  QStringList messages;
};

// Patch names A1, A2, … in rows of 24.
QVector<kvMeasuredPatchPtr> chartOf(int patches);
// One set read from a "QCDescription" with the attributes, over the patches.
QCPtr setOf(const Attributes& attributes, const QVector<kvMeasuredPatchPtr>& patches,
            Vantor::KvInstrumentLayoutTypes layout = 4);
QCGroupPtr groupOf(std::initializer_list<QCPtr> sets);
// The file's lines, split at LF (the last LF ends the last line).
QStringList linesOf(const QByteArray& bytes);

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The panel's host answers with this group.
  void hostGroup(QCGroupPtr g);

  std::unique_ptr<skintest::TestSkin> skin;
  std::unique_ptr<VerificationPrinter> panel;
  std::shared_ptr<FakeDialogs> dialogs;
  QCGroupPtr group;
  QString folder;  // a fresh temporary folder
};

} // namespace outputtest
