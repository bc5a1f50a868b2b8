#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// An ordered list of form fields, sent as an application/x-www-form-urlencoded body (UTF-8).
// The same key may appear more than once; fields keep the order they were added in.
class HttpForm {
  public:
    using Field = std::pair<std::string, std::string>;

    void Add(std::string key, std::string value);
    const std::vector<Field>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }
    // "key=value&key=value" with every key and value escaped.
    std::string Encode() const;
    // Form escaping: letters, digits and "-._*" stay, a space becomes "+", every other byte "%XX".
    static std::string Escape(std::string_view text);

  private:
    std::vector<Field> fields_;
};

}  // namespace eng
