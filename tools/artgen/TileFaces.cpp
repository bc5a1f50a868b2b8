/*
 * Lists 27 suit names, 7 honors, 16 numbered "E" names and 5 extras, 55 in all; the atlas places
 * cells by this order, so reordering moves them.
 */
#include "TileFaces.h"

namespace artgen {

std::vector<std::string> TileFaceNames() {
    std::vector<std::string> names;
    for (const char* suit : {"M", "P", "S"})
        for (int n = 1; n <= 9; ++n) names.push_back(suit + std::to_string(n));
    for (const char* honor : {"Ton", "Nan", "Sha", "Pei", "Haku", "Hatsu", "Chun"}) names.push_back(honor);
    for (int n = 1; n <= 16; ++n) names.push_back("E" + std::to_string(n));
    for (const char* extra : {"G1", "G1_penalty", "G2", "Hidden", "Side"}) names.push_back(extra);
    return names;
}

}  // namespace artgen
