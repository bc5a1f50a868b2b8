// boardwright-server: the reference backend in the foreground, or an operator command.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "server/AdminCommand.h"
#include "server/EmbeddedServer.h"

namespace {

// The stream is a parameter because --help prints to standard output and a bad argument to
// standard error. The defaults in the text are typed out by hand, so a change to the port,
// database or thread defaults in main has to be repeated here.
void PrintUsage(std::ostream& out) {
    out << "usage: boardwright-server [--host ADDRESS] [--port N] [--db FILE | --store STORE] [--threads N]\n"
           "                          [--key-file FILE] [--quiet] [--hit-retention-days N]\n"
           "                          [--store-connections N] [--store-wait-ms N] [--web DIR]\n"
           "                          [--trusted-proxy ADDRESS]...\n"
           "       boardwright-server admin [--db FILE | --store STORE] COMMAND ...   (admin help lists the "
           "commands)\n"
           "  --host     address to listen on (default 127.0.0.1)\n"
           "  --port     port to listen on (default 8080; 0 picks a free one)\n"
           "  --db       SQLite database file, created when missing (default boardwright.db);\n"
           "             the same as --store sqlite:FILE\n"
           "  --store    sqlite:FILE, or postgres:CONNINFO (a libpq connection string or URI; keep the\n"
           "             password in PGPASSWORD or ~/.pgpass rather than on the command line)\n"
           "  --store-connections N  PostgreSQL connections this instance opens at most (default 16)\n"
           "  --store-wait-ms N      how long a request waits for a free connection before the answer\n"
           "                         is 503 with Retry-After (default 2000)\n"
           "  --threads  request threads, taken only by requests that have arrived whole (default 64)\n"
           "  --key-file file of the server's secret key, made on the first start (default DB.key,\n"
           "             boardwright.key with PostgreSQL: every instance needs the same key);\n"
           "             BOARDWRIGHT_SERVER_KEY (64 hex digits) sets the key instead\n"
           "  --quiet    no log line per request\n"
           "  --trusted-proxy ADDRESS  a load balancer in front (repeat for several): its connections are\n"
           "             not held to the per-address cap, and its X-Forwarded-For names the client\n"
           "  --hit-retention-days N  analytics hits kept this many days, 0 for ever (default 90)\n"
           "  --web DIR  also serve the browser build of the game in DIR; prints the page's address\n";
}

// Accepts a whole decimal number from min to max, both included. The value is written before the
// checks, so it can change even when the result is false: "70000" for a port leaves 70000 behind.
// The caller must not go on with it after a failure.
bool ParseInt(const std::string& text, int min, int max, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        // stoi stops at the first character that is not a digit, so "80x" gives 80 with used at 2
        // against a size of 3, and is refused. Text without a number, or one too large for an int,
        // throws instead.
        return used == text.size() && value >= min && value <= max;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only the first argument selects the operator command, and the word itself is dropped before
    // the rest is passed on.
    if (!args.empty() && args.front() == "admin") {
        return bwserver::AdminCommand::Run({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    bwserver::ServerOptions options;
    options.port = 8080;
    options.databasePath = "boardwright.db";
    options.threads = 64;
    if (const char* key = std::getenv("BOARDWRIGHT_SERVER_KEY")) options.secretKey = key;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // A flag that needs a value but stands last matches no branch below and ends up in the bad
        // argument case.
        bool hasValue = i + 1 < args.size();
        if (flag == "--help" || flag == "-h") {
            PrintUsage(std::cout);
            return 0;
        } else if (flag == "--quiet") {
            options.logRequests = false;
        } else if (flag == "--host" && hasValue) {
            options.host = args[++i];
        } else if (flag == "--key-file" && hasValue) {
            options.keyFile = args[++i];
        } else if (flag == "--trusted-proxy" && hasValue) {
            // Adds to a list, so the flag can be repeated; for the other flags with a value, a
            // later one replaces an earlier one.
            options.trustedProxies.push_back(args[++i]);
        } else if (flag == "--web" && hasValue) {
            options.webRoot = args[++i];
        } else if (flag == "--db" && hasValue) {
            options.databasePath = args[++i];
            // Clearing the store lets a --db that follows a --store take its place.
            options.store.clear();
        } else if (flag == "--store" && hasValue) {
            options.store = args[++i];
        } else if (flag == "--store-connections" && hasValue &&
                   ParseInt(args[i + 1], 1, 1024, options.storeConnections)) {
            // The index moves on only after the value has parsed. A value that is malformed or out
            // of range makes the whole condition false, so the final branch reports the flag by
            // name and the half-set options are never used.
            ++i;
        } else if (flag == "--store-wait-ms" && hasValue &&
                   ParseInt(args[i + 1], 0, 600000, options.storeWaitMilliseconds)) {
            ++i;
        } else if (flag == "--port" && hasValue && ParseInt(args[i + 1], 0, 65535, options.port)) {
            ++i;
        } else if (flag == "--hit-retention-days" && hasValue &&
                   ParseInt(args[i + 1], 0, 36500, options.hitRetentionDays)) {
            ++i;
        } else if (flag == "--threads" && hasValue && ParseInt(args[i + 1], 1, 1024, options.threads)) {
            ++i;
        } else {
            std::cerr << "boardwright-server: bad argument " << flag << "\n";
            PrintUsage(std::cerr);
            return 2;
        }
    }
    // Block the stop signals before any thread starts, then wait for one of them here.
    sigset_t stopSignals;
    // New threads inherit the signal mask of the thread that creates them, so the server's threads
    // will have these signals blocked too. Without that, a signal could be delivered to one of
    // them and end the process before Stop runs.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    bwserver::EmbeddedServer server(options);
    if (!server.Start()) return 1;
    // endl flushes, so a program reading this through a pipe gets the address before the thread
    // goes to sleep in sigwait.
    std::cout << server.BaseUrl() << std::endl;
    if (!options.webRoot.empty()) std::cout << server.BaseUrl() << "/" << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    eng::Log::Info("server: stopping");
    // Both signals are still blocked here, so a second Ctrl+C stays pending instead of cutting the
    // shutdown short.
    server.Stop();
    return 0;
}
