#pragma once
// Connections a page makes together and undoes together (when it is shown
// and hidden), written once as a list through the checked helpers.

#include "common/ConnectionHelpers.h"

#include <vector>

struct NamedConnection {
  const QObject* sender;
  const char* signal;
  const QObject* receiver;
  const char* method;
};

inline void connectAll(const std::vector<NamedConnection>& connections) {
  for (const NamedConnection& c : connections)
    assertConnect(c.sender, c.signal, c.receiver, c.method);
}

inline void disconnectAll(const std::vector<NamedConnection>& connections) {
  for (const NamedConnection& c : connections)
    assertDisconnect(c.sender, c.signal, c.receiver, c.method);
}
