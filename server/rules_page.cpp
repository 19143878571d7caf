#include "server/rules_page.h"

#include <cctype>
#include <chrono>
#include <vector>

#include "server/rules_text.h"

namespace server {

namespace {

constexpr std::size_t kMaxRequestHead = 8192;  // a longer head is not a browser's
// A connection that has not had its answer by then is closed, and no more than this
// many are open at once: the page costs a silent or hostile peer's bound only.
constexpr auto kSessionDeadline = std::chrono::seconds(10);
constexpr std::size_t kMaxSessions = 64;

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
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

// Bold (**), italics (*) and code spans (`) of one block's text, which may run over
// the block's lines; an opening mark without its closing one stays as it is.
std::string inlineHtml(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        struct Mark {
            std::string_view mark, open, close;
        };
        const Mark marks[] = {
            {"`", "<code>", "</code>"}, {"**", "<b>", "</b>"}, {"*", "<i>", "</i>"}};
        bool done = false;
        for (const Mark& m : marks) {
            if (text.compare(i, m.mark.size(), m.mark) != 0) continue;
            const std::size_t end = text.find(m.mark, i + m.mark.size());
            if (end == std::string_view::npos || end == i + m.mark.size()) continue;
            const std::string_view inner = text.substr(i + m.mark.size(), end - i - m.mark.size());
            out += m.open;
            out += m.mark == "`" ? escaped(inner) : inlineHtml(inner);
            out += m.close;
            i = end + m.mark.size();
            done = true;
            break;
        }
        if (done) continue;
        out += escaped(text.substr(i, 1));
        ++i;
    }
    return out;
}

std::string_view trimmedLeft(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// "- text" or "12. text": the item's text, or nothing for another line.
bool listItem(std::string_view line, bool& numbered, std::string_view& text) {
    if (line.starts_with("- ")) {
        numbered = false;
        text = line.substr(2);
        return true;
    }
    std::size_t d = 0;
    while (d < line.size() && std::isdigit(static_cast<unsigned char>(line[d]))) ++d;
    if (d == 0 || line.compare(d, 2, ". ") != 0) return false;
    numbered = true;
    text = line.substr(d + 2);
    return true;
}

}  // namespace

std::string rulesPageHtml(std::string_view markdown) {
    std::string body;
    std::string block;     // the text of the paragraph or list item being read
    std::string openList;  // "ul" or "ol" while a list is open
    bool inItem = false;
    auto endBlock = [&] {
        if (block.empty()) return;
        body +=
            inItem ? "<li>" + inlineHtml(block) + "</li>\n" : "<p>" + inlineHtml(block) + "</p>\n";
        block.clear();
    };
    auto endList = [&] {
        endBlock();
        if (!openList.empty()) body += "</" + openList + ">\n";
        openList.clear();
        inItem = false;
    };
    std::string title = "Dravik";
    while (!markdown.empty()) {
        const std::size_t eol = markdown.find('\n');
        std::string_view line = markdown.substr(0, eol);
        markdown.remove_prefix(eol == std::string_view::npos ? markdown.size() : eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::size_t level = 0;
        while (level < line.size() && line[level] == '#') ++level;
        bool numbered = false;
        std::string_view itemText;
        if (level > 0 && level <= 6 && line.size() > level && line[level] == ' ') {
            endList();
            const std::string_view heading = line.substr(level + 1);
            if (level == 1) title = std::string(heading);
            const std::string tag = "h" + std::to_string(level);
            body += "<" + tag + ">" + inlineHtml(heading) + "</" + tag + ">\n";
        } else if (trimmedLeft(line).empty()) {
            endList();
        } else if (listItem(line, numbered, itemText)) {
            endBlock();
            const std::string kind = numbered ? "ol" : "ul";
            if (openList != kind) {
                endList();
                body += "<" + kind + ">\n";
                openList = kind;
            }
            inItem = true;
            block = std::string(itemText);
        } else {
            // A line indented under an item continues it; any other line continues the
            // paragraph, or ends the list and starts one.
            if (!inItem || line.front() != ' ') {
                if (inItem) endList();
            }
            if (!block.empty()) block += ' ';
            block += std::string(trimmedLeft(line));
        }
    }
    endList();
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           escaped(title) +
           "</title>\n<style>body{max-width:46em;margin:2em auto;padding:0 1em;"
           "font-family:sans-serif;line-height:1.5}code{background:#eee}</style>\n</head>\n"
           "<body>\n" +
           body + "</body>\n</html>\n";
}

std::string httpAnswer(std::string_view head, const std::string& page) {
    auto answer = [](std::string_view status, std::string_view type, const std::string& body,
                     bool withBody) {
        std::string out =
            "HTTP/1.0 " + std::string(status) + "\r\nContent-Type: " + std::string(type) +
            "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        if (withBody) out += body;
        return out;
    };
    const std::string_view line = head.substr(0, head.find("\r\n"));
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || !line.substr(sp2 + 1).starts_with("HTTP/"))
        return answer("400 Bad Request", "text/plain", "bad request\n", true);
    const std::string_view method = line.substr(0, sp1);
    std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    target = target.substr(0, target.find('?'));
    if (method != "GET" && method != "HEAD")
        return answer("405 Method Not Allowed", "text/plain", "only GET\n", true);
    if (target != kRulesPagePath)
        return answer("404 Not Found", "text/plain", "not found\n", method == "GET");
    return answer("200 OK", "text/html; charset=utf-8", page, method == "GET");
}

class RulesPageSession : public std::enable_shared_from_this<RulesPageSession> {
  public:
    RulesPageSession(RulesPage& owner, asio::ip::tcp::socket socket, asio::io_context& io)
        : owner_(owner), socket_(std::move(socket)), deadline_(io) {}

