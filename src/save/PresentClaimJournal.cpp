/*
 * Turns a present claim into one line of text under a single preference key and back. A claim is
 * stored twice in its life: as Sent with the presents asked for, then as Granting with the ids
 * taken and the holdings before and after. Decode is strict, so a damaged entry gives no claim at
 * all rather than part of one.
 */
#include "save/PresentClaimJournal.h"

#include <charconv>
#include <cstdio>
#include <random>

#include "engine/data/Prefs.h"

namespace {

constexpr std::string_view Key = "PresentClaim";

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // Empty text gives no parts, so an empty id list encoded as nothing reads back as an empty
    // list.
    if (text.empty()) return parts;
    std::size_t at = 0;
    for (;;) {
        std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return parts;
        at = next + 1;
    }
}

bool Number(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12" reads, while "12a" and an empty text fail.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool Numbers(std::string_view text, char separator, std::vector<int>& values) {
    for (std::string_view part : Split(text, separator)) {
        int value = 0;
        // Values read before the bad part stay in the vector, so callers must discard it on false.
        if (!Number(part, value)) return false;
        values.push_back(value);
    }
    return true;
}

std::string Joined(const std::vector<int>& values, char separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += separator;
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace

std::optional<PresentClaimJournal::Claim> PresentClaimJournal::Load() {
    return Decode(eng::Prefs::Current().GetString(Key));
}

void PresentClaimJournal::Store(const Claim& claim) {
    eng::Prefs::Current().SetString(Key, Encode(claim));
}

void PresentClaimJournal::Clear() {
    eng::Prefs::Current().DeleteKey(Key);
}

std::string PresentClaimJournal::NewClaimId() {
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // Zero padding keeps each part at eight digits, so four make 32; the ninth char is the
        // terminator. Hex digits cannot clash with the entry's separators.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        id += part;
    }
    return id;
}

// "1|S|claim|id:item:count;..." while the claim is out; "1|G|claim|ids|before:after;..." while granting.
std::string PresentClaimJournal::Encode(const Claim& claim) {
    // Present 7 with item 1 and count 50 ends the Sent text in "7:1:50". Received and holdings are
    // not written at this stage.
    std::string text = "1|" + std::string(claim.stage == Stage::Sent ? "S" : "G") + "|" + claim.claimId + "|";
    if (claim.stage == Stage::Sent) {
        for (std::size_t i = 0; i < claim.presents.size(); ++i) {
            const Present& present = claim.presents[i];
            if (i > 0) text += ';';
            text += Joined({present.id, present.itemId, present.count}, ':');
        }
        return text;
    }
    // The presents are left out here: the grant needs only the holdings, such as
    // "100:150;1:1;1:1;1:1" for 50 more diamonds.
    text += Joined(claim.received, ',') + "|";
    for (std::size_t i = 0; i < claim.holdings.size(); ++i) {
        if (i > 0) text += ';';
        text += Joined({claim.holdings[i].before, claim.holdings[i].after}, ':');
    }
    return text;
}

std::optional<PresentClaimJournal::Claim> PresentClaimJournal::Decode(std::string_view text) {
    std::vector<std::string_view> parts = Split(text, '|');
    // The leading "1" and a claim id are required in both forms; Sent has four parts and Granting
    // five.
    if (parts.size() < 4 || parts[0] != "1" || parts[2].empty()) return std::nullopt;
    Claim claim;
    claim.claimId = std::string(parts[2]);
    if (parts[1] == "S" && parts.size() == 4) {
        for (std::string_view entry : Split(parts[3], ';')) {
            std::vector<int> fields;
            // One malformed entry rejects the whole claim.
            if (!Numbers(entry, ':', fields) || fields.size() != 3) return std::nullopt;
            claim.presents.push_back({fields[0], fields[1], fields[2]});
        }
        return claim;
    }
    if (parts[1] != "G" || parts.size() != 5 || !Numbers(parts[3], ',', claim.received)) return std::nullopt;
    claim.stage = Stage::Granting;
    for (std::string_view entry : Split(parts[4], ';')) {
        std::vector<int> fields;
        if (!Numbers(entry, ':', fields) || fields.size() != 2) return std::nullopt;
        claim.holdings.push_back({fields[0], fields[1]});
    }
    return claim;
}
