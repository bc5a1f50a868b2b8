#pragma once

// The economy screens' way to the server backup of the save data: a fire-and-forget backup.
class SaveBackupSeam {
  public:
    static void Save(bool restore);
};
