/*
 * Turns URL-encoded text into an ordered list of decoded name and value pairs, then hands out
 * checked values. Parse splits first and decodes each piece afterwards, enforcing the limits on
 * names and field count. The single-value accessors go through one lookup that refuses repeated
 * names, while the list accessor accepts them. Bad input ends in a RequestError at either stage.
 */
#include "server/FormFields.h"

#include <charconv>

#include "server/RequestError.h"
#include "server/Utf8.h"

namespace bwserver {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one key or value: a%2Bb+c becomes "a+b c", because an escaped plus stays a plus.
std::string Decode(std::string_view part) {
    std::string out;
    out.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        char c = part[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the part: "%4" has size 2 and fails at i = 0, while
            // "%41" has size 3 and gives 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= part.size()) throw RequestError("malformed form body: broken percent escape");
            int high = HexValue(part[i + 1]);
            int low = HexValue(part[i + 2]);
            if (high < 0 || low < 0) throw RequestError("malformed form body: broken percent escape");
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    // Checked on the whole result, since one character may span several escapes, as in %C3%A9.
    if (!Utf8::IsValid(out)) throw RequestError("malformed form body: text is not valid UTF-8");
    return out;
}

}  // namespace

FormFields FormFields::Parse(std::string_view encoded) {
    FormFields form;
    std::size_t start = 0;
    // After the last pair start becomes size + 1, which ends the loop. Empty input or a trailing &
    // yields only an empty pair, which is skipped.
    while (start <= encoded.size()) {
        std::size_t end = encoded.find('&', start);
        if (end == std::string_view::npos) end = encoded.size();
        std::string_view pair = encoded.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first = splits, so a=b=c has the value "b=c"; a pair without = is a key
            // with an empty value.
            std::size_t equals = pair.find('=');
            std::string key = Decode(pair.substr(0, equals));
            std::string value =
                equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
            if (key.empty()) throw RequestError("malformed form body: empty field name");
            if (key.size() > MaxKeyLength) throw RequestError("malformed form body: field name too long");
            // Repeated names count towards the limit too.
            if (form.fields_.size() >= MaxFieldCount) throw RequestError("too many form fields");
            form.fields_.emplace_back(std::move(key), std::move(value));
        }
        start = end + 1;
    }
    return form;
}

bool FormFields::Has(std::string_view key) const {
    for (const auto& [name, value] : fields_) {
        if (name == key) return true;
    }
    return false;
}

// Gives null when the field is absent. The pointer leads into fields_, so it must not outlive this
// object.
const std::string* FormFields::Single(std::string_view key) const {
    const std::string* found = nullptr;
    for (const auto& [name, value] : fields_) {
        if (name != key) continue;
        if (found) throw RequestError("field " + std::string(key) + " is given more than once");
        found = &value;
    }
    return found;
}

std::string FormFields::Text(std::string_view key, std::size_t maxChars, bool multiline) const {
    const std::string* value = Single(key);
    if (!value) throw RequestError("missing field " + std::string(key));
    // The limit counts code points, not bytes, so accented text is not cut short.
    if (Utf8::CodePointCount(*value) > maxChars)
        throw RequestError("field " + std::string(key) + " is too long");
    bool badControl =
        multiline ? Utf8::HasControlCharacter(*value)
                  : value->find_first_of("\r\n\t") != std::string::npos || Utf8::HasControlCharacter(*value);
    if (badControl) throw RequestError("field " + std::string(key) + " holds control characters");
    return *value;
}

std::string FormFields::OptionalText(std::string_view key, std::string fallback, std::size_t maxChars) const {
    // A field sent empty counts as present and gives "", not the fallback.
    if (!Has(key)) return fallback;
    return Text(key, maxChars);
}

std::int64_t FormFields::Integer(std::string_view key, std::int64_t min, std::int64_t max) const {
    const std::string* value = Single(key);
    if (!value) throw RequestError("missing field " + std::string(key));
    std::int64_t number = 0;
    const char* first = value->data();
    const char* last = first + value->size();
    auto [end, error] = std::from_chars(first, last, number);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x". Numbers beyond 64 bits also fail here, not in the range test.
    if (value->empty() || error != std::errc() || end != last) {
        throw RequestError("field " + std::string(key) + " is not an integer");
    }
    if (number < min || number > max) throw RequestError("field " + std::string(key) + " is out of range");
    return number;
}

// An absent key gives an empty list rather than an error.
std::vector<std::string> FormFields::All(std::string_view key) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : fields_) {
        if (name == key) values.push_back(value);
    }
    return values;
}

}  // namespace bwserver
