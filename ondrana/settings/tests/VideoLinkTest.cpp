/*
 * Checks how VideoLink builds the address of a training video and what it then does with it. A
 * template is filled with name, language and platform, and the VideoURL setting can replace that
 * template. playVideo hands the address straight to the desktop, while requestVideo asks the
 * server first and ends in an opened address, a message box or, when cancelled, neither.
 * VideoServer records what was asked of it, VideoUrlCatcher what a browser would get, and
 * RecordingPresenter the boxes. Replies come through the event loop, so a test must run events
 * before it checks how a request ended.
 */
#include "settings/NetworkLaunchManager.h"
#include "settings/OndranaSettings.h"
#include "TestSupport.h"
#include "settings/tests/SettingsTestSupport.h"
#include "settings/VideoLink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using settingstest::RecordingPresenter;

namespace {

// Catches the addresses the desktop would open in a browser.
class VideoUrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Qt calls the handler by its name "open", so that method must stay a slot of a Q_OBJECT class.
  // The handler serves the whole process, and the destructor takes it back so that no later test
  // reaches a catcher that is gone.
  VideoUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
  ~VideoUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
  std::vector<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

// A video server on 127.0.0.1, answering by the query's name: "ok" (200),
// "hopsN" (a relative redirect to "hops(N-1)", 200 at 0), "loop" (redirects
// to itself), "auth" (asks for credentials), "silent" (never answers).
class VideoServer {
 public:
  VideoServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection())
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { answer(socket); });
    });
  }
  QString addressTemplate() const {
    // The port goes in first; the arg with three texts then fills %2 to %4 in one pass, which
    // leaves "name=%1&lang=%2&type=%3" for VideoLink to fill. Chained calls would take a marker
    // just inserted for a place still to be filled.
    return QStringLiteral("http://127.0.0.1:%1/videos?name=%2&lang=%3&type=%4")
        .arg(server_.serverPort())
        .arg(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3"));
  }
  quint16 port() const { return server_.serverPort(); }
  QStringList targets;

 private:
  void answer(QTcpSocket* socket) {
    // A request may arrive in pieces, so its bytes are gathered per socket until the blank line
    // that ends the headers. Clearing them afterwards lets the next request on the same connection
    // start fresh.
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    if (!data.contains("\r\n\r\n"))
      return;
    const QByteArray target = data.split(' ').value(1);
    data.clear();
    targets << QString::fromUtf8(target);
    const QUrl url(QStringLiteral("http://host") + QString::fromUtf8(target));
    const QString name = QUrlQuery(url).queryItemValue(QStringLiteral("name"));
    QByteArray reply;
    // The target is already recorded here, so a test can tell that the request arrived although no
    // reply follows.
    if (name == QLatin1String("silent"))
      return;
    if (name.startsWith(QLatin1String("hops")) && name.mid(4).toInt() > 0) {
      // Removing the name and adding it again moves it to the end: "name=hops3&lang=DE&type=MAC"
      // redirects to "lang=DE&type=MAC&name=hops2". The redirect test expects this order in the
      // last target.
      QUrlQuery next(url);
      next.removeAllQueryItems(QStringLiteral("name"));
      next.addQueryItem(QStringLiteral("name"), QStringLiteral("hops%1").arg(name.mid(4).toInt() - 1));
      reply = "HTTP/1.1 302 Found\r\nLocation: /videos?" + next.toString(QUrl::FullyEncoded).toUtf8() +
              "\r\nContent-Length: 0\r\n\r\n";
    } else if (name == QLatin1String("loop")) {
      reply = "HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n";
    } else if (name == QLatin1String("auth")) {
      reply = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"videos\"\r\nContent-Length: 0\r\n\r\n";
    } else {
      reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 10\r\n\r\nvideo page";
    }
    socket->write(reply);
  }

  QTcpServer server_;
  std::map<QTcpSocket*, QByteArray> pending_;
};

bool waitUntil(const std::function<bool()>& done, int milliseconds = 15000) {
  return vdt::test::runEventsUntil(done, milliseconds);
}

// The condition is never met, so events run for the full time. Tests use this to give an unwanted
// request or box the chance to appear before they check that none did.
void runEventsFor(int milliseconds) {
  vdt::test::runEventsUntil([] { return false; }, milliseconds);
}

