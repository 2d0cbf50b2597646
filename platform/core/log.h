#pragma once
// One sink for every log line: kept in memory for tests and summaries, echoed to stderr
// when asked.
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine {

spdlog::logger& log();

// The lines logged since the last clear, oldest first (the most recent 10 000).
std::vector<std::string> logLines();
size_t logLineCount();
void clearLog();
void setLogEcho(bool toStderr);

}  // namespace engine
