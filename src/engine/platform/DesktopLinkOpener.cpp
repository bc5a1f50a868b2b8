#include "engine/platform/DesktopLinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LinkPolicy.h"

extern char** environ;

namespace eng {
namespace {

// The opener returns when the browser or mail app has taken the link (or runs as long as it does); it
// is waited for on a thread of its own so that it leaves no zombie and never holds up a frame.
void ReapInBackground(pid_t child) {
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool DesktopLinkOpener::Open(const std::string& url) {
    if (!LinkPolicy::Allows(url)) {
        Log::Warning("Link refused (only http, https and mailto addresses are opened): " +
                     LinkPolicy::Printable(url));
        return false;
    }
    std::string program = program_;
    std::string argument = url;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int failure = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        Log::Warning("Could not start " + program_ + " to open a link: " + std::strerror(failure));
        return false;
    }
    ReapInBackground(child);
    Log::Info("Open link: " + LinkPolicy::Printable(url));
    return true;
}

}  // namespace eng
