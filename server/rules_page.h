#pragma once
// The rules page: the house rules (docs/RULES.md, built into the server) as an HTML
// page at /gameinfo/dravik/index.php, on a port of its own beside the game port, so
// the table client's 规则 button opens a page the player's own game server answers.
// One request per connection, answered and closed; nothing else is served.
#include <asio.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace server {

// The path the client asks for.
inline constexpr std::string_view kRulesPagePath = "/gameinfo/dravik/index.php";
// The port the client asks on, the game server's host.
inline constexpr int kRulesPagePort = 8880;

// The rules text as a whole HTML page: headings, paragraphs, bulleted and numbered
// lists, bold, italics and code spans of the text's own markup; everything else is
// text, escaped.
std::string rulesPageHtml(std::string_view markdown);

// The whole HTTP answer to a request head: the page for GET (or HEAD, without the
// body) of the rules path with any query; 404 for another path, 405 for another
// method, 400 for what is not a request line.
std::string httpAnswer(std::string_view requestHead, const std::string& page);

class RulesPageSession;

class RulesPage {
  public:
    explicit RulesPage(asio::io_context& io);
    ~RulesPage();

    // Binds and listens; port 0 takes any free port. Returns the port, or -1 with
    // `error` filled.
    int listen(const std::string& host, int port, std::string& error);
    void stop();

  private:
    friend class RulesPageSession;
    void accept();

    asio::io_context& io_;
    asio::ip::tcp::acceptor acceptor_;
    std::string page_;
    std::unordered_set<std::shared_ptr<RulesPageSession>> sessions_;
};

}  // namespace server
