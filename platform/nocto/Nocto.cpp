/*
 * Holds one feed address and a tally of checks behind a mutex, and answers each check without
 * fetching anything. NoctoInitialize has to store an address before NoctoCheckForUpdates will
 * count a check. An interactive check also queues a message box on the application's thread, after
 * the lock is released. The hooks read, force or clear the same state.
 */
#define NOCTO_BUILDING
#include "Nocto.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

namespace {

constexpr int64_t kMinimumSettingsSize = int64_t(sizeof(NoctoSettingsHead));
constexpr int64_t kMaximumSettingsSize = int64_t(1) << 20;
constexpr std::size_t kMaximumAddressLength = 64 * 1024;

struct State {
  std::mutex mutex;
  // Empty until an initialisation succeeds; having a value is what counts as initialised.
  std::optional<std::string> feedUrl;
  int32_t lastCheckFlag = -1;
  int32_t checkCount = 0;
  int32_t forcedInitializeFailure = 0;
};

State& state() {
  static State s;
  return s;
}

// The one notice of an interactive check; a second check while it is open
// brings it to the front instead of stacking windows.
void showNoUpdateNotice() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app)
    return;  // no GUI in this process: nothing to show
  // The queued call runs from the event loop of the application's thread, even when the caller is
  // on that thread, so the check returns first and widgets are touched only there.
  QMetaObject::invokeMethod(
      app,
      [] {
        // Closing the box deletes it through WA_DeleteOnClose. The QPointer then turns null by
        // itself, and the next check builds a new box instead of using a dangling pointer.
        static QPointer<QMessageBox> notice;
        if (!notice) {
          const QString name = QCoreApplication::applicationName();
          notice = new QMessageBox(QMessageBox::Information, name.isEmpty() ? QStringLiteral("Updates") : name,
                                   QStringLiteral("No update is available."), QMessageBox::Ok);
          notice->setInformativeText(QStringLiteral(
              "This installation is kept up to date by your system's package manager."));
          notice->setObjectName(QStringLiteral("NoctoNoUpdateNotice"));
          notice->setAttribute(Qt::WA_DeleteOnClose);
          notice->setModal(false);
        }
        notice->show();
        notice->raise();
        notice->activateWindow();
      },
      Qt::QueuedConnection);
}

}  // namespace

extern "C" {

int32_t NoctoInitialize(const void* settings) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A forced code wins over everything else, so not even a null record is looked at.
  if (s.forcedInitializeFailure != 0)
    return s.forcedInitializeFailure;
  if (!settings)
    return kNoctoNoSettings;
  // The record may sit anywhere the caller likes: read it without assuming
  // alignment, and read past the size field only once it says there is more.
  NoctoSettingsHead head;
  std::memcpy(&head.size, settings, sizeof head.size);
  if (head.size < kMinimumSettingsSize || head.size > kMaximumSettingsSize)
    return kNoctoBadSettingsSize;
  std::memcpy(&head.feedUrl, static_cast<const char*>(settings) + offsetof(NoctoSettingsHead, feedUrl),
              sizeof head.feedUrl);
  if (!head.feedUrl)
    return kNoctoNoFeedAddress;
  // strnlen returns the limit itself when it meets no NUL, so the longest address accepted is
  // 65535 bytes.
  const std::size_t length = ::strnlen(head.feedUrl, kMaximumAddressLength);
  if (length == kMaximumAddressLength)
    return kNoctoFeedAddressTooLong;
  if (length == 0)
    return kNoctoNoFeedAddress;
  // The only write to the state; each refusal above has already returned, which is how the
  // previous address survives.
  s.feedUrl = std::string(head.feedUrl, length);
  return kNoctoOK;
}

int32_t NoctoCheckForUpdates(int32_t interactive) {
  State& s = state();
  {
    // This block ends the lock before the notice is queued, so no Qt call runs under the mutex.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.feedUrl)
      return kNoctoNotInitialized;
    s.lastCheckFlag = interactive;
    ++s.checkCount;
  }
  // Nothing is fetched: updates come from the system's package manager.
  if (interactive != 0)
    showNoUpdateNotice();
  return kNoctoNoUpdateAvailable;
}

int32_t NoctoCopyFeedAddress(char* buffer, int32_t capacity) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.feedUrl)
    return -1;
  if (buffer && capacity > 0) {
    // One byte is kept for the NUL: with capacity 8 and a 35-byte address, n is 7 and the
    // terminator lands at index 7.
    const std::size_t n = std::min(s.feedUrl->size(), std::size_t(capacity) - 1);
    std::memcpy(buffer, s.feedUrl->data(), n);
    buffer[n] = '\0';
  }
  return int32_t(s.feedUrl->size());
}

int32_t NoctoLastCheckFlag(void) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.lastCheckFlag;
}

int32_t NoctoCheckCount(void) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.checkCount;
}

void NoctoTestSetInitializeFailure(int32_t code) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.forcedInitializeFailure = code;
}

void NoctoTestReset(void) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.feedUrl.reset();
  s.lastCheckFlag = -1;
  s.checkCount = 0;
  s.forcedInitializeFailure = 0;
}

}  // extern "C"
