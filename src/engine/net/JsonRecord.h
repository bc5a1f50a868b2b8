#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// A record type declares its fields by name with a static member template, listing the base's first:
//
//   struct UserDto {
//       int id = 0;
//       std::string publicId;
//       template <typename Self, typename Visit>
//       static void JsonFields(Self& self, Visit& visit) {
//           visit("id", self.id);
//           visit("publicId", self.publicId);
//       }
//   };
//
// Field types: bool, integers, floating point, enumerations (as their integer), std::string, nested
// records, std::vector and std::optional of those, and nlohmann::json for untyped members.

// How much JSON text a reader accepts: its length in bytes and how deeply arrays and objects nest.
struct JsonLimits {
    std::size_t maxTextBytes = 4 * 1024 * 1024;
    int maxDepth = 64;
};

// Reads and writes records against JSON text. Members missing from the text (or null) keep the field's
// default, unknown members are ignored, a member of the wrong kind is an error. Text over the size
// limit or nested deeper than the depth limit is refused before any record is filled, so hostile
// replies cannot exhaust memory or the stack.
class JsonRecord {
  public:
    // Every refusal: bad syntax, limits, or a member of the wrong kind (the message names the member).
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    static nlohmann::json ParseText(std::string_view text, const JsonLimits& limits = {});

    // Parses text that must be one JSON object into a new record.
    template <typename T>
    static T Parse(std::string_view text, const JsonLimits& limits = {}) {
        nlohmann::json document = ParseText(text, limits);
        T record{};
        Read(document, record);
        return record;
    }

    template <typename T>
    static void Read(const nlohmann::json& object, T& record) {
        ReadValue(object, record, "");
    }

    template <typename T>
    static nlohmann::json Write(const T& record) {
        return WriteValue(record);
    }

    template <typename T>
    static std::string Dump(const T& record) {
        return Write(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

  private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T>
    struct IsVector<std::vector<T>> : std::true_type {};
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    static std::string Where(const std::string& path) { return path.empty() ? "the document" : path; }
    [[noreturn]] static void WrongKind(const std::string& path, const char* expected,
                                       const nlohmann::json& value) {
        throw Error(Where(path) + ": expected " + expected + ", found " + value.type_name());
    }

    struct Reader {
        const nlohmann::json& object;
        const std::string& path;
        template <typename F>
        void operator()(const char* name, F& field) {
            auto member = object.find(name);
            if (member == object.end() || member->is_null()) return;
            ReadValue(*member, field, path.empty() ? std::string(name) : path + "." + name);
        }
    };

    struct Writer {
        nlohmann::json& object;
        template <typename F>
        void operator()(const char* name, const F& field) {
            if constexpr (IsOptional<F>::value) {
                if (!field) return;
            }
            object[name] = WriteValue(field);
        }
    };

    template <typename T>
    static void ReadValue(const nlohmann::json& value, T& field, const std::string& path) {
        if constexpr (std::is_same_v<T, nlohmann::json>) {
            field = value;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) WrongKind(path, "a boolean", value);
            field = value.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> number{};
            ReadValue(value, number, path);
            field = static_cast<T>(number);
        } else if constexpr (std::is_integral_v<T>) {
            field = ReadInteger<T>(value, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) WrongKind(path, "a number", value);
            field = value.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) WrongKind(path, "a string", value);
            field = value.get_ref<const std::string&>();
        } else if constexpr (IsOptional<T>::value) {
            field.emplace();
            ReadValue(value, *field, path);
        } else if constexpr (IsVector<T>::value) {
            if (!value.is_array()) WrongKind(path, "an array", value);
            field.clear();
            field.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                typename T::value_type element{};
                if (!value[i].is_null()) ReadValue(value[i], element, path + "[" + std::to_string(i) + "]");
                field.push_back(std::move(element));
            }
        } else {
            if (!value.is_object()) WrongKind(path, "an object", value);
            Reader reader{value, path};
            T::JsonFields(field, reader);
        }
    }

    template <typename T>
    static T ReadInteger(const nlohmann::json& value, const std::string& path) {
        if (value.is_number_unsigned()) {
            auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) OutOfRange(path);
            return static_cast<T>(number);
        }
        if (value.is_number_integer()) {
            auto number = value.get<std::int64_t>();
            if (!InRange<T>(number)) OutOfRange(path);
            return static_cast<T>(number);
        }
        if (value.is_number_float()) {
            double number = value.get<double>();
            if (std::trunc(number) != number || number < -9.2e18 || number > 9.2e18 ||
                !InRange<T>(static_cast<std::int64_t>(number)))
                OutOfRange(path);
            return static_cast<T>(number);
        }
        WrongKind(path, "an integer", value);
    }

    template <typename T>
    static bool InRange(std::int64_t number) {
        if constexpr (std::is_signed_v<T>) {
            return number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   number <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
        } else {
            return number >= 0 && static_cast<std::uint64_t>(number) <= std::numeric_limits<T>::max();
        }
    }

    [[noreturn]] static void OutOfRange(const std::string& path) {
        throw Error(Where(path) + ": integer out of range");
    }

    template <typename T>
    static nlohmann::json WriteValue(const T& field) {
        if constexpr (std::is_same_v<T, nlohmann::json>) {
            return field;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(field);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return field;
        } else if constexpr (IsOptional<T>::value) {
            return field ? WriteValue(*field) : nlohmann::json();
        } else if constexpr (IsVector<T>::value) {
            nlohmann::json array = nlohmann::json::array();
            for (const auto& element : field) array.push_back(WriteValue(element));
            return array;
        } else {
            nlohmann::json object = nlohmann::json::object();
            Writer writer{object};
            T::JsonFields(field, writer);
            return object;
        }
    }
};

}  // namespace eng