void useProgramSettings(const QString& videoAddressTemplate = QString()) {
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto Display"));
  // A null text leaves VideoURL unset, so the built-in template applies; an empty but non-null
  // text would be stored.
  if (!videoAddressTemplate.isNull())
    OndranaSettings::instance()->setValue(QStringLiteral("VideoURL"), videoAddressTemplate);
}

const char kServerProblem[] =
    "There was a problem connecting to Korvel servers. Please try again later. Training videos can be also found on "
    "the Qe solutions DVD.";

} // namespace

TEST(VideoLink, LanguageOfTheAddress) {
  useProgramSettings();
  struct Case {
    const char* locale;
    const char* preferred;
    const char* language;
  };
  for (const Case& c : {Case{"de_DE", "de-DE", "DE"}, Case{"en_US", "en-US", "EN"}, Case{"fr_FR", "fr-FR", "FR"},
                        Case{"zh_TW", "zh-Hant-TW", "zh-cht"}, Case{"zh_CN", "zh-Hans-CN", "zh-chs"}}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    QSettings().setValue(QStringLiteral("AppleLanguages"), QStringList{QString::fromLatin1(c.preferred)});
    EXPECT_EQ(VideoLink::videoLanguage(), QString::fromLatin1(c.language)) << c.locale;
  }
  // AppleLanguages still holds zh-Hans-CN from the last case, yet DE is expected: for a German
  // locale the locale decides, not that list.
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  EXPECT_EQ(VideoLink::instance(nullptr)->videoAddress(QStringLiteral("Intro")),
            QStringLiteral("http://videos.korvel.example/videos?name=Intro&lang=DE&type=MAC&product=WUSKAN"));
}

TEST(VideoLink, TemplateMarkersAreFilledInOnePass) {
  struct Case {
    const char* addressTemplate;
    const char* address;
  };
  // The name "a%2b" itself contains "%2", which a second pass would turn into "aDEb". Markers also
  // keep their own meaning when one is missing: without %1, %2 is still the language, where
  // QString::arg would put the name there. An unknown marker such as %4 and a lone "%" stay as
  // they are.
  for (const Case& c : {Case{"http://v/?n=%1&l=%2&t=%3", "http://v/?n=a%2b&l=DE&t=MAC"},
                        Case{"http://v/?l=%2&t=%3", "http://v/?l=DE&t=MAC"},
                        Case{"http://v/%4/%3%1", "http://v/%4/MACa%2b"}, Case{"http://v/plain", "http://v/plain"},
                        Case{"100%", "100%"}}) {
    EXPECT_EQ(VideoLink::fillAddressTemplate(QString::fromLatin1(c.addressTemplate), QStringLiteral("a%2b"),
                                             QStringLiteral("DE"), QStringLiteral("MAC")),
              QString::fromLatin1(c.address))
        << c.addressTemplate;
  }
}

TEST(VideoLink, VideoUrlSettingReplacesTheTemplate) {
  useProgramSettings(QStringLiteral("http://mirror.example/watch?v=%1&platform=%3"));
  QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
  // The template has no %2, so the French locale leaves no trace, and the product part of the
  // built-in address is gone too.
  EXPECT_EQ(VideoLink::instance(nullptr)->videoAddress(QStringLiteral("Intro")),
            QStringLiteral("http://mirror.example/watch?v=Intro&platform=MAC"));
}

