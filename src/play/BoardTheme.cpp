/*
 * Maps the saved display settings to enum values, and those to resource names, log names and the
 * bar colour. Nothing is cached, so a changed setting shows in the next call.
 */
#include "play/BoardTheme.h"

#include "save/SaveData.h"

BoardTheme::FaceSet BoardTheme::Faces() {
    // Only a stored 1 selects the contrast set; other values fall back to classic.
    return SaveData::FaceSet() == 1 ? FaceSet::Contrast : FaceSet::Classic;
}

BoardTheme::Table BoardTheme::TableColor() {
    return SaveData::TableColor() == 1 ? Table::Navy : Table::Green;
}

bool BoardTheme::LargeFaces() {
    return SaveData::LargeFaces() == 1;
}

std::string BoardTheme::AtlasName(FaceSet faces, bool large) {
    // Contrast faces in the large size give "Art/TilesContrastLarge".
    return std::string("Art/Tiles") + (faces == FaceSet::Contrast ? "Contrast" : "") + (large ? "Large" : "");
}

const char* BoardTheme::FaceSetName(FaceSet faces) {
    return faces == FaceSet::Contrast ? "contrast" : "classic";
}

const char* BoardTheme::TableName(Table table) {
    return table == Table::Navy ? "navy" : "green";
}

std::string BoardTheme::TablePicture(Table table) {
    return table == Table::Navy ? "BackgroundGameNavy" : "BackgroundGame";
}

eng::Color BoardTheme::BarColor(Table table) {
    return table == Table::Navy ? eng::Color::FromBytes(14, 22, 50) : eng::Color::FromBytes(28, 64, 60);
}
