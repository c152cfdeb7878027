#pragma once
// The training videos: forms the video page's address for the user's
// language and opens it in the default browser. The probing variant first
// asks the server (with a progress dialog that can cancel) and opens the page
// only when the server answers.

#include <QObject>
#include <QProgressDialog>
#include <QPointer>
#include <QString>

class QWidget;

class VideoLink : public QObject {
  Q_OBJECT
 public:
  // The process-wide object; the first call makes it with that parent for
  // its dialog and boxes, later calls ignore the argument.
  static VideoLink* instance(QWidget* parent);

  void playVideo(const QString& videoName);
  void requestVideo(const QString& videoName);
  void openVideoUrl(const QString& address);

  // The template with the video name, the language and "MAC" in %1, %2, %3.
  QString videoAddress(const QString& videoName) const;
  // "EN", "DE", ... or the whole lower-case code for Chinese ("zh-cht").
  static QString videoLanguage();
  // %1, %2 and %3 of the template filled in one pass; other markers stay.
  static QString fillAddressTemplate(const QString& addressTemplate, const QString& name, const QString& language,
                                     const QString& platform);

  QProgressDialog* progressDialog() const { return progress_; }

 public slots:
  void onVideoRequestFinished(bool success);
  void onVideoCancel();

 private:
  explicit VideoLink(QWidget* parent);

  QString videoName_;
  QString videoAddress_;
  QPointer<QProgressDialog> progress_;
  QWidget* parent_;
  QString addressTemplate_;
};
