// The exported profile creator: copies the patches, runs a build or an
// optimisation on a worker thread and reports begin, progress and one end
// through the caller's callback record, by way of the host's dispatcher.

#include "VantorPrinting.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "creator/ProfileBuilder.h"
#include "creator/Readings.h"
#include "printer/PrinterParams.h"
#include "science/Adaptation.h"
#include "strings/UniString.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace vantor {

namespace {

std::atomic<KvCallbackDispatcher> gDispatcher{nullptr};

void runTask(void* context) {
  std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(context));
  (*task)();
}

// Hands a report to the host's dispatcher, or runs it here without one.
void deliver(std::function<void()> report) {
  if (KvCallbackDispatcher d = gDispatcher.load()) {
    d(&runTask, new std::function<void()>(std::move(report)));
  } else {
    report();
  }
}

struct BuildJob {
  std::atomic<bool> cancelled{false};
  std::atomic<bool> running{false};
  std::atomic<bool> done{false};
  std::atomic<bool> started{false};
  KvProfileCreatorCallbacks callbacks{};
};

class ProfileCreator : public TypedObject<Kind::ProfileCreator> {
 public:
  std::vector<creator::Sample> samples;
  // The spectral readings among the measurements (null for the others), for
  // builds under a viewing illuminant.
  std::vector<std::shared_ptr<const Color>> spectra;
  int64_t inputError = KV_OK;  // what was wrong with the patches, if anything
  std::string path;
  std::shared_ptr<BuildJob> job = std::make_shared<BuildJob>();
  std::mutex mutex;
  std::thread worker;

  ~ProfileCreator() override {
    job->cancelled = true;
    if (worker.joinable()) {
      if (worker.get_id() == std::this_thread::get_id())
        worker.detach();  // released from its own end report
      else
        worker.join();
    }
  }

  // Starts `work` on the worker; false when a run has already started.
  bool start(std::function<int64_t(const creator::BuildContext&)> work) {
    std::lock_guard lock(mutex);
    bool expected = false;
    if (!job->started.compare_exchange_strong(expected, true))
      return false;
    job->running = true;
    std::shared_ptr<BuildJob> j = job;
    worker = std::thread([j, work = std::move(work)] {
      const KvProfileCreatorCallbacks cb = j->callbacks;
      if (cb.didBegin)
        deliver([cb] { cb.didBegin(cb.user); });
      double last = -1;
      creator::BuildContext ctx;
      ctx.cancelled = &j->cancelled;
      ctx.progress = [&last, cb](double f) {
        if (cb.didUpdate && (f >= last + 0.01 || (f >= 1.0 && last < 1.0))) {
          last = f;
          deliver([cb, f] { cb.didUpdate(cb.user, f); });
        }
      };
      int64_t status;
      try {
        status = work(ctx);
      } catch (const creator::Cancelled&) {
        status = KV_BUILD_CANCELLED;
      } catch (const Error& e) {
        status = e.code() != 0 ? e.code() : int64_t{KV_ERR_FAILURE};
      } catch (const std::bad_alloc&) {
        status = KV_ERR_MEM_ALLOC;
      } catch (...) {
        status = KV_ERR_UNEXPECTED_EXCEPTION;
      }
      if (status == KV_OK && j->cancelled)
        status = KV_OK;  // finished before the cancel took effect: the profile is there
      j->running = false;
      j->done = true;
      if (cb.didEnd)
        deliver([cb, status] { cb.didEnd(cb.user, status); });
    });
    return true;
  }
};

using creator::BuildViewing;
using creator::readPatch;
using creator::spectralCopy;
using creator::viewReadings;

