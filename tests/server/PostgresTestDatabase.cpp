/*
 * Gives a test its own PostgreSQL database and runs SQL on it through libpq. The database is
 * created and dropped over a connection to the cluster, since PostgreSQL cannot drop the database
 * a session is connected to. Each statement opens and closes its own connection, so session
 * settings and open transactions do not carry over.
 */
#include "PostgresTestDatabase.h"

#include <libpq-fe.h>

#include <fstream>
#include <random>
#include <stdexcept>

#include "TestStore.h"

namespace bwserver::test {
namespace {

std::vector<std::string> Run(const std::string& conninfo, const std::string& sql) {
    PGconn* db = PQconnectdb(conninfo.c_str());
    if (PQstatus(db) != CONNECTION_OK) {
        std::string message = PQerrorMessage(db);
        PQfinish(db);
        throw std::runtime_error("test database: " + message);
    }
    PGresult* result = PQexec(db, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    std::vector<std::string> column;
    // Copied here because PQclear frees the text.
    std::string message = PQresultErrorMessage(result);
    if (status == PGRES_TUPLES_OK) {
        for (int row = 0; row < PQntuples(result); ++row) column.emplace_back(PQgetvalue(result, row, 0));
    }
    PQclear(result);
    PQfinish(db);
    // Thrown only after the result and connection are released, so a failing statement leaks
    // neither.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw std::runtime_error(sql + ": " + message);
    return column;
}

}  // namespace

std::optional<std::string> PostgresTestDatabase::ClusterConninfo() {
    std::ifstream info(TestStore::ClusterInfoFile());
    std::string folder, conninfo;
    // The connection string is the second line; a missing or shorter file gives nullopt.
    if (!std::getline(info, folder) || !std::getline(info, conninfo)) return std::nullopt;
    return conninfo;
}

PostgresTestDatabase::PostgresTestDatabase(const std::string& clusterConninfo) : cluster_(clusterConninfo) {
    std::random_device random;
    name_ = "bwt_" + std::to_string(random()) + "_" + std::to_string(random());
    // The name is made here of digits; nothing from outside goes into the statement.
    Run(cluster_, "CREATE DATABASE " + name_);
    conninfo_ = cluster_ + " dbname=" + name_;
}

PostgresTestDatabase::~PostgresTestDatabase() {
    try {
        // FORCE ends sessions still connected, which would otherwise make the drop fail.
        Run(cluster_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster goes away with the run anyway.
    }
}

std::vector<std::string> PostgresTestDatabase::Column(const std::string& sql) const {
    return Run(conninfo_, sql);
}

void PostgresTestDatabase::Execute(const std::string& sql) const {
    Run(conninfo_, sql);
}

}  // namespace bwserver::test
