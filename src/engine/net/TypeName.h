#pragma once

#include <string>
#include <typeinfo>

namespace eng {

// The readable C++ name of a type, for log lines ("Orrin::UserJson").
class TypeName {
  public:
    static std::string Of(const std::type_info& type);
    template <typename T>
    static std::string Of() {
        return Of(typeid(T));
    }
};

}  // namespace eng