template <typename R, typename F>
R withCreator(KvHandle h, R fallback, F&& f) {
  return quiet<R>(fallback, [&] { return f(*handles().get<ProfileCreator>(h)); });
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT void KvSetCallbackDispatcher(KvCallbackDispatcher dispatcher) { gDispatcher = dispatcher; }

KV_EXPORT KvHandle KvProfileCreatorCreate(const KvHandle* targets, const KvHandle* measurements,
                                          KvHandle outputPath, int32_t count,
                                          const KvProfileCreatorCallbacks* callbacks) {
  return quiet<KvHandle>(0, [&]() -> KvHandle {
    if (count < 0 || !callbacks || (count > 0 && (!targets || !measurements)))
      return 0;
    auto creator = std::make_shared<ProfileCreator>();
    creator->path = stringText(outputPath);
    creator->job->callbacks = *callbacks;
    if (creator->path.empty())
      creator->inputError = KV_ERR_FILE_CREATE;
    creator->samples.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && creator->inputError == KV_OK; ++i) {
      try {
        creator->samples.push_back(readPatch(targets[i], measurements[i]));
        creator->spectra.push_back(spectralCopy(measurements[i]));
      } catch (const Error& e) {
        creator->inputError = e.code();
      }
    }
    return handles().add(std::move(creator));
  });
}

KV_EXPORT uint8_t KvProfileCreatorBuildProfileAsync(KvHandle h, KvHandle params) {
  return quiet<uint8_t>(0, [&]() -> uint8_t {
    auto creator = handles().get<ProfileCreator>(h);
    int64_t settingsError = KV_OK;
    BuildViewing viewing;
    creator::BuildSettings settings = handles().visit<PrinterParams>(params, [&](const PrinterParams& p) {
      // The measurements are CMYK: parameters of another printer, or an ink
      // limit of one, do not fit them.
      const auto fits = [](int32_t space) { return space == KV_CS_CMYK || space == KV_CS_NONE; };
      if (!fits(p.colorSpace) || (p.inkLimit && !fits(p.inkLimitSpace)))
        settingsError = KV_ERR_COLORSPACE_MISMATCH;
      viewing = creator::viewingOf(p);
      creator::BuildSettings s = creator::settingsOf(p);
      // The spectral readings are adapted from the viewing white to D50:
      // the profile says so ('chad'), as the other printer builds do.
      s.chad = creator::adaptationMatrix(viewing, creator->spectra);
      return s;
    });
    const int64_t inputError = creator->inputError != KV_OK ? creator->inputError : settingsError;
    return creator->start([samples = creator->samples, spectra = creator->spectra, viewing, settings, inputError,
                           path = creator->path](const creator::BuildContext& ctx) mutable -> int64_t {
      if (inputError != KV_OK)
        return inputError;
      viewReadings(samples, spectra, viewing);
      return creator::buildPrinterProfile(samples, settings, path, ctx);
    }) ? 1 : 0;
  });
}

KV_EXPORT uint8_t KvProfileCreatorOptimizeProfileAsync(KvHandle h, KvHandle profilePath) {
  return quiet<uint8_t>(0, [&]() -> uint8_t {
    auto creator = handles().get<ProfileCreator>(h);
    const std::string source = stringText(profilePath);
    const int64_t inputError = creator->inputError;
    return creator->start([samples = creator->samples, source, inputError,
                           path = creator->path](const creator::BuildContext& ctx) -> int64_t {
      if (inputError != KV_OK)
        return inputError;
      return creator::optimizePrinterProfile(samples, source, path, ctx);
    }) ? 1 : 0;
  });
}

KV_EXPORT void KvProfileCreatorCancel(KvHandle h) {
  withCreator<int>(h, 0, [](ProfileCreator& c) {
    if (c.job->running)
      c.job->cancelled = true;
    return 0;
  });
}

KV_EXPORT uint8_t KvProfileCreatorIsCancelled(KvHandle h) {
  return withCreator<uint8_t>(h, 0, [](ProfileCreator& c) { return c.job->cancelled ? 1 : 0; });
}

KV_EXPORT uint8_t KvProfileCreatorIsDone(KvHandle h) {
  return withCreator<uint8_t>(h, 0, [](ProfileCreator& c) { return c.job->done ? 1 : 0; });
}

KV_EXPORT uint8_t KvProfileCreatorIsRunning(KvHandle h) {
  return withCreator<uint8_t>(h, 0, [](ProfileCreator& c) { return c.job->running ? 1 : 0; });
}

KV_EXPORT uint8_t KvProfileCreatorRelease(KvHandle h) {
  return quiet<uint8_t>(0, [&] { return handles().release(h, Kind::ProfileCreator) ? 1 : 0; });
}

} // extern "C"
