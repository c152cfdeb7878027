/*
 * Gives the observer interface its default constructor and its virtual destructor.
 */
#include "core/ILogMessageObserver.h"

ILogMessageObserver::ILogMessageObserver() = default;
ILogMessageObserver::~ILogMessageObserver() = default;
