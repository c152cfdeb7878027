/*
 * Turns a video's name into a web address, using a template, the user's language and a fixed
 * platform code, and has the desktop open it. The direct path opens the address at once. The
 * probing path stores it, shows a progress dialog and starts a request on the shared network
 * manager, whose answer arrives in onVideoRequestFinished. That slot opens the stored address or
 * shows a server error, so a new request replaces the address an earlier one would have opened.
 */
#include "settings/VideoLink.h"

#include "settings/MessagePresenter.h"
#include "settings/NetworkLaunchManager.h"
#include "settings/OndranaSettings.h"
#include "settings/Utilities.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QRect>

namespace {

const char kDefaultVideoAddress[] = "http://videos.korvel.example/videos?name=%1&lang=%2&type=%3&product=WUSKAN";
const char kVideoPage[] = "http://videos.korvel.example/";

QString videoText(const char* text) { return QCoreApplication::translate("VideoLink", text); }

void showVideoError(QWidget* parent, const char* text) {
  MessagePresenter::show(MessagePresenter::Kind::Information, parent, videoText("Error"), videoText(text));
}

const char* const kOfflineText = QT_TRANSLATE_NOOP(
    "VideoLink",
    "You are not connected to the internet. To watch the latest Ondrana training videos your computer needs to be "
    "connected to the internet. Training videos can be also found on the Qe solutions DVD.");
const char* const kServerProblemText = QT_TRANSLATE_NOOP(
    "VideoLink",
    "There was a problem connecting to Korvel servers. Please try again later. Training videos can be also found on "
    "the Qe solutions DVD.");

} // namespace

VideoLink* VideoLink::instance(QWidget* parent) {
  static VideoLink* const object = new VideoLink(parent);
  return object;
}

VideoLink::VideoLink(QWidget* parent) : parent_(parent), addressTemplate_(QString::fromLatin1(kDefaultVideoAddress)) {
  // A "VideoURL" setting replaces the whole built-in template, so it needs its own %1, %2 and %3
  // markers wherever name, language and platform belong.
  const QVariant setting = OndranaSettings::instance()->value(QStringLiteral("VideoURL"));
  if (setting.isValid())
    addressTemplate_ = setting.toString();

  // The dialog is a child of parent and is deleted with it. progress_ is a QPointer and becomes
  // null then, hence the null checks while a request starts and ends.
  progress_ = new QProgressDialog(parent);
  progress_->setRange(0, 2);
  progress_->setMinimumDuration(2000);
  progress_->setAutoClose(true);
  auto* label = new QLabel(progress_);
  label->setTextFormat(Qt::RichText);
  label->setOpenExternalLinks(true);
  label->setText(videoText("Searching For Video on %1")
                     .arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromLatin1(kVideoPage))));
  progress_->setLabel(label);
  // A fresh dialog starts its minimum-duration timer at once; it shows only
  // when a request asks for it.
  progress_->reset();
  progress_->hide();
  connect(progress_, &QProgressDialog::canceled, this, &VideoLink::onVideoCancel);
}

// Utilities::languageCode() gives "ZH-CHT" for traditional Chinese: lower-cased it is "zh-cht",
// its short form is "ZH", so the whole code is returned. "de" gives "DE".
QString VideoLink::videoLanguage() {
  const QString full = Utilities::languageCode().replace(QLatin1Char('_'), QLatin1Char('-')).toLower();
  const QString shortCode = full.left(2).toUpper();
  return shortCode == QLatin1String("ZH") ? full : shortCode;
}

// One pass means inserted text is not scanned again, as chained arg() calls would do. With name
// "a%2" and language "EN", "n=%1&l=%2" becomes "n=a%2&l=EN". Only one digit is read, so "%12" is
// the name followed by "2".
QString VideoLink::fillAddressTemplate(const QString& addressTemplate, const QString& name, const QString& language,
                                       const QString& platform) {
  const QString values[] = {name, language, platform};
  QString out;
  out.reserve(addressTemplate.size() + name.size() + language.size() + platform.size());
  for (int i = 0; i < addressTemplate.size(); ++i) {
    const QChar c = addressTemplate.at(i);
    // A "%" that is the last character has no digit after it and is copied as it stands.
    if (c == QLatin1Char('%') && i + 1 < addressTemplate.size()) {
      const int n = addressTemplate.at(i + 1).digitValue();
      if (n >= 1 && n <= 3) {
        out += values[n - 1];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QString VideoLink::videoAddress(const QString& videoName) const {
  return fillAddressTemplate(addressTemplate_, videoName, videoLanguage(), QStringLiteral("MAC"));
}

void VideoLink::playVideo(const QString& videoName) {
  if (!Utilities::isInternetAvailable()) {
    showVideoError(parent_, kOfflineText);
    return;
  }
  openVideoUrl(videoAddress(videoName));
}

void VideoLink::openVideoUrl(const QString& address) { Utilities::openUrl(address); }

void VideoLink::requestVideo(const QString& videoName) {
  if (!Utilities::isInternetAvailable()) {
    showVideoError(parent_, kOfflineText);
    return;
  }
  videoName_ = videoName;
  if (progress_) {
    progress_->setValue(0);
    progress_->show();
    // move() places the window frame, so the frame's rectangle is centred, not the client area's.
    QRect frame = progress_->frameGeometry();
    frame.moveCenter(Utilities::screenOfMainWindow().center());
    progress_->move(frame.topLeft());
  }
  videoAddress_ = videoAddress(videoName);
  NetworkLaunchManager::request(NetworkLaunchManager::sharedManager(), videoAddress_, this,
                                SLOT(onVideoRequestFinished(bool)));
}

void VideoLink::onVideoRequestFinished(bool success) {
  if (progress_)
    progress_->setValue(2);
  if (success) {
    openVideoUrl(videoAddress_);
    if (progress_)
      progress_->hide();
    return;
  }
  if (progress_)
    progress_->hide();
  // The progress dialog is hidden before the error box appears, so the two do not stand on screen
  // together.
  showVideoError(parent_, kServerProblemText);
}

void VideoLink::onVideoCancel() { NetworkLaunchManager::resetSharedManager(NetworkLaunchManager::sharedManager()); }
