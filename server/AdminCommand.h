#pragma once

#include <cstdint>
#include <functional>

#include <iosfwd>
#include <string>
#include <vector>

namespace bwserver {

// The operator's commands (`boardwright-server admin ...`): operator files, single entries and presents.
class AdminCommand {
  public:
    // The time a present granted without --start starts at, in Unix seconds.
    using Clock = std::function<std::int64_t()>;

    // Runs one command given its arguments (after "admin"); returns the process exit code. Without a
    // clock, "now" is the system clock.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const Clock& clock = {});
    static void PrintUsage(std::ostream& out);
};

}  // namespace bwserver
