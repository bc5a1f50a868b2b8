#pragma once

#include <string>

// Stand-in for the server report of diamond changes until the history log exists: it writes one log
// line per report and sends nothing.
class HistoryManagerSeam {
  public:
    static void InsertDiamond(const std::string& typeName, int typeId, int addNum, int restNum, int debug);
};
