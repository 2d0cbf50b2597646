#pragma once
// Where the command's output goes (stdout, the trace's file, the event file): a stream over a
// file descriptor that keeps the cause of the first failed write (a full disk, a closed pipe),
// so lost output is reported as such, with its reason, instead of leaving something that looks
// whole. Writes go out in blocks; a stream that has failed takes nothing more.
#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace app {

class Output : public std::ostream {
 public:
  // Writes to an open descriptor, closing it at the end only when `owned`. `name` is the file as
  // messages show it ("stdout", a path), `what` what goes into it ("the trace").
  Output(int fd, bool owned, std::string name, std::string what);
  // A file created, or emptied, for writing; throws CommandError "PATH: cannot write WHAT: CAUSE"
  // (a folder in the way, a missing folder, no permission).
  static std::unique_ptr<Output> create(const std::filesystem::path& file, std::string what);
  ~Output() override;

  // Throws CommandError naming the file and the cause once a write has failed.
  void check() const;
  // Flushes and closes (if owned); throws CommandError if that, or any write before, failed.
  void close();

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd);
    int error() const { return error_; }  // errno of the first failed write, else 0
    void failWith(int error) { error_ = error_ ? error_ : error; }

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    bool drain();
    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> block_;
  };

  Buffer buffer_;
  int fd_;
  bool owned_;
  std::string name_, what_;
};

// Throws CommandError if writes to `out` have failed: with the file and the cause when it is an
// Output, as the command's stdout is.
void requireWritten(const std::ostream& out);

}  // namespace app
