#pragma once
// The scanner log: every line of scanner profiling, from any thread (the
// logger serialises lines).

class Logger;

Logger* scannerLog();
