// The rules page: the rules text made into HTML, the answers to what a browser asks,
// and the page answering over a real loopback connection.
#include "server/rules_page.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <string>
#include <thread>

#include "server/options.h"
#include "server/rules_text.h"

namespace {

TEST(RulesPage, TheTextsMarkupBecomesHtml) {
    const std::string html = server::rulesPageHtml(
        "# Title & <more>\n"
        "\n"
        "A paragraph\n"
        "over two lines with **bold** and `code <x>`.\n"
        "\n"
        "## Section\n"
        "\n"
        "- first item that goes\n"
        "  on here *(a choice:\n"
        "  over lines)*\n"
        "- second\n"
        "1. one\n"
        "2. two\n"
        "Closing words, a * alone.\n");
    EXPECT_NE(html.find("<title>Title &amp; &lt;more&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>Title &amp; &lt;more&gt;</h1>"), std::string::npos);
    EXPECT_NE(html.find("<p>A paragraph over two lines with <b>bold</b> and "
                        "<code>code &lt;x&gt;</code>.</p>"),
              std::string::npos);
    EXPECT_NE(html.find("<h2>Section</h2>"), std::string::npos);
    EXPECT_NE(
        html.find("<ul>\n<li>first item that goes on here <i>(a choice: over lines)</i></li>\n"
                  "<li>second</li>\n</ul>\n<ol>\n<li>one</li>\n<li>two</li>\n</ol>\n"
                  "<p>Closing words, a * alone.</p>"),
        std::string::npos)
        << html;
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
}

TEST(RulesPage, TheAnswersToARequest) {
    const std::string page = "<html>page</html>";
    struct Case {
        const char* request;
        const char* status;
        bool body;
    } cases[] = {
        {"GET /gameinfo/dravik/index.php HTTP/1.1\r\nHost: h\r\n\r\n", "HTTP/1.0 200 OK", true},
        {"GET /gameinfo/dravik/index.php?lang=zh HTTP/1.0\r\n\r\n", "HTTP/1.0 200 OK", true},
        {"HEAD /gameinfo/dravik/index.php HTTP/1.1\r\n\r\n", "HTTP/1.0 200 OK", false},
        {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.0 404 Not Found", false},
        {"GET /gameinfo/dravik/index.phpx HTTP/1.1\r\n\r\n", "HTTP/1.0 404 Not Found", false},
        {"POST /gameinfo/dravik/index.php HTTP/1.1\r\n\r\n", "HTTP/1.0 405 Method Not Allowed",
         false},
        {"hello\r\n\r\n", "HTTP/1.0 400 Bad Request", false},
        {"GET /gameinfo/dravik/index.php\r\n\r\n", "HTTP/1.0 400 Bad Request", false},
    };
    for (const Case& c : cases) {
        const std::string answer = server::httpAnswer(c.request, page);
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.request << answer;
        EXPECT_EQ(answer.find(page) != std::string::npos, c.body) << c.request;
        if (std::string(c.status).find("200") != std::string::npos) {
            EXPECT_NE(answer.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos);
            EXPECT_NE(answer.find("Content-Length: " + std::to_string(page.size()) + "\r\n"),
                      std::string::npos)
                << "HEAD tells the length too";
        }
    }
}

// Sends a request to the page and reads the whole answer.
std::string ask(int port, const std::string& request) {
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    asio::write(socket, asio::buffer(request));
    std::string answer;
    asio::error_code ec;
    asio::read(socket, asio::dynamic_buffer(answer), ec);  // to the server's close
    EXPECT_EQ(ec, asio::error::eof);
    return answer;
}

TEST(RulesPage, ThePageAnswersOverTheLoopbackWithTheHouseRules) {
    asio::io_context io;
    server::RulesPage page(io);
    std::string error;
    const int port = page.listen("127.0.0.1", 0, error);
    ASSERT_GT(port, 0) << error;
    auto work = asio::make_work_guard(io);
    std::thread serving([&] { io.run(); });

    const std::string answer =
        ask(port, "GET /gameinfo/dravik/index.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(answer.rfind("HTTP/1.0 200 OK\r\n", 0), 0u);
    // Every section of the built-in rules is on the page.
    std::string_view text = server::kRulesText;
    int sections = 0;
    for (std::size_t at = text.find("\n## "); at != std::string_view::npos;
         at = text.find("\n## ", at + 1)) {
        const std::string_view heading = text.substr(at + 4, text.find('\n', at + 1) - at - 4);
        EXPECT_NE(answer.find("<h2>" + std::string(heading) + "</h2>"), std::string::npos)
            << heading;
        ++sections;
    }
    EXPECT_GE(sections, 3);
    EXPECT_NE(answer.find("<h1>The house rules of Dravik</h1>"), std::string::npos);
    // Two requests, two connections; another path is not found.
    EXPECT_EQ(ask(port, "GET /index.php HTTP/1.1\r\n\r\n").rfind("HTTP/1.0 404", 0), 0u);

    asio::post(io, [&] { page.stop(); });
    work.reset();
    serving.join();
}

// The port the client asks on is the server's default; 0 switches the page off, and
// a port that is taken is told, not fatal.
TEST(RulesPage, ItsPortOption) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int port;
    } cases[] = {{{}, true, server::kRulesPagePort},
                 {{"--rules-port", "0"}, true, 0},
                 {{"--rules-port", "9000"}, true, 9000},
                 {{"--rules-port", "70000"}, false, 0},
                 {{"--rules-port"}, false, 0}};
    for (const Case& c : cases) {
        std::string error;
        auto parsed = server::parseOptions(c.args, error);
        ASSERT_EQ(parsed.has_value(), c.ok) << error;
        if (parsed) EXPECT_EQ(parsed->rulesPort, c.port);
    }
    asio::io_context io;
    server::RulesPage first(io), second(io);
    std::string error;
    const int port = first.listen("127.0.0.1", 0, error);
    ASSERT_GT(port, 0);
    EXPECT_EQ(second.listen("127.0.0.1", port, error), -1);
    EXPECT_NE(error.find(std::to_string(port)), std::string::npos) << error;
}

}  // namespace