    void start() {
        auto self = shared_from_this();
        deadline_.expires_after(kSessionDeadline);
        deadline_.async_wait([this, self](const asio::error_code& ec) {
            if (!ec) close();
        });
        asio::async_read_until(
            socket_, asio::dynamic_buffer(head_, kMaxRequestHead), "\r\n\r\n",
            [this, self](const asio::error_code& ec, std::size_t) {
                if (ec) return close();
                answer_ = httpAnswer(head_, owner_.page_);
                asio::async_write(socket_, asio::buffer(answer_),
                                  [this, self](const asio::error_code&, std::size_t) { close(); });
            });
    }

    void close() {
        deadline_.cancel();
        asio::error_code ignored;
        socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        owner_.sessions_.erase(shared_from_this());
    }

  private:
    RulesPage& owner_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer deadline_;
    std::string head_, answer_;
};

RulesPage::RulesPage(asio::io_context& io)
    : io_(io), acceptor_(io), page_(rulesPageHtml(kRulesText)) {}

RulesPage::~RulesPage() { stop(); }

int RulesPage::listen(const std::string& host, int port, std::string& error) {
    asio::error_code ec;
    const asio::ip::address address = asio::ip::make_address(host, ec);
    if (ec) {
        error = "bad host " + host + ": " + ec.message();
        return -1;
    }
    const asio::ip::tcp::endpoint at(address, static_cast<unsigned short>(port));
    acceptor_.open(at.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(at, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "port " + std::to_string(port) + ": " + ec.message();
        acceptor_.close(ec);
        return -1;
    }
    accept();
    return acceptor_.local_endpoint().port();
}

void RulesPage::accept() {
    acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
        if (ec) return;  // stopped
        if (sessions_.size() < kMaxSessions) {
            auto session = std::make_shared<RulesPageSession>(*this, std::move(socket), io_);
            sessions_.insert(session);
            session->start();
        }  // else the socket closes as it goes
        accept();
    });
}

void RulesPage::stop() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    // Each close takes the session out of the set; the copy keeps it alive meanwhile.
    while (!sessions_.empty()) {
        const std::shared_ptr<RulesPageSession> session = *sessions_.begin();
        session->close();
    }
}

}  // namespace server
