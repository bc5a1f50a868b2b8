#pragma once

#include <string>

// Stand-in for sending the install referrer to the backend after a login. The referrer comes from the
// phone's store plug-in, which the desktop build does not have, so this only writes one log line.
class InstallReferrerRegistration {
  public:
    static void Register(const std::string& generateId);
};