TEST(VideoLink, PlayVideoOpensTheAddressWithoutAskingTheServer) {
  VideoServer server;
  useProgramSettings(server.addressTemplate());
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  VideoUrlCatcher browser;
  RecordingPresenter boxes;
  VideoLink::instance(nullptr)->playVideo(QStringLiteral("ok"));
  // No events have run yet, so the address must have been opened within the playVideo call itself.
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0],
            QUrl(QStringLiteral("http://127.0.0.1:%1/videos?name=ok&lang=DE&type=MAC").arg(server.port())));
  runEventsFor(100);
  EXPECT_TRUE(server.targets.isEmpty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(VideoLink, RedirectsAreFollowedAndTheFirstAddressOpened) {
  VideoServer server;
  useProgramSettings(server.addressTemplate());
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  VideoUrlCatcher browser;
  RecordingPresenter boxes;
  VideoLink* link = VideoLink::instance(nullptr);
  // The second round uses exactly the permitted number of redirects, which must still succeed; the
  // next test goes one beyond it.
  for (const int hops : {3, NetworkLaunchManager::kMaximumRedirects}) {
    server.targets.clear();
    browser.opened.clear();
    const QString name = QStringLiteral("hops%1").arg(hops);
    link->requestVideo(name);
    EXPECT_TRUE(link->progressDialog()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !browser.opened.empty(); })) << hops;
    // Each redirect costs one more request: hops3 is asked for as hops3, hops2, hops1 and hops0,
    // which makes four.
    EXPECT_EQ(server.targets.size(), hops + 1);
    EXPECT_EQ(server.targets.first(), QStringLiteral("/videos?name=%1&lang=DE&type=MAC").arg(name));
    EXPECT_EQ(server.targets.last(), QStringLiteral("/videos?lang=DE&type=MAC&name=hops0"));
    ASSERT_EQ(browser.opened.size(), 1u);
    // The browser gets the address first asked for, not the one where the redirects ended.
    EXPECT_EQ(browser.opened[0], QUrl(link->videoAddress(name)));
    EXPECT_FALSE(link->progressDialog()->isVisible());
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(VideoLink, EndlessRedirectsStopAfterTenAndReportFailure) {
  VideoServer server;
  useProgramSettings(server.addressTemplate());
  VideoUrlCatcher browser;
  RecordingPresenter boxes;
  for (const char* name : {"loop", "hops11"}) {
    server.targets.clear();
    boxes.shown.clear();
    VideoLink::instance(nullptr)->requestVideo(QString::fromLatin1(name));
    ASSERT_TRUE(waitUntil([&] { return !boxes.shown.empty(); })) << name;
    // A request or box too many would arrive only after the first box, so events run on before
    // both are counted.
    runEventsFor(100);
    // The first request is not a redirect, hence the 1. With a limit of ten, hops11 gets as far as
    // hops1, whose redirect is no longer followed.
    EXPECT_EQ(server.targets.size(), 1 + NetworkLaunchManager::kMaximumRedirects) << name;
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, MessagePresenter::Kind::Information);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(kServerProblem));
  }
  EXPECT_TRUE(browser.opened.empty());
}

TEST(VideoLink, RefusedConnectionOrCredentialsReportFailure) {
  VideoServer server;
  quint16 closedPort = 0;
  {
    // Listening for a moment yields a free port; the end of the block closes it again, so a
    // connection to it is refused.
    QTcpServer gone;
    gone.listen(QHostAddress::LocalHost);
    closedPort = gone.serverPort();
  }
  useProgramSettings(server.addressTemplate());
  VideoUrlCatcher browser;
  RecordingPresenter boxes;
  VideoLink* link = VideoLink::instance(nullptr);
  link->requestVideo(QStringLiteral("auth"));
  ASSERT_TRUE(waitUntil([&] { return boxes.shown.size() == 1; }));
  EXPECT_EQ(boxes.shown[0].text, QString::fromLatin1(kServerProblem));

  // The stored address is the one asked for; a refused one fails the same way.
  NetworkLaunchManager::request(NetworkLaunchManager::sharedManager(),
                                QStringLiteral("http://127.0.0.1:%1/videos").arg(closedPort), link,
                                SLOT(onVideoRequestFinished(bool)));
  // The boxes are not cleared after the credentials failure, so this failure is the second entry.
  ASSERT_TRUE(waitUntil([&] { return boxes.shown.size() == 2; }));
  EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Error"));
  EXPECT_TRUE(browser.opened.empty());
  EXPECT_FALSE(link->progressDialog()->isVisible());
}

TEST(VideoLink, CancellingShowsNoMessageAndALaterRequestWorks) {
  VideoServer server;
  useProgramSettings(server.addressTemplate());
  VideoUrlCatcher browser;
  RecordingPresenter boxes;
  VideoLink* link = VideoLink::instance(nullptr);
  link->requestVideo(QStringLiteral("silent"));
  // Cancelling has to hit a request that is under way, so the test waits until the server has seen
  // it.
  ASSERT_TRUE(waitUntil([&] { return server.targets.size() == 1; }));
  QPushButton* cancel = link->progressDialog()->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  runEventsFor(300);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(browser.opened.empty());
  EXPECT_FALSE(link->progressDialog()->isVisible());

  // The cancelled request must leave nothing behind in the shared VideoLink that would stop or
  // silence this one.
  link->requestVideo(QStringLiteral("ok"));
  ASSERT_TRUE(waitUntil([&] { return !browser.opened.empty(); }));
  EXPECT_TRUE(boxes.shown.empty());
}

#include "VideoLinkTest.moc"
