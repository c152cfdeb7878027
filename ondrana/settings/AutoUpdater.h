#pragma once
// Hands the update feed to the update framework Nocto (bound by name in the
// bundle's Frameworks folder) and asks it to check. Fetching, comparing and
// the update windows are the framework's.

#include <cstdint>

class AutoUpdater {
 public:
  AutoUpdater();
  virtual ~AutoUpdater();

  // Initialises the framework with the setting "UpdateServer" when it is set
  // and shorter than kMaximumAddressBytes in UTF-8, else with the
  // edition's feed, which the caller gives and which lives as long as the
  // process (the framework may keep the address). False (and one line in
  // the general log) when the framework refuses. A missing framework raises
  // vdt::binder::FunctionNotFoundException.
  bool initialize(const char* editionFeed);

  // userAsked: true from the landing page's button, false at start-up.
  void checkForUpdates(bool userAsked);

  static constexpr int kMaximumAddressBytes = 10240;
};
