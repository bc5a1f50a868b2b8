#pragma once

// Stand-in for the server backup of the save data until it exists: it writes one log line and sends
// nothing. The next real backup carries whatever changed.
class SaveBackupSeam {
  public:
    static void Save(bool restore);
};
