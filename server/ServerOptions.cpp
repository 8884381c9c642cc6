/*
 * Turns the command line into a ServerOptions, starting from the defaults and stopping at the
 * first fault with a message for the user. A value is checked as it is read, so the caller gets
 * either a complete set of options or none.
 */
#include "ServerOptions.hpp"

#include "engine/Settings.hpp"
#include "engine/Text.hpp"

namespace quorvex {

namespace {

// An origin as a browser sends it: a scheme and a host with an optional port,
// nothing after. A wildcard or a path is no origin.
bool isOrigin(std::string_view v) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (!v.starts_with(scheme)) continue;
        const std::string_view host = v.substr(scheme.size());
        // A trailing slash is refused because the server compares origins as whole strings, and a
        // browser sends none.
        return !host.empty() && host.find_first_of("/?#*@ \t\r\n") == std::string_view::npos;
    }
    return false;
}

}  // namespace

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    ServerOptions o;
    o.db = engine::Settings::defaultDataDir() / DB_FILE;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a faulty option later in the line still gives an
            // error.
            o.help = true;
            continue;
        }
        // Tested before the value is looked for, so an unknown last option is reported as unknown,
        // not as lacking a value.
        if (a != "--listen" && a != "--db" && a != "--allow-origin") {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like: after --db, even "--help" is a file
        // name.
        const std::string& v = args[++i];
        if (a == "--db") {
            o.db = v;
            continue;
        }
        if (a == "--allow-origin") {
            if (!isOrigin(v)) {
                error = "--allow-origin needs SCHEME://HOST[:PORT], not '" + v + "'";
                return std::nullopt;
            }
            o.allowedOrigins.push_back(v);
            continue;
        }
        // The last colon separates the port, so a host may contain colons: "a:b:80" gives host
        // "a:b" and port 80. Without a colon the port stays empty and the test below refuses the
        // value.
        const std::size_t colon = v.rfind(':');
        const auto port = colon == std::string::npos
                              ? std::nullopt
                              : engine::parseNumber<int>(std::string_view(v).substr(colon + 1));
        if (colon == 0 || !port || *port < 0 || *port > 65535) {
            error = "--listen needs HOST:PORT, not '" + v + "'";
            return std::nullopt;
        }
        o.host = v.substr(0, colon);
        o.port = *port;
    }
    return o;
}

std::string ServerOptions::usage() {
    // The default address is spelled out in this text, so it has to change together with
    // DEFAULT_HOST and DEFAULT_PORT.
    return "Usage: quorvex-scores [--listen HOST:PORT] [--db FILE] [--allow-origin ORIGIN]...\n"
           "  --listen HOST:PORT   where to answer (default 127.0.0.1:8390; port 0: any free one)\n"
           "  --db FILE            the score table (default $XDG_DATA_HOME/quorvex/scores.sqlite)\n"
           "  --allow-origin ORIGIN\n"
           "                       let pages from ORIGIN (SCHEME://HOST[:PORT]) read the\n"
           "                       replies in a browser; repeatable, none by default\n"
           "  --help               this text\n";
}

}  // namespace quorvex
