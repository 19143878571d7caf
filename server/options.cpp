#include "server/options.h"

#include <charconv>

namespace server {
namespace {

template <class T>
bool number(const std::string& s, T& out, T lo, T hi) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The login result carries the address in 100 bytes, one printable ASCII
// character each.
bool adAddress(const std::string& url) {
    if (url.empty() || url.size() > 100) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch >= 0x7F) return false;
    return true;
}

}  // namespace

std::string usage() {
    return "usage: dravik-server [options]\n"
           "  --port P          listen port; 0 (default) picks a free one in 20000..32767\n"
           "  --host ADDR       listen address (127.0.0.1); all: every address of this machine\n"
           "  --bots N          seats 6-N..5 of every table are bots (0..5)\n"
           "  --seed S          deals, tokens and bot choices\n"
           "  --turn-seconds T  countdown of prompts and turns (15; 3 with --fast)\n"
           "  --fast            bots answer at once, short grace times\n"
           "  --simple          the short round: no open declaration, work, three exchange,\n"
           "                    revolution, head, burns, yields, take-overs, lamps or falls\n"
           "  --rounds N        each table closes after N rounds\n"
           "  --scenario FILE   the first table runs this scenario\n"
           "  --quiet           no event lines\n"
           "  --relay-port P    the video relay's port (8888); 0 switches it off\n"
           "  --bot-video       the bots show a test picture on the relay\n"
           "  --rules-port P    the rules page's port (8880); 0 switches it off\n"
           "  --ad-url URL      the advertisement page the login result names (none)\n"
           "  --help            this text\n"
           "  --version         the version";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool turnGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        if (a == "--fast") {
            o.fast = true;
        } else if (a == "--simple") {
            o.simple = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--bot-video") {
            o.botVideo = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--port") {
            ok = value(v) && number(v, o.port, 0, 32767);
        } else if (a == "--relay-port") {
            ok = value(v) && number(v, o.relayPort, 0, 65535);
        } else if (a == "--rules-port") {
            ok = value(v) && number(v, o.rulesPort, 0, 65535);
        } else if (a == "--host") {
            ok = value(o.host) && !o.host.empty();
            if (o.host == "all") o.host = "0.0.0.0";
        } else if (a == "--bots") {
            ok = value(v) && number(v, o.bots, 0, 5);
        } else if (a == "--seed") {
            ok = value(v) && number<std::uint64_t>(v, o.seed, 0, UINT64_MAX);
        } else if (a == "--turn-seconds") {
            ok = value(v) && number(v, o.turnSeconds, 1, 255);
            turnGiven = true;
        } else if (a == "--rounds") {
            ok = value(v) && number(v, o.rounds, 0, 1000000);
        } else if (a == "--ad-url") {
            ok = value(o.adUrl) && adAddress(o.adUrl);
        } else if (a == "--scenario") {
            ok = value(o.scenario) && !o.scenario.empty();
        } else {
            ok = false;
        }
        if (!ok) {
            error = "dravik-server: bad option " + a + "\n" + usage();
            return std::nullopt;
        }
    }
    if (o.fast && !turnGiven) o.turnSeconds = 3;
    return o;
}

}  // namespace server
