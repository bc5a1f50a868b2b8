/*
 * Runs SQL over one libpq connection and turns failures into two exceptions: StoreUnavailable when
 * the connection is gone, PostgresError with the SQLSTATE when only the statement failed. Run and
 * Execute both pass their results through Check, so a failed statement never returns normally.
 */
#include "server/PostgresConnection.h"

#include <libpq-fe.h>

#include "server/StoreUnavailable.h"

namespace bwserver {

PostgresConnection::PostgresConnection(const std::string& conninfo) {
    db_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(db_) != CONNECTION_OK) {
        // libpq's message names the host and the reason, never the password.
        std::string message = PQerrorMessage(db_);
        // PQconnectdb can return a handle for a failed attempt, and no destructor runs when a
        // constructor throws, so it is released here. The message is copied first because it lives
        // inside the handle.
        PQfinish(db_);
        db_ = nullptr;
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        throw StoreUnavailable("cannot connect to PostgreSQL: " + message);
    }
    // Notices (such as "relation already exists, skipping") are not the server's log lines.
    PQsetNoticeProcessor(
        db_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    if (db_) PQfinish(db_);
}

bool PostgresConnection::IsHealthy() const {
    return db_ && PQstatus(db_) == CONNECTION_OK;
}

PostgresResult PostgresConnection::Check(pg_result* raw) {
    PostgresResult result(raw);
    ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    // Comes before the statement's own error, so a lost connection is not mistaken for a faulty
    // statement.
    if (!IsHealthy()) throw StoreUnavailable("the connection to PostgreSQL was lost");
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = raw ? PQresultErrorMessage(raw) : PQerrorMessage(db_);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw PostgresError("PostgreSQL: " + message, state ? state : "");
}

PostgresResult PostgresConnection::Run(const std::string& sql, const PostgresParams& params) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size());
        Check(PQprepare(db_, name.c_str(), sql.c_str(), 0, nullptr));
        // Names count up with the cache: s0, s1 and so on. An entry is added only once the prepare
        // has succeeded, so a failed text is prepared afresh next time.
        found = prepared_.emplace(sql, name).first;
    }
    std::vector<const char*> values = params.Pointers();
    return Check(
        PQexecPrepared(db_, found->second.c_str(), params.Count(), values.data(), nullptr, nullptr, 0));
}

void PostgresConnection::Execute(const std::string& sql) {
    Check(PQexec(db_, sql.c_str()));
}

}  // namespace bwserver
