#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace bwserver {

// The operator's commands (`boardwright-server admin ...`): operator files, single entries and presents.
class AdminCommand {
  public:
    // Runs one command given its arguments (after "admin"); returns the process exit code.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void PrintUsage(std::ostream& out);
};

}  // namespace bwserver
