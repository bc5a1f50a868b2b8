#pragma once

#include <string>

namespace Orrin {

// Random (version 4) GUIDs in their usual hyphenated lower-case form, for naming one-off objects.
class Guid {
  public:
    static std::string NewText();
};

}  // namespace Orrin
