#pragma once

#include <string>

// Stand-in for the server report of watched videos until the history log exists: it writes one log
// line per report and sends nothing.
class VideoHistorySeam {
  public:
    static void InsertVideo(const std::string& typeName, int typeId);
};
