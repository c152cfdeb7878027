#pragma once
// Plays an instruction movie in place of a still picture: it takes the
// place of the first item of a layout, plays a movie of the program's movie
// folder and tells its listener once when the movie has ended, so that the
// listener can put its picture back (restoreWidgetInLayout).

#include <QMediaPlayer>
#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLayout;
class QPushButton;
class QVideoWidget;

class PlayVideoWidget : public QWidget {
  Q_OBJECT
 public:
  // A top-level widget until a layout takes it; with the flag a "Play"
  // button below the movie plays it again.
  explicit PlayVideoWidget(bool withPlayButton);
  ~PlayVideoWidget() override;

  // Takes the place of the layout's first item and plays the movie of that
  // name; the listener's slot finishedPlayingVideo() is told when it ends.
  void playInLayout(QLayout* parentLayout, const QString& videoName, QObject* listener);
  // The layout's first item taken out (its widget hidden), then the widget
  // added centred and shown.
  static void restoreWidgetInLayout(QLayout* layout, QWidget* widget);
  // The movie folder beside the program: "<program folder>/../Resources/Movies/".
  static QString movieFolder();

  void setVideoFrameSize(int width, int height);
  void setPlayButtonText(const QString& text);
  void setVideoFileName(const QString& path) { videoFileName_ = path; }
  QString videoFileName() const { return videoFileName_; }
  // Stores the listener and routes the end of the movie to its slot (a
  // SLOT() signature).
  void setFinishedListener(QObject* object, const char* slot);

  QWidget* videoFrame() const { return videoFrame_; }
  QPushButton* playButton() const { return playButton_; }
  QVideoWidget* videoWidget() const { return videoWidget_; }
  QMediaPlayer* mediaPlayer() const { return mediaPlayer_; }
  QObject* listener() const { return listener_; }

 signals:
  void finishedPlayingVideo();

 public slots:
  void playVideo();
  void playbackStateChanged(QMediaPlayer::State state);
  // A movie that cannot play never reports that it stopped: its error ends
  // it, so the listener still gets its picture back.
  void playbackFailed(QMediaPlayer::Error error);

 private:
  void finish();

  QWidget* videoFrame_ = nullptr;
  QHBoxLayout* videoFrameLayout_ = nullptr;
  QPushButton* playButton_ = nullptr;
  QVideoWidget* videoWidget_ = nullptr;
  QMediaPlayer* mediaPlayer_ = nullptr;
  QString videoFileName_;
  QPointer<QObject> listener_;
  QMetaObject::Connection listenerConnection_;
};
