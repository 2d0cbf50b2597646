/*
 * Sends what is logged through log() to one in-memory sink, made on first use, which the other
 * functions read, clear or set to echo.
 */
#include "platform/core/log.h"

#include <deque>
#include <iostream>
#include <mutex>

#include <spdlog/sinks/base_sink.h>

namespace engine {
namespace {

constexpr size_t kKept = 10000;

// null_mutex locks nothing, so logging has to stay on one thread.
class MemorySink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  std::deque<std::string> lines;
  size_t total = 0;
  bool echo = false;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::string text(msg.payload.data(), msg.payload.size());
    // Warnings and worse go to stderr even with echo off.
    if (echo || msg.level >= spdlog::level::warn) std::cerr << text << '\n';
    lines.push_back(std::move(text));
    if (lines.size() > kKept) lines.pop_front();
    // Counts dropped lines too: after 10,005 lines since the last clear, 10,000 are kept and total
    // is 10,005.
    ++total;
  }
  void flush_() override {}
};

struct Logging {
  std::shared_ptr<MemorySink> sink = std::make_shared<MemorySink>();
  spdlog::logger logger{"isledrop", sink};
  Logging() { logger.set_level(spdlog::level::info); }
};

Logging& logging() {
  static Logging instance;
  return instance;
}

}  // namespace

spdlog::logger& log() { return logging().logger; }

std::vector<std::string> logLines() {
  const auto& lines = logging().sink->lines;
  return {lines.begin(), lines.end()};
}

size_t logLineCount() { return logging().sink->total; }

void clearLog() {
  logging().sink->lines.clear();
  logging().sink->total = 0;
}

void setLogEcho(bool toStderr) { logging().sink->echo = toStderr; }

}  // namespace engine
