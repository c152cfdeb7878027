#pragma once
// One profile build as the profile-building thread runs it. A job is made on
// the user-interface thread at the build's start, from copies of what it
// needs, and runs once on the building thread; it reads no page, page model
// or global meanwhile, so what a page changes after the start is not built.

#include <QString>

class ProfileBuildJob {
 public:
  virtual ~ProfileBuildJob() = default;

  // Builds on the building thread: the build's result; `status` receives
  // the engine status the build wrote (0 when it wrote none).
  virtual bool run(int& status) = 0;
  // The error text the build left for the user; read after the end.
  virtual QString errorText() const { return QString(); }
};
