#pragma once

#include <string>
#include <vector>

namespace artgen {

// The names of all tile faces in atlas order: the 50 dealt faces, the gimmick looks, the cover and the side.
std::vector<std::string> TileFaceNames();

}  // namespace artgen
