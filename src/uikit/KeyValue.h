#pragma once

#include <string>
#include <vector>

// One key of the localization table with its text in every language, by language index.
struct KeyValue {
    std::string key;
    std::vector<std::string> values;
};
