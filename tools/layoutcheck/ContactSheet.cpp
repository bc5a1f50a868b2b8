/*
 * Turns the collected shots into a single HTML table. Write first derives the row and column
 * headings from the shots, in the order they were added, then fills each cell by searching the
 * shots again for that screen and column. Names, file paths and failure texts pass through Escaped
 * on their way into the page.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <fstream>

namespace {

// Replaces the characters that HTML treats as syntax. Quotes are included because the result also
// goes into attribute values. Each input character is handled once, so an ampersand that already
// starts an entity is escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Keeps the first-seen order of the values.
void AddOnce(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

bool ContactSheet::Write(const std::filesystem::path& page, std::string& error) const {
    // Headings come from the shots themselves, so a new screen or language needs no change here.
    std::vector<std::string> screens, columns;
    for (const Shot& shot : shots_) {
        AddOnce(screens, shot.screen);
        AddOnce(columns, shot.column);
    }
    std::ofstream out(page);
    if (!out) {
        error = "cannot write " + page.string();
        return false;
    }
    out << "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>Boardwright "
           "screens</title>\n"
           "<style>body{font-family:sans-serif;background:#2b2522;color:#f3e9dc}table{border-collapse:"
           "collapse}"
           "td,th{padding:6px;vertical-align:top;text-align:center}img{height:420px;border:1px solid #655}"
           "ul{max-width:240px;text-align:left;font-size:11px;color:#ffb0a0;padding-left:14px}"
           "th.screen{text-align:right;font-size:14px}</style></head><body>\n"
           "<h1>Every screen, both languages, three shapes</h1>\n<table><tr><th></th>";
    for (const std::string& column : columns) out << "<th>" << Escaped(column) << "</th>";
    out << "</tr>\n";
    for (const std::string& screen : screens) {
        out << "<tr><th class=\"screen\">" << Escaped(screen) << "</th>";
        for (const std::string& column : columns) {
            out << "<td>";
            // A cell shows every shot that matches its row and column, in the order added; a
            // combination without a shot leaves the cell empty but still present, which keeps the
            // columns aligned.
            for (const Shot& shot : shots_) {
                if (shot.screen != screen || shot.column != column) continue;
                out << "<a href=\"" << Escaped(shot.file) << "\"><img src=\"" << Escaped(shot.file)
                    << "\" alt=\"" << Escaped(screen + " " + column) << "\"></a>";
                if (!shot.failures.empty()) {
                    out << "<ul>";
                    for (const std::string& failure : shot.failures)
                        out << "<li>" << Escaped(failure) << "</li>";
                    out << "</ul>";
                }
            }
            out << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table></body></html>\n";
    // The stream remembers an earlier failed write, so one test at the end covers the output
    // statements above.
    return static_cast<bool>(out);
}
