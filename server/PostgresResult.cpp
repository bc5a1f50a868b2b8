/*
 * Turns the text cells of a libpq result into C++ values. Rows and columns count from 0, and the
 * numeric readers give 0 for SQL NULL, so a caller that must tell the two apart uses IsNull or
 * OptionalInt.
 */
#include "server/PostgresResult.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace bwserver {

PostgresResult::~PostgresResult() {
    // A moved-from result holds null and frees nothing.
    if (result_) PQclear(result_);
}

int PostgresResult::Rows() const {
    return PQntuples(result_);
}

std::int64_t PostgresResult::Changes() const {
    const char* text = PQcmdTuples(result_);
    // libpq gives an empty string for commands that affect no rows by nature, such as BEGIN.
    return text && *text ? std::strtoll(text, nullptr, 10) : 0;
}

bool PostgresResult::IsNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

std::int64_t PostgresResult::Int(int row, int column) const {
    if (IsNull(row, column)) return 0;
    const char* text = PQgetvalue(result_, row, column);
    // Booleans come back as "t"/"f".
    if (*text == 't') return 1;
    if (*text == 'f') return 0;
    return std::strtoll(text, nullptr, 10);
}

std::optional<std::int64_t> PostgresResult::OptionalInt(int row, int column) const {
    if (IsNull(row, column)) return std::nullopt;
    return Int(row, column);
}

double PostgresResult::Real(int row, int column) const {
    return IsNull(row, column) ? 0.0 : std::strtod(PQgetvalue(result_, row, column), nullptr);
}

std::string PostgresResult::Text(int row, int column) const {
    // A NULL cell reads as an empty string here.
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

}  // namespace bwserver
