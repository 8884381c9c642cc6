// quorvex-scores: the online high-score service, for self-hosting and tests.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ScoreServer.hpp"
#include "ScoreTable.hpp"
#include "ServerOptions.hpp"

namespace {
// Runs the score server from the command line: parses the options, opens the table, binds the port
// and serves until SIGINT or SIGTERM. It exits with 2 for a faulty command line and 1 when the
// table or the port fails. The pointer exists because a signal handler can capture nothing.
quorvex::ScoreServer* serving = nullptr;
}

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        quorvex::ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "quorvex-scores: %s\n%s", error.c_str(),
                     quorvex::ServerOptions::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(quorvex::ServerOptions::usage().c_str(), stdout);
        return 0;
    }
    std::error_code made;
    // A failure here is not reported by itself: opening the table in a missing folder fails next
    // and gives the message.
    std::filesystem::create_directories(options->db.parent_path(), made);
    auto table = quorvex::ScoreTable::open(options->db, error);
    if (!table) {
        std::fprintf(stderr, "quorvex-scores: %s\n", error.c_str());
        return 1;
    }
    // Declared after the table, so it is destroyed first: it holds a reference to it.
    quorvex::ScoreServer server(*table);
    server.allowOrigins(options->allowedOrigins);
    const int port = server.bind(options->host, options->port);
    if (port < 0) {
        std::fprintf(stderr, "quorvex-scores: cannot listen on %s:%d\n", options->host.c_str(),
                     options->port);
        return 1;
    }
    // Set before the handlers are installed, since they dereference it.
    serving = &server;
    for (int sig : {SIGINT, SIGTERM}) std::signal(sig, [](int) { serving->stop(); });
    std::string pages;
    for (const std::string& origin : options->allowedOrigins) pages += ", pages from " + origin;
    quorvex::ScoreServer::writeToStandardError("scores: listening on " + options->host + ":" +
                                               std::to_string(port) + ", table " +
                                               options->db.string() + pages);
    return server.serve() ? 0 : 1;
}
