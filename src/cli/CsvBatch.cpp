#include "CsvBatch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace brevant::cli {

CsvBatch::CsvBatch(std::FILE* out, std::string emptyInput)
    : reader_([this](std::size_t column, std::string_view text) { onCell(column, text); },
              [this](std::size_t number, std::size_t cells) {
                  onRecord(number, cells);
                  // The write that fails is seen at the record that made it,
                  // not at the end of the input.
                  if (writer_.failed()) noteWriteFailure();
              }),
      writer_(out),
      emptyInput_(std::move(emptyInput)) {}

bool CsvBatch::feed(const char* data, std::size_t size) {
    if (!error_.empty()) return false;
    if (!reader_.feed(data, size) && error_.empty()) error_ = reader_.error();
    return error_.empty();
}

bool CsvBatch::finish() {
    if (error_.empty() && !reader_.finish()) error_ = reader_.error();
    if (error_.empty() && !headerRead_) error_ = emptyInput_;
    writer_.dropRecord();  // a record cut short by an error is not written
    if (!writer_.flush()) noteWriteFailure();
    return error_.empty();
}

bool CsvBatch::flushOutput() {
    if (!writer_.flush()) noteWriteFailure();
    return error_.empty();
}

void CsvBatch::stop(const std::string& why) {
    if (error_.empty()) error_ = why;
    reader_.stop(why);
}

void CsvBatch::noteWriteFailure() {
    if (error_.empty()) writeStopped_ = true;
    stop(std::string("cannot write the results: ") + std::strerror(writer_.writeError()));
}

std::string resultColumnInHeader(std::string_view name,
                                 std::span<const std::string_view> resultColumns) {
    std::string list;
    for (const auto each : resultColumns) list += (list.empty() ? "" : ", ") + std::string(each);
    return "the header names a column '" + std::string(name) +
           "', which is the name of a result column (" + list + "); rename it";
}

namespace {

// Reads the input by read(2), which returns what has come so far instead of
// waiting for a full buffer. Before a read that would wait, the rows written
// so far go out, so that a program on the other end of a pipe that writes a
// row and waits for its result gets it. A regular file never waits, and its
// output goes out in large blocks.
class Input {
public:
    explicit Input(int fd) : fd_(fd) {}

    bool wouldWait() const {
        pollfd p{fd_, POLLIN, 0};
        int ready;
        do ready = ::poll(&p, 1, 0);
        while (ready < 0 && errno == EINTR);
        return ready == 0;
    }

    // The bytes read, 0 at the end of the input, -1 on an error (errno).
    ssize_t read(char* buffer, std::size_t size) const {
        ssize_t n;
        do n = ::read(fd_, buffer, size);
        while (n < 0 && errno == EINTR);
        return n;
    }

private:
    int fd_;
};

}  // namespace

int readBatchInput(const std::string& path, CsvBatch& batch, std::FILE* err) {
    const bool standardInput = path == "-";
    const std::string shownName = standardInput ? "standard input" : path;
    int fd = STDIN_FILENO;
    if (!standardInput) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(err, "brevant-calc: cannot read %s: %s\n", shownName.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }
    struct Closer {
        int fd;
        bool owned;
        ~Closer() {
            if (owned) ::close(fd);
        }
    } closer{fd, !standardInput};

    const Input input(fd);
    std::vector<char> chunk(std::size_t{1} << 16);
    bool going = true;
    while (going) {
        if (input.wouldWait() && !batch.flushOutput()) break;
        const ssize_t n = input.read(chunk.data(), chunk.size());
        if (n < 0) {
            const int readErrno = errno;
            // The record being read is cut short: it is not written.
            batch.stop(std::string("cannot read ") + shownName + ": " + std::strerror(readErrno));
            batch.finish();
            std::fprintf(err, "brevant-calc: cannot read %s: %s\n", shownName.c_str(),
                         std::strerror(readErrno));
            return 2;
        }
        if (n == 0) break;
        going = batch.feed(chunk.data(), static_cast<std::size_t>(n));
    }
    if (!batch.finish() || !going) {
        // The input is named where the fault lies in it.
        if (!batch.errorInInput())
            std::fprintf(err, "brevant-calc: %s\n", batch.error().c_str());
        else
            std::fprintf(err, "brevant-calc: %s: %s\n", shownName.c_str(), batch.error().c_str());
        return 2;
    }
    return 0;
}

}  // namespace brevant::cli
