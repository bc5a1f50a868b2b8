/*
 * Joins the fields in insertion order, escaping keys and values separately so that a raw "=" or
 * "&" in the body is always a separator.
 */
#include "engine/net/HttpForm.h"

namespace eng {

void HttpForm::Add(std::string key, std::string value) {
    fields_.emplace_back(std::move(key), std::move(value));
}

std::string HttpForm::Encode() const {
    std::string body;
    for (const auto& [key, value] : fields_) {
        // Each field adds at least "=", so an empty body means the first field, even if its key
        // and value are empty.
        if (!body.empty()) body += '&';
        body += Escape(key);
        body += '=';
        body += Escape(value);
    }
    return body;
}

std::string HttpForm::Escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Unsigned, so the shift below yields an index from 0 to 15; byte 0xC3 gives "%C3".
        auto byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                     (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '*';
        if (plain) {
            escaped += c;
        } else if (byte == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

}  // namespace eng
