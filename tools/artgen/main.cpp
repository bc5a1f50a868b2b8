/*
 * Command-line entry: reads the arguments as pairs of option and value, then runs the art
 * generator with them. The exit code is 0 on success, 1 when the generator throws and 2 when the
 * arguments are wrong.
 */
#include <exception>
#include <iostream>
#include <string>

#include "ArtGenerator.h"

namespace {

void Usage() {
    std::cerr
        << "usage: artgen --out ART_FOLDER [--sheet SHEET.png] [--kanji-font FILE] [--latin-font FILE]\n"
           "              [--hangul-font FILE]\n";
}

}  // namespace

int main(int argc, char** argv) {
    artgen::ArtGenerator::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so a last argument without a partner is refused before its
        // name is even looked at. When an option is repeated, the later value wins.
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        std::string value = argv[++i];
        if (arg == "--out")
            options.outFolder = value;
        else if (arg == "--sheet")
            options.sheetPath = value;
        else if (arg == "--kanji-font")
            options.kanjiFont = value;
        else if (arg == "--latin-font")
            options.latinFont = value;
        else if (arg == "--hangul-font")
            options.hangulFont = value;
        else {
            Usage();
            return 2;
        }
    }
    if (options.outFolder.empty()) {
        Usage();
        return 2;
    }
    try {
        artgen::ArtGenerator(options).Run();
    } catch (const std::exception& error) {
        std::cerr << "artgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
