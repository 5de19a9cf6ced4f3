// Runs the built brevant-calc with arguments and an optional standard input,
// and collects its exit status, standard output and standard error.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string scratchPath(const std::string& name) {
    return ::testing::TempDir() + "brevant_cli_" + std::to_string(::getpid()) + "_" + name;
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Standard output goes to a scratch file, or to outTo when given (such as
// /dev/full); out is then empty. Standard input is the input, or inFd when
// given (such as a socket).
inline CliRun runCli(const std::vector<std::string>& args, const std::string& input = {},
                     const std::string& outTo = {}, int inFd = -1) {
    const std::string inPath = scratchPath("stdin"), errPath = scratchPath("stderr");
    const std::string outPath = outTo.empty() ? scratchPath("stdout") : outTo;
    writeFile(inPath, input);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (inFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, inFd, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<char*> argv{const_cast<char*>(BREVANT_CALC_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    CliRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, BREVANT_CALC_PATH, &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        if (waitpid(pid, &wstatus, 0) == pid)
            run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (outTo.empty()) {
        run.out = readFile(outPath);
        std::remove(outPath.c_str());
    }
    run.err = readFile(errPath);
    std::remove(inPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

inline std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// brevant-calc on both ends of pipes, as a script drives it: write some
// input, then wait for output, with a bound on the wait so that a program
// that holds its output back fails the test instead of hanging it.
class CliPipe {
public:
    explicit CliPipe(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<char*> argv{const_cast<char*>(BREVANT_CALC_PATH)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, BREVANT_CALC_PATH, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~CliPipe() {
        closeInput();
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fromChild_ >= 0) ::close(fromChild_);
    }
    CliPipe(const CliPipe&) = delete;
    CliPipe& operator=(const CliPipe&) = delete;

    bool started() const { return pid_ > 0; }

    void write(const std::string& text) {
        if (toChild_ >= 0) (void)!::write(toChild_, text.data(), text.size());
    }
    void closeInput() {
        if (toChild_ >= 0) ::close(toChild_);
        toChild_ = -1;
    }

    // Reads until the output holds this many lines in all or the wait runs
    // out; returns all output so far.
    const std::string& waitForLines(std::size_t lines, std::chrono::milliseconds bound) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (static_cast<std::size_t>(std::count(output_.begin(), output_.end(), '\n')) < lines) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fromChild_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[4096];
            const ssize_t n = ::read(fromChild_, buffer, sizeof buffer);
            if (n <= 0) break;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
        return output_;
    }

    // Ends the input and waits, within the bound, for the exit status; -1
    // when the program has not ended by then.
    int finish(std::chrono::milliseconds bound) {
        closeInput();
        waitForLines(static_cast<std::size_t>(-1), bound);  // reads to the end of the output
        const auto end = std::chrono::steady_clock::now() + bound;
        while (pid_ > 0) {
            int wstatus = 0;
            if (::waitpid(pid_, &wstatus, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
            }
            if (std::chrono::steady_clock::now() > end) break;
            ::usleep(10000);
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string output_;
};
