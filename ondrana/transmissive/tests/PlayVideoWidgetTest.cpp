// The instruction movie player: which player states end a movie for its
// listener, the place it takes in a layout and gives back, and real
// movies of the program played offscreen to their end, a missing one
// ending as well.
#include "transmissive/PlayVideoWidget.h"

#include "TestSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QFileInfo>
#include <QPushButton>
#include <QVideoWidget>

#include <gtest/gtest.h>


// The tests drive the player from both ends: first by handing it player states and errors
// directly, with no movie loaded, then by its button, its place in a layout and real playback. A
// QSignalSpy on finishedPlayingVideo counts the ends. An end is signalled only while a listener is
// set, and it drops that listener, so each run sets one before it expects a signal.
TEST(PlayVideoWidget, OnlyAStopOrAnErrorEndsTheMovieAndOnlyOnce) {
  PlayVideoWidget widget(false);
  QSignalSpy finished(&widget, &PlayVideoWidget::finishedPlayingVideo);
  QObject listener;
  const struct {
    const char* what;
    bool withListener;
    QMediaPlayer::State state;
    QMediaPlayer::Error error;
    int ends;
  } cases[] = {
      {"playing", true, QMediaPlayer::PlayingState, QMediaPlayer::NoError, 0},
      {"paused", true, QMediaPlayer::PausedState, QMediaPlayer::NoError, 0},
      {"stopped", true, QMediaPlayer::StoppedState, QMediaPlayer::NoError, 1},
      {"stopped without a listener", false, QMediaPlayer::StoppedState, QMediaPlayer::NoError, 0},
      {"no error", true, QMediaPlayer::PlayingState, QMediaPlayer::NoError, 0},
      {"missing file", true, QMediaPlayer::PlayingState, QMediaPlayer::ResourceError, 1},
      {"bad format", true, QMediaPlayer::PlayingState, QMediaPlayer::FormatError, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The spy adds up over the rows, which share one widget: uncleared, "missing file" would count
    // 2, its own end and that of "stopped".
    finished.clear();
    widget.setFinishedListener(c.withListener ? &listener : nullptr, nullptr);
    // The error picks the entry point, so the PlayingState in the two error rows is never passed
    // on.
    if (c.error == QMediaPlayer::NoError)
      widget.playbackStateChanged(c.state);
    else
      widget.playbackFailed(c.error);
    EXPECT_EQ(finished.count(), c.ends);
    // Told once: the listener is gone after an end, a second stop is silent.
    if (c.ends) {
      EXPECT_EQ(widget.listener(), nullptr);
      widget.playbackStateChanged(QMediaPlayer::StoppedState);
      EXPECT_EQ(finished.count(), c.ends);
    }
  }
}

TEST(PlayVideoWidget, WithoutAMovieNothingPlays) {
  PlayVideoWidget widget(true);
  ASSERT_NE(widget.playButton(), nullptr);
  EXPECT_EQ(widget.playButton()->text(), QStringLiteral("Play"));
  // No file name has been set, so the click must return without creating a player or a video
  // widget.
  widget.playButton()->click();
  EXPECT_EQ(widget.mediaPlayer(), nullptr);
  EXPECT_EQ(widget.videoWidget(), nullptr);
  EXPECT_EQ(PlayVideoWidget(false).playButton(), nullptr);
}

TEST(PlayVideoWidget, TakesThePicturesPlaceAndGivesItBack) {
  QWidget panel;
  auto* layout = new QHBoxLayout(&panel);
  auto* picture = new QLabel(&panel);
  layout->addWidget(picture);
  // A child counts as visible only when its parent is shown, so the isVisible checks below depend
  // on this.
  panel.show();
  // Declared after the panel, so it is destroyed first; a panel that went first would delete this
  // stack object as its child.
  PlayVideoWidget widget(false);
  widget.setVideoFrameSize(390, 390);
  EXPECT_EQ(widget.videoFrame()->minimumSize(), QSize(390, 390));
  EXPECT_EQ(widget.videoFrame()->maximumSize(), QSize(390, 390));
  QObject listener;
  // The name goes in bare; the folder and ".mp4" are added to it, as the check of videoFileName
  // shows.
  widget.playInLayout(layout, QStringLiteral("No_Such_Movie"), &listener);
  EXPECT_EQ(layout->count(), 1);
  EXPECT_EQ(layout->itemAt(0)->widget(), &widget);
  EXPECT_FALSE(picture->isVisible());
  // The picture leaves the layout but stays the panel's child, so it is still owned and can be put
  // back.
  EXPECT_EQ(picture->parentWidget(), &panel);
  EXPECT_TRUE(widget.isVisible());
  EXPECT_EQ(widget.videoFileName(), PlayVideoWidget::movieFolder() + QStringLiteral("No_Such_Movie.mp4"));
  EXPECT_TRUE(PlayVideoWidget::movieFolder().endsWith(QStringLiteral("/../Resources/Movies/")));
  EXPECT_EQ(widget.listener(), &listener);
  ASSERT_NE(widget.videoWidget(), nullptr);
  EXPECT_EQ(widget.videoWidget()->parentWidget(), widget.videoFrame());

  PlayVideoWidget::restoreWidgetInLayout(layout, picture);
  EXPECT_EQ(layout->count(), 1);
  EXPECT_EQ(layout->itemAt(0)->widget(), picture);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_FALSE(widget.isVisible());
}

TEST(PlayVideoWidget, ARealMoviePlaysToItsEndAndAMissingOneEndsToo) {
  const struct {
    const char* file;
    bool exists;
  } movies[] = {
      {TABLE_MOVIES_DIR "/HighProfile_Spacer.mp4", true},
      {TABLE_MOVIES_DIR "/Not_A_Movie.mp4", false},
  };
  for (const auto& movie : movies) {
    SCOPED_TRACE(movie.file);
    // Checks the premise first, so a movie absent from the folder isn't mistaken for a playback
    // failure.
    ASSERT_EQ(QFileInfo::exists(QString::fromLatin1(movie.file)), movie.exists);
    PlayVideoWidget widget(false);
    widget.show();
    QSignalSpy finished(&widget, &PlayVideoWidget::finishedPlayingVideo);
    QObject listener;
    // Set before playing, since an end without a listener goes unsignalled and the wait below
    // would run out its 15 seconds.
    widget.setFinishedListener(&listener, nullptr);
    widget.setVideoFileName(QString::fromLatin1(movie.file));
    widget.playVideo();
    ASSERT_NE(widget.mediaPlayer(), nullptr);
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return finished.count() > 0; }, 15000));
    EXPECT_EQ(finished.count(), 1);
    // Compares two truths: the real movie must end without an error, the missing one with an
    // error.
    EXPECT_EQ(widget.mediaPlayer()->error() == QMediaPlayer::NoError, movie.exists);
    if (movie.exists) EXPECT_EQ(widget.mediaPlayer()->state(), QMediaPlayer::StoppedState);
  }
}
