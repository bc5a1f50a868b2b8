/*
 * Runs the game as a child process with both output streams on pipes and collects what arrives.
 * The constructor forks; Wait or KillAfter then pumps the pipes until they close or time is up,
 * and reaps the child, which fixes its status. The pipes have to be read while the child runs,
 * because a full pipe would block its writes. The destructor kills and reaps a child not yet
 * reaped, so no zombie stays behind.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& args, int uid) {
    int outPipe[2], errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return;
    started_ = Clock::now();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The group goes first: once the user id is given up, the process has no right to change
        // its group.
        if (uid >= 0 && (::setgid(static_cast<gid_t>(uid)) != 0 || ::setuid(static_cast<uid_t>(uid)) != 0))
            ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        Reap(true);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
}

bool GameProcess::Pump(Clock::time_point until) {
    while (out_ >= 0 || err_ >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return true;
        // poll skips a negative descriptor and sets its revents to 0, so a closed pipe can stay in
        // the array.
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left)) <= 0) continue;
        char buffer[65536];
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(fds[i].fd);
                (i == 0 ? out_ : err_) = -1;
                continue;
            }
            if (i == 1) {
                errors_.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            // A read can end inside a line: "ab\ncd" gives the line "ab" and keeps "cd" until its
            // newline comes.
            partial_.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
                lines_.push_back({Clock::now(), partial_.substr(0, end)});
                partial_.erase(0, end + 1);
            }
        }
    }
    return false;
}

int GameProcess::Reap(bool block) {
    if (reaped_) return status_;
    int raw = 0;
    // A child still running also gives 0, so callers tell the two apart by reaped_.
    if (::waitpid(pid_, &raw, block ? 0 : WNOHANG) != pid_) return 0;
    reaped_ = true;
    // Exit code 3 gives 3, death by SIGKILL gives -9.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    return status_;
}

int GameProcess::Wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return -1;
    if (Pump(Clock::now() + limit)) ::kill(pid_, SIGKILL);
    return Reap(true);
}

bool GameProcess::KillAfter(std::chrono::milliseconds delay) {
    if (pid_ <= 0) return false;
    Pump(Clock::now() + delay);
    Reap(false);
    const bool running = !reaped_;
    if (running) ::kill(pid_, SIGKILL);
    // Collects what was still in the pipes at the kill, for five seconds at most.
    Pump(Clock::now() + std::chrono::seconds(5));
    Reap(true);
    return running;
}
