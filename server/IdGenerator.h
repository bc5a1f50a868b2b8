#pragma once

#include <string>

namespace bwserver {

// Random identifiers handed to players, drawn from libsodium's generator.
class IdGenerator {
  public:
    // The secret player key: 32 lowercase hex digits (128 random bits).
    static std::string GenerateId();
    // The public id shown in support mails: 10 characters from an alphabet without look-alike letters.
    static std::string PublicId();
};

}  // namespace bwserver
