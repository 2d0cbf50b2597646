/*
 * An output stream over a file descriptor that remembers why a write failed. Text collects in a
 * fixed block, which drain() writes out when it is full or the stream is flushed. An error stops
 * further writes, and check() turns it into a CommandError. check() doesn't flush, so flush() or
 * close() must come first for the last text to be covered.
 */
#include "app/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "app/errors.h"

namespace app {
namespace {

std::string causeOf(int error) { return std::generic_category().message(error); }

}  // namespace

Output::Buffer::Buffer(int fd) : fd_(fd) { setp(block_.data(), block_.data() + block_.size()); }

Output::Buffer::int_type Output::Buffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int Output::Buffer::sync() { return drain() ? 0 : -1; }

bool Output::Buffer::drain() {
  // write() may take only part of the block, so the loop goes on from where it stopped. A return
  // of 0 counts as EIO, or the loop might never end.
  for (const char* p = pbase(); !error_ && p < pptr();) {
    const ssize_t n = ::write(fd_, p, static_cast<size_t>(pptr() - p));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) failWith(n < 0 ? errno : EIO);
    else p += n;
  }
  setp(block_.data(), block_.data() + block_.size());
  return !error_;
}

Output::Output(int fd, bool owned, std::string name, std::string what)
    : std::ostream(nullptr), buffer_(fd), fd_(fd), owned_(owned), name_(std::move(name)), what_(std::move(what)) {
  // The base is built before buffer_ and so starts with a null buffer; attaching the real one also
  // clears the bad state this set.
  rdbuf(&buffer_);
}

std::unique_ptr<Output> Output::create(const std::filesystem::path& file, std::string what) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw CommandError(fmt::format("{}: cannot write {}: {}", file.string(), what, causeOf(errno)));
  return std::make_unique<Output>(fd, true, file.string(), std::move(what));
}

Output::~Output() {
  if (fd_ < 0) return;
  // An error here goes unreported; call close() first to hear of it.
  flush();
  if (owned_) ::close(fd_);
}

void Output::check() const {
  if (const int error = buffer_.error())
    throw CommandError(fmt::format("{}: writing {} failed: {}; what was written is incomplete", name_, what_,
                                   causeOf(error)));
  if (!*this) throw CommandError(fmt::format("{}: writing {} failed; what was written is incomplete", name_, what_));
}

void Output::close() {
  if (fd_ < 0) return check();
  flush();
  if (owned_ && ::close(fd_) != 0) buffer_.failWith(errno);  // a delayed write error shows here
  // Cleared before check() can throw, so the destructor won't close the descriptor again.
  fd_ = -1;
  check();
}

void requireWritten(const std::ostream& out) {
  if (const auto* output = dynamic_cast<const Output*>(&out)) return output->check();
  if (!out) throw CommandError("writing the output failed; what was written is incomplete");
}

}  // namespace app
