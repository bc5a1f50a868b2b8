/*
 * Finds the server's secret key. Resolve takes a non-empty setting first, then the key file, and
 * creates a new key only when the file does not exist and the store holds no digests. Load returns
 * empty just for a file that does not exist; failing to open, read or parse it throws, so a
 * damaged file is not mistaken for a first start.
 */
#include "server/ServerSecret.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bwserver {
namespace {

constexpr std::size_t HexLength = 2 * PlayerKeys::SecretSize;

std::runtime_error FileError(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[256];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // A read error returns one zero byte, which FromHex rejects, so the part read before the
        // error cannot pass for the whole file.
        if (got <= 0) return got < 0 ? std::string(1, '\0') : text;
        text.append(buffer, static_cast<std::size_t>(got));
        // Stops early on a file far longer than a key, so a large file named by mistake is not
        // read whole.
        if (text.size() > 4 * HexLength) return text;
    }
}

}  // namespace

std::optional<PlayerKeys::Secret> ServerSecret::Load(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError("cannot read the key file", path);
    }
    struct stat info {};
    // Any permission bit for group or others counts, as in mode 0644. The key is still read, and
    // the file is then set to 0600.
    bool tooOpen = ::fstat(fd, &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0;
    std::string text = ReadAll(fd);
    if (tooOpen) ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    try {
        return FromHex(std::move(text));
    } catch (const std::runtime_error&) {
        throw std::runtime_error("the key file " + path + " does not hold a key");
    }
}

PlayerKeys::Secret ServerSecret::FromHex(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    PlayerKeys::Secret secret{};
    std::size_t length = 0;
    if (text.size() != HexLength ||
        sodium_hex2bin(secret.data(), secret.size(), text.data(), text.size(), nullptr, &length, nullptr) !=
            0 ||
        length != secret.size()) {
        throw std::runtime_error("a server key is 64 hex digits");
    }
    return secret;
}

PlayerKeys::Secret ServerSecret::Create(const std::string& path) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    PlayerKeys::Secret secret{};
    randombytes_buf(secret.data(), secret.size());
    char hex[HexLength + 1];
    sodium_bin2hex(hex, sizeof hex, secret.data(), secret.size());
    std::string text = std::string(hex) + "\n";
    // O_EXCL fails if the file exists, so when two servers start together the second cannot
    // overwrite the first one's key.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) throw FileError("cannot create the key file", path);
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The key must reach the disk before it is used, because digests made with a lost key could
    // not be matched again.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    sodium_memzero(hex, sizeof hex);
    // A partly written file is removed, or the next start would find it and fail to parse it.
    if (!written || !synced) {
        ::unlink(path.c_str());
        throw FileError("cannot write the key file", path);
    }
    return secret;
}

PlayerKeys::Secret ServerSecret::Resolve(const std::string& setting, const std::string& path, Store& store) {
    if (!setting.empty()) return FromHex(setting);
    if (auto stored = Load(path)) return *stored;
    // A fresh key would turn every digest already stored into a stranger's.
    if (PlayerKeys::StoreHoldsDigests(store)) {
        throw std::runtime_error("the key file " + path + " is missing, but the database needs it");
    }
    return Create(path);
}

}  // namespace bwserver
