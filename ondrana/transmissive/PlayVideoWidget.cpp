/*
 * Swaps a movie into a layout and signals a single listener when playback stops or fails.
 * playInLayout hides the layout's first widget, builds the file path, stores the listener and
 * calls playVideo, which makes a new surface and player for each play. The player's state changes
 * and errors both lead to finish, which signals only while a listener is held and drops it first.
 */
#include "transmissive/PlayVideoWidget.h"

#include "common/ConnectionHelpers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <QtDebug>

PlayVideoWidget::PlayVideoWidget(bool withPlayButton) : QWidget(nullptr) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  videoFrame_ = new QWidget(this);
  videoFrame_->setObjectName(QStringLiteral("videoFrame"));
  videoFrame_->setMinimumSize(290, 290);
  videoFrameLayout_ = new QHBoxLayout(videoFrame_);
  videoFrameLayout_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(videoFrame_, 0, Qt::AlignCenter);
  // Without the flag playButton_ stays null, and setPlayButtonText then does nothing.
  if (withPlayButton) {
    playButton_ = new QPushButton(QStringLiteral("Play"), this);
    playButton_->setObjectName(QStringLiteral("playButton"));
    playButton_->setStyleSheet(QStringLiteral("btn_transmissive"));
    layout->addWidget(playButton_, 0, Qt::AlignCenter);
    connect(playButton_, &QPushButton::clicked, this, &PlayVideoWidget::playVideo);
  }
}

PlayVideoWidget::~PlayVideoWidget() = default;

QString PlayVideoWidget::movieFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/Movies/");
}

void PlayVideoWidget::playInLayout(QLayout* parentLayout, const QString& videoName, QObject* listener) {
  if (!parentLayout) return;
  restoreWidgetInLayout(parentLayout, this);
  videoFileName_ = movieFolder() + videoName + QStringLiteral(".mp4");
  setFinishedListener(listener, SLOT(finishedPlayingVideo()));
  playVideo();
}

// addWidget appends, so the replacement lands in the old place when the layout holds a single
// item.
void PlayVideoWidget::restoreWidgetInLayout(QLayout* layout, QWidget* widget) {
  if (!layout) return;
  if (layout->count() > 0) {
    QLayoutItem* first = layout->takeAt(0);
    if (QWidget* shown = first->widget()) shown->hide();
    // Deletes the layout's item, which takeAt handed over; the hidden widget itself lives on and
    // can be put back later.
    delete first;
  }
  if (!widget) return;
  layout->addWidget(widget);
  layout->setAlignment(widget, Qt::AlignCenter);
  widget->show();
}

void PlayVideoWidget::setVideoFrameSize(int width, int height) {
  // Equal minimum and maximum fix the frame's size, which playVideo then takes as the picture's
  // minimum.
  videoFrame_->setMinimumSize(width, height);
  videoFrame_->setMaximumSize(width, height);
}

void PlayVideoWidget::setPlayButtonText(const QString& text) {
  if (playButton_) playButton_->setText(text);
}

void PlayVideoWidget::setFinishedListener(QObject* object, const char* slot) {
  listener_ = object;
  // Only the current listener hears of the end, and once, however often
  // it plays.
  disconnect(listenerConnection_);
  listenerConnection_ = {};
  if (object && slot) listenerConnection_ = connect(this, SIGNAL(finishedPlayingVideo()), object, slot);
}

void PlayVideoWidget::playVideo() {
  if (videoFileName_.isEmpty()) return;
  delete mediaPlayer_;
  mediaPlayer_ = nullptr;
  delete videoWidget_;
  videoWidget_ = new QVideoWidget(this);
  videoWidget_->setMinimumSize(videoFrame_->size());
  videoFrameLayout_->addWidget(videoWidget_, 0, Qt::AlignCenter);
  mediaPlayer_ = new QMediaPlayer(this, QMediaPlayer::VideoSurface);
  mediaPlayer_->setVideoOutput(videoWidget_);
  // A missing file is only logged here: the player still starts, and its error ends the play
  // through playbackFailed.
  if (!QFileInfo::exists(videoFileName_)) qDebug().noquote() << "*** VIDEO NOT FOUND:" << videoFileName_;
  mediaPlayer_->setMedia(QUrl::fromLocalFile(videoFileName_));
  // Connected before play(), so that a failure at the very start is heard.
  connect(mediaPlayer_, &QMediaPlayer::stateChanged, this, &PlayVideoWidget::playbackStateChanged);
  connect(mediaPlayer_, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
          &PlayVideoWidget::playbackFailed);
  mediaPlayer_->play();
}

void PlayVideoWidget::playbackStateChanged(QMediaPlayer::State state) {
  // Playing and paused states pass without effect.
  if (state == QMediaPlayer::StoppedState) finish();
}

void PlayVideoWidget::playbackFailed(QMediaPlayer::Error error) {
  if (error == QMediaPlayer::NoError) return;
  qDebug().noquote() << "*** VIDEO NOT PLAYED:" << videoFileName_ << (mediaPlayer_ ? mediaPlayer_->errorString() : QString());
  finish();
}

void PlayVideoWidget::finish() {
  // The listener hears of one end only; the next play sets it again.
  if (!listener_) return;
  // Cleared before the signal: a slot that starts another movie at once sets a new listener, which
  // clearing afterwards would lose.
  listener_ = nullptr;
  emit finishedPlayingVideo();
}
